/*
 * Holds the message in the VideoSurface alone, which fills the whole widget, and answers
 * SetMediaFile by whether there was a file to open.
 */
#include "player/NullPlayer.h"

#include "app/FileNames.h"
#include "i18n/OwnTexts.h"
#include "player/VideoSurface.h"

#include <QVBoxLayout>

NullPlayer::NullPlayer(const QString& message, QWidget* parent)
    : MediaPlayer(parent)
    , mSurface(new VideoSurface(this))
{
    setFocusPolicy(Qt::NoFocus);
    mSurface->setObjectName(QStringLiteral("videoSurface"));
    mSurface->setMessage(message);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(mSurface);
}

QString NullPlayer::Message() const
{
    return mSurface->message();
}

bool NullPlayer::SetMediaFile(const QString& path, QString* error)
{
    // An empty path asks for no video, so it succeeds and clears any earlier error; `error` may be
    // null in both outcomes.
    if (path.isEmpty()) {
        if (error)
            error->clear();
        return true;
    }
    if (error)
        *error = i18n::OwnText(i18n::OwnKey::NoPlayerToOpen).arg(files::ShownFileName(path));
    return false;
}
