// The main window's timing: frame counts and limits, the press and the
// release that stamp frames into captions, playback tracking, the automatic
// limit, the keys, and opening a video.
#include "window/frmMain.h"

#include "app/Settings.h"
#include "captions/CaptionHistory.h"
#include "captions/CaptionLine.h"
#include "captions/CaptionListModel.h"
#include "dialogs/modDialog.h"
#include "i18n/StringTable.h"
#include "timing/FrameMath.h"
#include "timing/HeldKeys.h"
#include "timing/KeyRules.h"
#include "player/MediaPlayer.h"
#include "timing/X11AutoRepeat.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

namespace {
const QString& Text(int key) { return modMain::gInterfaceText[key]; }

HeldKeys::Event Describe(const QKeyEvent* key)
{
    return {key->type() == QEvent::KeyPress, key->nativeScanCode(), key->key(), key->modifiers(), key->isAutoRepeat()};
}
} // namespace

void frmMain::ConnectTiming()
{
    connect(chkTiming, &QCheckBox::toggled, this, &frmMain::TimingClicked);
    connect(cmdNext, &QPushButton::clicked, this, &frmMain::NextClicked);
    connect(cmdEnd, &QPushButton::clicked, this, &frmMain::EndClicked);
    connect(optManual, &QRadioButton::clicked, this, &frmMain::ManualClicked);
    connect(optPress, &QRadioButton::clicked, this, &frmMain::PressClicked);
    connect(tmrFrame, &QTimer::timeout, this, &frmMain::FrameTick);
    connect(tmrLimit, &QTimer::timeout, this, &frmMain::LimitTick);
    connect(Player1, &MediaPlayer::PlaybackStateChange, this, &frmMain::PlayerStateChanged);
    connect(Player1, &MediaPlayer::PositionChange, this, &frmMain::FrameTick);
    connect(Player1, &MediaPlayer::FrameRateChange, this, &frmMain::ShowVideoFileStatus);

    // A held key: presses only, where the server can be asked to (X11).
    mHeldKeys.SetPressesOnly(EnableDetectableAutoRepeat());
    const QString platform = QGuiApplication::platformName();
    mXkbKeycodes = platform == QLatin1String("xcb") || platform.startsWith(QLatin1String("wayland"));
    // Keys let go while another program has the keyboard are never seen here.
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state != Qt::ApplicationActive)
            mHeldKeys.Forget();
    });
}

// ---- frame counts and limits ----

void frmMain::CalculateFrames(timing::FrameRate NewFps)
{
    mFps = NewFps;
    mMinFrames = timing::DurationToFrames(timing::BoxValue(txtMin->text()), mFps);
    mMaxFrames = timing::DurationToFrames(timing::BoxValue(txtMax->text()), mFps);
}

void frmMain::WhatsFps()
{
    modDialog::MsgBox(this, QMessageBox::Information, Text(53));
}

void frmMain::ValidateMin()
{
    const QString text = timing::ValidateMin(txtMin->text(), txtMax->text());
    if (text != txtMin->text())
        txtMin->setText(text);
    CalculateFrames(mFps);
}

void frmMain::ValidateMax()
{
    const QString text = timing::ValidateMax(txtMin->text(), txtMax->text());
    if (text != txtMax->text())
        txtMax->setText(text);
    CalculateFrames(mFps);
}

void frmMain::TimingClicked()
{
    for (QWidget* w : std::initializer_list<QWidget*>{lblMin, lblMax, txtMin, txtMax})
        w->setEnabled(!w->isEnabled());
}

// ---- stamping ----

void frmMain::ShowPreview(const QByteArray& bytes)
{
    QString text = mCaptions->shown(bytes);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    lblSub->setText(text);
}

