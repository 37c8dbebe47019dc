// The main window and the video's own frame rate: choosing it in the menu when
// a video opens, and the video's status line that names it.
#include "window/frmMain.h"

#include "i18n/OwnTexts.h"
#include "timing/FrameRate.h"
#include "player/MediaPlayer.h"

#include <QAction>
#include <QLabel>

#include <cmath>

using i18n::OwnKey;
using i18n::OwnText;

void frmMain::ChooseRate(QAction* item, timing::FrameRate rate)
{
    CalculateFrames(rate);
    item->setChecked(true);
}

void frmMain::ChooseVideoRate()
{
    const timing::FrameRate rate = timing::FrameRate::FromFps(Player1->FrameRate());
    if (!rate.IsValid())
        return; // the player does not know: the rate chosen stays
    ShowRate(rate);
}

void frmMain::ShowRate(timing::FrameRate rate)
{
    QAction* const items[] = {mnu15fps, mnu20fps, mnu25fps, mnu30fps};
    if (const int menu = timing::MenuRate(rate)) {
        mnuVideoFps->setVisible(false);
        ChooseRate(items[menu / 5 - 3], menu);
        return;
    }
    mVideoRate = rate;
    mnuVideoFps->setText(OwnText(OwnKey::VideoFrameRateItem).arg(timing::RateText(rate)));
    mnuVideoFps->setVisible(true);
    ChooseRate(mnuVideoFps, rate);
}

QString frmMain::VideoFileStatus() const
{
    QString status = mVideoFileShown;
    const double fps = Player1->FrameRate();
    const timing::FrameRate rate = timing::FrameRate::FromFps(fps);
    if (!rate.IsValid())
        return status;
    status += QStringLiteral(" (%1 FPS").arg(timing::RateText(rate));
    if (Player1->VariableFrameRate())
        status += QStringLiteral(", ") + OwnText(OwnKey::VariableFrameRate);
    status += QLatin1Char(')');
    if (mHeaderFps && std::abs(*mHeaderFps - fps) > 0.01)
        status += QStringLiteral("; ")
                  + OwnText(OwnKey::CaptionsSavedForOtherRate)
                        .arg(timing::RateText(timing::FrameRate::FromFps(*mHeaderFps)));
    return status;
}

// Only a line that still shows the video is brought up to date.
void frmMain::ShowVideoFileStatus()
{
    if (mVideoFileShown.isEmpty() || lblVideoFile->text() != mVideoStatusShown)
        return;
    lblVideoFile->setText(VideoFileStatus());
    mVideoStatusShown = lblVideoFile->text();
}
