// The main window's wiring to the captioning session: the stamping buttons,
// the modes and the options feed it, and what it signals is shown; the frame
// box follows the player.
#include "window/frmMain.h"

#include "app/DurationLimits.h"
#include "captions/CaptionDocument.h"
#include "captions/CaptionLine.h"
#include "captions/CaptionListModel.h"
#include "captions/CaptionTableModel.h"
#include "dialogs/modDialog.h"
#include "i18n/StringTable.h"
#include "player/MediaPlayer.h"
#include "timing/CaptioningSession.h"
#include "timing/FrameMath.h"
#include "timing/KeyClassifier.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

using timing::StampingButton;

namespace {
// Looks the text up at each call, so it follows the language the table holds at that moment.
const QString& Text(int key) { return modMain::gInterfaceText[key]; }
} // namespace

// Boxes feed the session through toggled, which fires for user and program alike, while saving
// hangs on clicked, which only the user causes.
void frmMain::ConnectTiming()
{
    connect(ui->chkTiming, &QCheckBox::toggled, this, &frmMain::TimingClicked);
    connect(ui->chkTiming, &QCheckBox::toggled, mSession, &timing::CaptioningSession::SetLimitEnabled);
    connect(ui->chkImmediate, &QCheckBox::toggled, mSession, &timing::CaptioningSession::SetImmediate);
    // What the user sets is remembered for the next start; what the program sets is not.
    for (QCheckBox* option : {ui->chkTiming, ui->chkImmediate})
        connect(option, &QCheckBox::clicked, this, &frmMain::RememberDurationLimits);
    connect(ui->cmdNext, &QPushButton::clicked, this, &frmMain::NextClicked);
    connect(ui->cmdEnd, &QPushButton::clicked, this, &frmMain::EndClicked);
    connect(ui->optManual, &QRadioButton::clicked, this, &frmMain::ManualClicked);
    connect(ui->optPress, &QRadioButton::clicked, this, &frmMain::PressClicked);
    connect(ui->tmrFrame, &QTimer::timeout, this, &frmMain::FrameTick);
    connect(ui->Player1, &MediaPlayer::PlaybackStateChange, this, &frmMain::PlayerStateChanged);
    // The timer runs only while playing; this second route to FrameTick keeps the frame box right
    // when the position changes with the timer stopped.
    connect(ui->Player1, &MediaPlayer::PositionChange, this, &frmMain::FrameTick);
    connect(ui->Player1, &MediaPlayer::FrameRateChange, this, &frmMain::ShowVideoFileStatus);
    ConnectSession();
    mKeys = new KeyClassifier(this);
}

// What the session asks of the window, and what it has shown.
void frmMain::ConnectSession()
{
    using timing::CaptioningSession;
    // The session calls these probes when it needs an answer, so they report the state at that
    // moment and hold no copy of it.
    mSession->SetPlayingProbe([this] { return ui->Player1->PlaybackState() == MediaPlayer::Playing; });
    mSession->SetFocusProbe([this] {
        const QWidget* focus = focusWidget(); // the window's, active or not
        if (focus == ui->cmdApply)
            return StampingButton::Apply;
        if (focus == ui->cmdNext)
            return StampingButton::Next;
        if (focus == ui->cmdEnd)
            return StampingButton::End;
        return StampingButton::None;
    });
    // The boxes got their state before the signals were connected, so it is handed over once here;
    // later changes arrive through toggled.
    mSession->SetImmediate(ui->chkImmediate->isChecked());
    mSession->SetLimitEnabled(ui->chkTiming->isChecked());

    connect(mSession, &CaptioningSession::ButtonsChanged, this, [this](timing::StampingButtons buttons) {
        ui->cmdApply->setEnabled(buttons.apply);
        ui->cmdNext->setEnabled(buttons.next);
        ui->cmdEnd->setEnabled(buttons.end);
    });
    connect(mSession, &CaptioningSession::FocusButton, this, [this](StampingButton button) {
        QPushButton* to = button == StampingButton::Apply ? ui->cmdApply
                          : button == StampingButton::Next ? ui->cmdNext
                                                           : ui->cmdEnd;
        to->setFocus(Qt::OtherFocusReason);
    });
    connect(mSession, &CaptioningSession::PreviewShown, this,
            [this](const QByteArray& text) { ShowPreview(captions::PreviewText(text)); });
    connect(mSession, &CaptioningSession::PreviewCleared, ui->lblSub, &QLabel::clear);
    connect(mSession, &CaptioningSession::ScrollTo, this,
            [this](int row) { ScrollToCaption(row); });
    connect(mSession, &CaptioningSession::CaptionOpenChanged, this, &frmMain::UpdateUndoActions);
    connect(mSession, &CaptioningSession::CaptionOpenChanged, this, &frmMain::ShowHeldCaption);
    // The same text numbers appear in retranslateUi, 36 and 39 for press and hold, 37 and 40 for
    // manual. A change to one place must be made in the other.
    connect(mSession, &CaptioningSession::ModeChanged, this, [this](bool manual) {
        ui->lblMode->setText(Text(manual ? 37 : 36));
        ui->cmdApply->setText(Text(manual ? 40 : 39));
    });
}

// ---- frame counts and limits ----