void frmMain::ButtonDown()
{
    const int b = ListIndex();
    if (b < 0)
        return; // nothing selected: there is no caption to start
    if (mManualMode) {
        const StampingFocus focus(this);
        cmdApply->setEnabled(false);
        cmdNext->setEnabled(true);
        cmdEnd->setEnabled(true);
    }
    mCaptionOpen = true;
    GetCaption(b);
    ShowPreview(captions::PreviewText(mCaptionText));

    const bool playing = Player1->PlaybackState() == MediaPlayer::Playing;
    qint32 start = mCurrentFrame;
    if (playing && chkImmediate->isChecked() && qint64(mCurrentFrame) < qint64(mLastEndFrame) + 10)
        start = mLastEndFrame + 1;
    mStartFrame = start;
    mHistory->StampLine(b, captions::OpenCaptionLine(start, mCaptionText));

    // Bring the two following captions into view, keeping b selected.
    const int last = mCaptions->count() - 1;
    for (int i : {b + 1, b + 2})
        if (i <= last)
            List1->scrollTo(mCaptions->index(i));
    SetListIndex(b);

    if (playing && chkTiming->isChecked()) {
        mLimitTicks = 0;
        mPressFrame = mCurrentFrame;
        tmrLimit->start();
    }
    UpdateUndoActions();
}

frmMain::StampingFocus::StampingFocus(frmMain* form) : mForm(form)
{
    const QWidget* focus = form->focusWidget(); // the window's, active or not
    for (QPushButton* b : {form->cmdApply, form->cmdNext, form->cmdEnd})
        if (b == focus)
            mHad = b;
}

frmMain::StampingFocus::~StampingFocus()
{
    if (!mHad)
        return;
    QPushButton* to = mHad->isEnabled() ? mHad : nullptr;
    for (QPushButton* b : {mForm->cmdApply, mForm->cmdNext, mForm->cmdEnd})
        if (!to && b->isEnabled())
            to = b;
    if (to && mForm->focusWidget() != to)
        to->setFocus(Qt::OtherFocusReason);
}

// Disabling and enabling Apply ends a mouse hold on it; the keyboard focus
// stays where it was, so holding a key keeps timing caption after caption.
void frmMain::RestartApply()
{
    const StampingFocus focus(this);
    cmdApply->setEnabled(false);
    cmdApply->setEnabled(true);
}

void frmMain::ButtonUp()
{
    const bool playing = Player1->PlaybackState() == MediaPlayer::Playing;
    if (playing && chkTiming->isChecked() && qint64(mCurrentFrame) < qint64(mPressFrame) + mMinFrames) {
        mReleasePending = true;
        return;
    }
    // Whatever completes a release settles the one held back, not the limit alone.
    mReleasePending = false;
    const int d = ListIndex();
    if (d < 0) {
        tmrLimit->stop(); // nothing selected: there is no caption to end
        return;
    }
    mLimitTicks = 0;
    RestartApply();
    tmrLimit->stop();
    mCaptionOpen = false;
    lblSub->clear();

    mLine = mCaptions->line(d);
    const qint32 end = mCurrentFrame;
    mLastEndFrame = end;
    mScratch = captions::CloseCaptionLine(mLine, end);

    if (captions::IsZeroLength(mScratch, end)) {
        GetCaption(d);
        mHistory->StampLine(d, captions::ResetCaptionLine(mCaptionText));
        SetListIndex(d);
    } else {
        mHistory->StampLine(d, mScratch);
        const int last = mCaptions->count() - 1;
        for (int i : {d + 2, d + 3})
            if (i <= last)
                List1->scrollTo(mCaptions->index(i));
        SetListIndex(d < last ? d + 1 : d);
    }
    // The press and its release are one step; in Next the following press joins it.
    if (!mInNext)
        mHistory->EndStamp();
    UpdateUndoActions();
}

void frmMain::NextStamp()
{
    mInNext = true;
    ButtonUp();
    mInNext = false;
    ButtonDown();
    mHistory->EndStamp();
}

void frmMain::NextClicked()
{
    NextStamp();
}

void frmMain::EndClicked()
{
    const StampingFocus focus(this);
    cmdApply->setEnabled(true);
    cmdNext->setEnabled(false);
    cmdEnd->setEnabled(false);
    ButtonUp();
}

void frmMain::ManualClicked()
{
    if (mCaptionOpen)
        ButtonUp();
    lblMode->setText(Text(37));
    cmdApply->setText(Text(40));
    cmdApply->setEnabled(true);
    mManualMode = true;
}

