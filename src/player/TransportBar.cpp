#include "player/TransportBar.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProxyStyle>
#include <QSlider>
#include <QStyle>
#include <QToolButton>

namespace {

// A click on a player's position bar jumps to the clicked place; a drag of
// the handle still works as before.
class SeekBarStyle : public QProxyStyle {
public:
    // A fresh instance of the application's style, which it does not own.
    SeekBarStyle() : QProxyStyle(QApplication::style()->name()) {}

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        if (hint == SH_Slider_AbsoluteSetButtons)
            return Qt::LeftButton;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

} // namespace

TransportBar::TransportBar(QWidget* parent)
    : QWidget(parent)
    , mPlayPause(new QToolButton(this))
    , mStop(new QToolButton(this))
    , mSeekBar(new QSlider(Qt::Horizontal, this))
    , mPosition(new QLabel(this))
    , mSpeed(new QComboBox(this))
{
    setFocusPolicy(Qt::NoFocus);
    mPlayPause->setObjectName(QStringLiteral("playPauseButton"));
    mStop->setObjectName(QStringLiteral("stopButton"));
    mSeekBar->setObjectName(QStringLiteral("seekBar"));
    mPosition->setObjectName(QStringLiteral("positionLabel"));
    mSpeed->setObjectName(QStringLiteral("speedBox"));

    mStop->setIcon(style()->standardIcon(QStyle::SP_MediaStop));
    for (QWidget* control : {static_cast<QWidget*>(mPlayPause), static_cast<QWidget*>(mStop),
                             static_cast<QWidget*>(mSeekBar), static_cast<QWidget*>(mPosition),
                             static_cast<QWidget*>(mSpeed)})
        control->setFocusPolicy(Qt::NoFocus);
    mPlayPause->setAutoRaise(true);
    mStop->setAutoRaise(true);
    // A widget does not own its style; the bar, made earlier, is destroyed before it.
    auto* seekStyle = new SeekBarStyle;
    seekStyle->setParent(this);
    mSeekBar->setStyle(seekStyle);
    mSeekBar->setRange(0, 0);
    mPosition->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    mPosition->setMinimumWidth(mPosition->fontMetrics().horizontalAdvance(QStringLiteral("0000000 / 0000000")));

    // 0.5x to 2x in quarters; the user's choice is told, a speed set elsewhere only shown.
    for (int quarters = 2; quarters <= 8; ++quarters) {
        const double speed = quarters / 4.0;
        mSpeed->addItem(QString::number(speed) + QLatin1Char('x'), speed);
    }
    mSpeed->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // Its popup list too: chosen with the mouse, it leaves the keyboard where it was.
    mSpeed->view();
    for (QWidget* part : mSpeed->findChildren<QWidget*>())
        part->setFocusPolicy(Qt::NoFocus);
    setSpeed(1.0);
    connect(mSpeed, &QComboBox::activated, this,
            [this](int index) { emit speedChosen(mSpeed->itemData(index).toDouble()); });

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(4);
    layout->addWidget(mPlayPause);
    layout->addWidget(mStop);
    layout->addWidget(mSpeed);
    layout->addWidget(mSeekBar, 1);
    layout->addWidget(mPosition);

    connect(mPlayPause, &QToolButton::clicked, this, &TransportBar::playPauseClicked);
    connect(mStop, &QToolButton::clicked, this, &TransportBar::stopClicked);
    // Only moves made by the user seek; values set from the position do not.
    connect(mSeekBar, &QSlider::valueChanged, this, [this](int value) {
        if (!mSettingValue)
            emit seekRequested(value);
    });

    setPlaying(false);
    setFrameCount(0);
}

void TransportBar::setPlaying(bool playing)
{
    mPlaying = playing;
    mPlayPause->setIcon(style()->standardIcon(playing ? QStyle::SP_MediaPause : QStyle::SP_MediaPlay));
}

void TransportBar::setSpeed(double speed)
{
    const int index = mSpeed->findData(speed);
    if (index >= 0)
        mSpeed->setCurrentIndex(index);
    else
        mSpeed->setCurrentText(QString::number(speed) + QLatin1Char('x'));
    // Off the normal speed the box stands out, so that nobody times slowed down unawares.
    QFont font = mSpeed->font();
    font.setBold(speed != 1.0);
    mSpeed->setFont(font);
}

void TransportBar::setFrameCount(int frameCount)
{
    mFrameCount = qMax(0, frameCount);
    mSettingValue = true;
    mSeekBar->setRange(0, qMax(0, mFrameCount - 1));
    mSeekBar->setPageStep(qMax(1, mFrameCount / 20));
    mSettingValue = false;
    const bool loaded = mFrameCount > 0;
    mPlayPause->setEnabled(loaded);
    mStop->setEnabled(loaded);
    mSeekBar->setEnabled(loaded);
    updateLabel();
}

void TransportBar::setPosition(int frame)
{
    mFrame = frame;
    // A drag in progress belongs to the user; the bar follows the video again
    // once it is released.
    if (!mSeekBar->isSliderDown()) {
        mSettingValue = true;
        mSeekBar->setValue(frame);
        mSettingValue = false;
    }
    updateLabel();
}

void TransportBar::updateLabel()
{
    mPosition->setText(mFrameCount > 0 ? QStringLiteral("%1 / %2").arg(mFrame).arg(mFrameCount - 1)
                                       : QString());
}
