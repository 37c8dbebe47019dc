#include "window/ReadyToTime.h"

#include "i18n/OwnTexts.h"

#include <QWidget>

ReadyToTime::ReadyToTime(QWidget* apply, std::function<void(const QString&)> showNote)
    : mApply(apply), mShowNote(std::move(showNote))
{
}

void ReadyToTime::BothOpen()
{
    // Nothing else takes the keyboard when the controls come on, and a key
    // on any other control would not time.
    if (mApply->isEnabled())
        mApply->setFocus(Qt::OtherFocusReason);
    if (mTold)
        return;
    mTold = true;
    mHint = i18n::OwnText(i18n::OwnKey::TimingHint);
    mShowNote(mHint);
}

void ReadyToTime::Retranslate(const QString& shownNote)
{
    if (mHint.isEmpty() || shownNote != mHint)
        return;
    mHint = i18n::OwnText(i18n::OwnKey::TimingHint);
    mShowNote(mHint);
}