void frmMain::PressClicked()
{
    const StampingFocus focus(this);
    if (mCaptionOpen)
        ButtonUp();
    lblMode->setText(Text(36));
    cmdApply->setText(Text(39));
    cmdApply->setEnabled(true);
    cmdNext->setEnabled(false);
    cmdEnd->setEnabled(false);
    mManualMode = false;
}

// ---- playback tracking and the automatic limit ----

void frmMain::LimitTick()
{
    if (mLimitTicks < std::numeric_limits<qint16>::max())
        ++mLimitTicks; // only "zero or not" is ever read; stop counting instead of wrapping
    if (qint64(mCurrentFrame) > qint64(mPressFrame) + mMinFrames && mReleasePending) {
        const StampingFocus focus(this);
        cmdNext->setEnabled(false);
        cmdEnd->setEnabled(false);
        mReleasePending = false;
        ButtonUp();
    } else if (qint64(mCurrentFrame) > qint64(mPressFrame) + mMaxFrames) {
        {
            const StampingFocus focus(this);
            cmdNext->setEnabled(false);
            cmdEnd->setEnabled(false);
            ButtonUp();
        }
        List1->setFocus(Qt::OtherFocusReason);
    }
}

void frmMain::FrameTick()
{
    mCurrentFrame = timing::RoundHalfEven(Player1->FramePosition());
    const QString text = QString::number(mCurrentFrame);
    if (txtFrame->text() != text)
        txtFrame->setText(text);
}

void frmMain::PlayerStateChanged(int /*oldState*/, int newState)
{
    if (newState == MediaPlayer::Playing)
        tmrFrame->start();
    else
        tmrFrame->stop();
    if (newState != MediaPlayer::Playing)
        tmrLimit->stop();
    else if (mLimitTicks != 0)
        tmrLimit->start();
}

void frmMain::JumpToTypedFrame()
{
    Player1->SetFramePosition(timing::BoxValue(txtFrame->text()));
}

void frmMain::OpenVideoFile()
{
    mFileName.clear();
    mFileName = modDialog::ShowOpenDialog(this, modDialog::kVideoFilter, Text(45), settings::DialogFolder());
    if (mFileName.isEmpty())
        return;
    OpenVideoFilePath(mFileName);
}

bool frmMain::OpenVideoFilePath(const QString& path, const QString& refusal)
{
    mFileName = path;
    SavePath();

    QString error;
    const bool opened = Player1->SetMediaFile(mFileName, &error);
    if (opened) {
        ChooseVideoRate();
        mVideoFileShown = Text(49) + QLatin1Char(' ') + mFileName;
        lblVideoFile->setText(VideoFileStatus());
        mVideoStatusShown = lblVideoFile->text();
        RememberRecentFile(mFileName);
    } else {
        mVideoFileShown.clear();
        QString text = refusal.isEmpty() ? Text(50) : refusal;
        if (!error.isEmpty())
            text += QStringLiteral("\r\n\r\n") + error;
        modDialog::MsgBox(this, QMessageBox::Warning, text);
        // The refused file is not open: the status asks for a video, as before one was chosen.
        lblVideoFile->setText(Text(25));
    }
    if (mCaptions->count() > 0)
        EnableControls();
    else
        lblTextFile->setText(Text(24));
    mnuClose->setEnabled(true);
    return opened;
}

// ---- keys ----

// The window sees every key before the focused control, without taking it.
void frmMain::FormKeyDown(keys::ManualKey key)
{
    if (key == keys::ManualKey::None || !VideoLoaded() || mCaptions->count() == 0 || !optManual->isChecked())
        return;
    switch (key) {
    case keys::ManualKey::Begin:
        if (cmdApply->isEnabled())
            ButtonDown();
        break;
    case keys::ManualKey::Next:
        if (cmdNext->isEnabled())
            NextStamp();
        break;
    case keys::ManualKey::End:
        if (cmdEnd->isEnabled())
            EndClicked();
        break;
    case keys::ManualKey::Play:
        Player1->Play();
        break;
    case keys::ManualKey::Pause:
        if (Player1->PlaybackState() == MediaPlayer::Playing)
            Player1->Pause();
        break;
    case keys::ManualKey::Stop:
        Player1->Stop();
        break;
    case keys::ManualKey::None:
        break;
    }
}