void frmMain::CalculateFrames(timing::FrameRate NewFps)
{
    // The limits are read from the boxes each time, so a new rate and a new limit take the same
    // path. The table is then given the session's rate and not the argument, which keeps the two
    // in step.
    mSession->CalculateFrames(NewFps, timing::BoxValue(ui->txtMin->text()), timing::BoxValue(ui->txtMax->text()));
    mTable->SetFrameRate(mSession->mFps);
}

void frmMain::WhatsFps()
{
    modDialog::MsgBox(this, QMessageBox::Information, Text(53));
}

// The order matters: the text is corrected, then turned into frames at the current rate, then
// saved, so neither the session nor the settings receive the uncorrected entry.
void frmMain::ValidateMin()
{
    // The box is rewritten only when the text differs, since setText moves the cursor to the end
    // and drops the selection and undo history.
    const QString text = timing::ValidateMin(ui->txtMin->text(), ui->txtMax->text());
    if (text != ui->txtMin->text())
        ui->txtMin->setText(text);
    CalculateFrames(mSession->mFps);
    RememberDurationLimits();
}

// Mirrors ValidateMin, with the minimum as the fixed side: here it is the maximum that gives way.
void frmMain::ValidateMax()
{
    const QString text = timing::ValidateMax(ui->txtMin->text(), ui->txtMax->text());
    if (text != ui->txtMax->text())
        ui->txtMax->setText(text);
    CalculateFrames(mSession->mFps);
    RememberDurationLimits();
}

void frmMain::RestoreDurationLimits()
{
    const settings::DurationLimits limits = settings::ReadDurationLimits();
    ui->txtMin->setText(limits.minText);
    ui->txtMax->setText(limits.maxText);
    // setChecked emits toggled but not clicked, so restoring does not save the settings again.
    ui->chkImmediate->setChecked(limits.immediate);
    // Corrected as a change of the boxes would be; the frames follow at the rate chosen next.
    ui->txtMin->setText(timing::ValidateMin(ui->txtMin->text(), ui->txtMax->text()));
    // Reads the minimum back from its box, so the maximum is checked against the corrected value
    // and not the stored one.
    ui->txtMax->setText(timing::ValidateMax(ui->txtMin->text(), ui->txtMax->text()));
}

void frmMain::RememberDurationLimits()
{
    // While no captions are open the limit's box is off by design, not by choice: its last choice stays.
    const bool limitOn = ui->chkTiming->isEnabled() ? ui->chkTiming->isChecked() : settings::ReadDurationLimits().limitOn;
    // With a stored limit of on and the box disabled and unticked, a save still writes on, because
    // the value was read back from the settings.
    settings::SaveDurationLimits({ui->txtMin->text(), ui->txtMax->text(), limitOn, ui->chkImmediate->isChecked()});
}

// Flips each control instead of setting it from the box. It relies on them starting disabled
// beside an unticked box, as BuildControls leaves them, and on running exactly once per toggle.
void frmMain::TimingClicked()
{
    for (QWidget* w : std::initializer_list<QWidget*>{ui->lblMin, ui->lblMax, ui->txtMin, ui->txtMax})
        w->setEnabled(!w->isEnabled());
}

// ---- stamping ----

void frmMain::ShowPreview(const QByteArray& bytes)
{
    QString text = Captions()->shown(bytes);
    // A label breaks lines at the line feed alone, so the carriage return is dropped.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    ui->lblSub->setText(text);
}

void frmMain::ButtonDown()
{
    mSession->ButtonDown();
    // Shows the figures at once instead of at the next tick; the session goes first because they
    // are read from it.
    ShowHeldCaption();
}

void frmMain::ButtonUp()
{
    mSession->ButtonUp();
    ShowHeldCaption();
}

// Does not refresh the held figures itself: ShowHeldCaption is connected to CaptionOpenChanged and
// also runs on every FrameTick.
void frmMain::NextClicked()
{
    mSession->NextClicked();
}

void frmMain::EndClicked()
{
    mSession->EndClicked();
}

void frmMain::ManualClicked()
{
    mSession->ManualClicked();
}

void frmMain::PressClicked()
{
    mSession->PressClicked();
}

// ---- playback tracking and the automatic limit ----

void frmMain::LimitTick()
{
    mSession->LimitTick();
}

// The session takes the player's position first and returns the number to show; the held figures
// read the session, so they come after it.
void frmMain::FrameTick()
{
    const QString text = QString::number(mSession->FrameTick(ui->Player1->FramePosition()));
    ShowHeldCaption();
    // At 25 frames a second and a 10 ms timer, about four ticks fall on one frame. Skipping equal
    // text spares the box needless rewrites, which would move its cursor.
    if (ui->txtFrame->text() != text)
        ui->txtFrame->setText(text);
    FollowPlayback();
}

void frmMain::PlayerStateChanged(int /*oldState*/, int newState)
{
    // Anything but Playing counts as stopped, for the timer and for the session alike.
    if (newState == MediaPlayer::Playing)
        ui->tmrFrame->start();
    else
        ui->tmrFrame->stop();
    mSession->PlaybackStateChanged(newState == MediaPlayer::Playing);
}

void frmMain::JumpToTypedFrame()
{
    ui->Player1->SetFramePosition(timing::BoxValue(ui->txtFrame->text()));
}
