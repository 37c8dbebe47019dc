// The main window's video: opening it, choosing its own frame rate in the
// menu, and the video's status line that names it.
#include "window/frmMain.h"

#include "app/FileNames.h"
#include "app/Settings.h"
#include "captions/CaptionDocument.h"
#include "captions/CaptionListModel.h"
#include "dialogs/modDialog.h"
#include "i18n/OwnTexts.h"
#include "i18n/StringTable.h"
#include "player/MediaPlayer.h"
#include "timing/FrameRate.h"
#include "window/RecentFilesMenu.h"
#include "window/WaveformPane.h"

#include <QAction>
#include <QLabel>

#include <cmath>

using i18n::OwnKey;
using i18n::OwnText;

namespace {
const QString& Text(int key) { return modMain::gInterfaceText[key]; }
} // namespace

void frmMain::OpenVideoFile()
{
    const QString path = modDialog::ShowOpenDialog(this, modDialog::kVideoFilter, Text(45), settings::DialogFolder());
    if (path.isEmpty())
        return;
    OpenVideoFilePath(path);
}

bool frmMain::OpenVideoFilePath(const QString& path, const QString& refusal)
{
    SavePath(path);

    QString error;
    mWaveform->VideoOpening(path);
    const bool opened = ui->Player1->SetMediaFile(path, &error);
    if (opened) {
        ChooseVideoRate();
        mVideoFileShown = files::ShownFileName(path);
        mVideoPrompt = -1;
        ui->lblVideoFile->setText(VideoFileStatus());
        mVideoStatusShown = ui->lblVideoFile->text();
        LeaveWelcome();
        mRecent->Remember(path);
        mWaveform->VideoOpened(path);
    } else {
        mWaveform->VideoClosed();
        mVideoFileShown.clear();
        QString text = refusal.isEmpty() ? Text(50) : refusal;
        if (!error.isEmpty())
            text += QStringLiteral("\r\n\r\n") + error;
        modDialog::MsgBox(this, QMessageBox::Warning, text);
        // The refused file is not open: the status asks for a video, as before one was chosen.
        ShowVideoPrompt(25);
    }
    if (Captions()->count() > 0)
        EnableControls();
    else
        ShowTextPrompt(24);
    ui->mnuClose->setEnabled(true);
    if (opened)
        OfferRateConversion();
    return opened;
}

void frmMain::ChooseRate(QAction* item, timing::FrameRate rate)
{
    CalculateFrames(rate);
    item->setChecked(true);
}

void frmMain::ChooseVideoRate()
{
    const timing::FrameRate rate = timing::FrameRate::FromFps(ui->Player1->FrameRate());
    if (!rate.IsValid())
        return; // the player does not know: the rate chosen stays
    ShowRate(rate);
}

void frmMain::ShowRate(timing::FrameRate rate)
{
    QAction* const items[] = {ui->mnu15fps, ui->mnu20fps, ui->mnu25fps, ui->mnu30fps};
    if (const int menu = timing::MenuRate(rate)) {
        // A video of a rate the menu lacks keeps its item, to go back to.
        const timing::FrameRate video = timing::FrameRate::FromFps(ui->Player1->FrameRate());
        const bool videoItem = VideoLoaded() && video.IsValid() && timing::MenuRate(video) == 0;
        if (videoItem) {
            mVideoRate = video;
            ui->mnuVideoFps->setText(OwnText(OwnKey::VideoFrameRateItem).arg(timing::RateText(video)));
        }
        ui->mnuVideoFps->setVisible(videoItem);
        ChooseRate(items[menu / 5 - 3], menu);
        return;
    }
    mVideoRate = rate;
    // A rate chosen in Change frame rate need not be the video's.
    const bool videos = VideoLoaded() && timing::FrameRate::FromFps(ui->Player1->FrameRate()) == rate;
    ui->mnuVideoFps->setText(videos ? OwnText(OwnKey::VideoFrameRateItem).arg(timing::RateText(rate))
                                    : QStringLiteral("%1 FPS").arg(timing::RateText(rate)));
    ui->mnuVideoFps->setVisible(true);
    ChooseRate(ui->mnuVideoFps, rate);
}

QString frmMain::VideoFileStatus() const
{
    QString status = Text(49) + QLatin1Char(' ') + mVideoFileShown;
    const double fps = ui->Player1->FrameRate();
    const timing::FrameRate rate = timing::FrameRate::FromFps(fps);
    if (!rate.IsValid())
        return status;
    status += QStringLiteral(" (%1 FPS").arg(timing::RateText(rate));
    if (ui->Player1->VariableFrameRate())
        status += QStringLiteral(", ") + OwnText(OwnKey::VariableFrameRate);
    status += QLatin1Char(')');
    if (mDocument->HeaderFps() && std::abs(*mDocument->HeaderFps() - fps) > 0.01)
        status += QStringLiteral("; ")
                  + OwnText(OwnKey::CaptionsSavedForOtherRate)
                        .arg(timing::RateText(timing::FrameRate::FromFps(*mDocument->HeaderFps())));
    // A timed file read at another rate, the conversion declined or undone:
    // the table's times and the strip's bands part, and this says why.
    else if (const auto frames = mDocument->FramesRate(); !mDocument->HeaderFps() && frames && frames->IsValid()
                                                          && std::abs(frames->Value() - fps) > 0.01)
        status += QStringLiteral("; ") + OwnText(OwnKey::CaptionsTimedForOtherRate).arg(timing::RateText(*frames));
    return status;
}

// Only a line that still shows the video is brought up to date.
void frmMain::ShowVideoFileStatus()
{
    if (mVideoFileShown.isEmpty() || ui->lblVideoFile->text() != mVideoStatusShown)
        return;
    ui->lblVideoFile->setText(VideoFileStatus());
    mVideoStatusShown = ui->lblVideoFile->text();
}

void frmMain::ShowVideoPrompt(int key)
{
    mVideoPrompt = key;
    mVideoStatusShown.clear();
    ui->lblVideoFile->setText(Text(key));
}