void frmMain::FormKeyUp(keys::ManualKey key)
{
    if (!VideoLoaded() || mCaptions->count() == 0 || !optManual->isChecked())
        return;
    if (key == keys::ManualKey::Begin && cmdApply->isEnabled())
        ButtonUp();
}

void frmMain::ClassifyKey(const QKeyEvent* key)
{
    mKeyIdentity = {key, int(key->type()), key->timestamp(), key->nativeScanCode(), key->key()};
    mKeyClass = mHeldKeys.Feed(Describe(key));
}

bool frmMain::IsClassified(const QKeyEvent* key) const
{
    return mKeyIdentity == KeyIdentity{key, int(key->type()), key->timestamp(), key->nativeScanCode(), key->key()};
}

bool frmMain::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    bool repeat = false;
    if (type == QEvent::KeyPress || type == QEvent::KeyRelease) {
        auto* key = static_cast<QKeyEvent*>(event);
        // A real key event reaches the program's window it goes to (any of
        // them) before any widget: it is classified there, once, so that no
        // release is missed wherever it goes. An event sent straight to a
        // widget is classified where it arrives.
        if (watched->isWindowType()) {
            ClassifyKey(key);
            return false;
        }
        if (!IsClassified(key))
            ClassifyKey(key);
        // It then travels up from the focused widget to its parents; the
        // window previews it once, at the widget it goes to first.
        auto* widget = qobject_cast<QWidget*>(watched);
        const bool firstDelivery = widget && widget->window() == this &&
                                   (widget == QApplication::focusWidget() || (!QApplication::focusWidget() && widget == this));
        if (firstDelivery && !mKeyClass.repeat) {
            // A held key acts once; the release of a key pressed with Ctrl or Alt is no shortcut either.
            if (type == QEvent::KeyPress)
                FormKeyDown(keys::ManualKeyOf(mXkbKeycodes, key->nativeScanCode(), key->key(), key->modifiers()));
            else if (mKeyClass.pressWasPlain)
                FormKeyUp(keys::ManualKeyOf(mXkbKeycodes, key->nativeScanCode(), key->key(), Qt::NoModifier));
        }
        repeat = mKeyClass.repeat;
    }
    return TimingEventFilter(watched, event, repeat);
}

bool frmMain::TimingEventFilter(QObject* watched, QEvent* event, bool keyRepeat)
{
    const QEvent::Type type = event->type();
    if (watched == cmdApply) {
        // On X11 a disabled button's mouse events still pass through here;
        // a disabled Apply takes no input at all.
        if (!cmdApply->isEnabled())
            return false;
        if (type == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (!keyRepeat && keys::PressesApply(key->key(), key->modifiers())) {
                mHeldKeys.MarkPressedApply(Describe(key));
                ButtonDown();
            }
        } else if (type == QEvent::KeyRelease) {
            // Only the release of a key that pressed Apply releases it, and always.
            if (!keyRepeat && mKeyClass.pressedApply)
                ButtonUp();
        } else if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) {
            if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
                ButtonDown();
        } else if (type == QEvent::MouseButtonRelease) {
            if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
                ButtonUp();
        }
        return false;
    }
    if (watched == txtMin || watched == txtMax || watched == txtFrame) {
        if (type == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (watched == txtFrame && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && !keyRepeat)
                JumpToTypedFrame();
            // Of typed characters only digits and Backspace reach the box; editing keys pass.
            if (!timing::BoxTakesKey(key->key(), key->text()))
                return true;
        } else if (type == QEvent::FocusOut) {
            const auto reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason) {
                if (watched == txtMin)
                    ValidateMin();
                else if (watched == txtMax)
                    ValidateMax();
            }
        }
        return false;
    }
    if (watched == List1 && type == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Delete && !keyRepeat)
            DeleteCaption();
    }
    return false;
}
