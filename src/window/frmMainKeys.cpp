// The main window's keys: each key event is classified once (a held key
// told from a new press), the Manual keys act before the focused control
// sees the key, and the presses and releases of Apply and the number boxes'
// keys are handled here.
#include "window/frmMain.h"

#include "captions/CaptionListModel.h"
#include "player/MediaPlayer.h"
#include "table/CaptionTableView.h"
#include "timing/CaptioningSession.h"
#include "timing/FrameMath.h"
#include "timing/HeldKeys.h"
#include "timing/KeyClassifier.h"
#include "timing/KeyRules.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>

// The window sees every key before the focused control, without taking it.
void frmMain::FormKeyDown(keys::ManualKey key)
{
    if (key == keys::ManualKey::None || !VideoLoaded() || Captions()->count() == 0 || !ui->optManual->isChecked())
        return;
    switch (key) {
    case keys::ManualKey::Play:
        ui->Player1->Play();
        break;
    case keys::ManualKey::Pause:
        if (ui->Player1->PlaybackState() == MediaPlayer::Playing)
            ui->Player1->Pause();
        break;
    case keys::ManualKey::Stop:
        ui->Player1->Stop();
        break;
    default:
        mSession->KeyDown(key); // Begin, Next and End
        break;
    }
}

void frmMain::FormKeyUp(keys::ManualKey key)
{
    if (!VideoLoaded() || Captions()->count() == 0 || !ui->optManual->isChecked())
        return;
    mSession->KeyUp(key);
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
            mKeys->Classify(key, true);
            return false;
        }
        const HeldKeys::Class& keyClass = mKeys->Classify(key, false);
        // It then travels up from the focused widget to its parents; the
        // window previews it once, at the widget it goes to first.
        auto* widget = qobject_cast<QWidget*>(watched);
        // A key sent to the hidden lines view goes to the table that stands in for it.
        const bool standIn = widget && !widget->isVisible() && widget->focusProxy() && widget->hasFocus();
        const bool firstDelivery = widget && widget->window() == this &&
                                   (widget == QApplication::focusWidget() || standIn ||
                                    (!QApplication::focusWidget() && widget == this));
        if (firstDelivery && !keyClass.repeat) {
            // A held key acts once; the release of a key pressed with Ctrl or Alt is no shortcut either.
            if (type == QEvent::KeyPress)
                FormKeyDown(mKeys->ManualKeyOf(key, true));
            else if (keyClass.pressWasPlain)
                FormKeyUp(mKeys->ManualKeyOf(key, false));
        }
        repeat = keyClass.repeat;
    }
    return TimingEventFilter(watched, event, repeat);
}

bool frmMain::TimingEventFilter(QObject* watched, QEvent* event, bool keyRepeat)
{
    const QEvent::Type type = event->type();
    if (watched == ui->cmdApply) {
        // On X11 a disabled button's mouse events still pass through here;
        // a disabled Apply takes no input at all.
        if (!ui->cmdApply->isEnabled())
            return false;
        if (type == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (!keyRepeat && keys::PressesApply(key->key(), key->modifiers())) {
                mKeys->MarkPressedApply(key);
                ButtonDown();
            }
        } else if (type == QEvent::KeyRelease) {
            // Only the release of a key that pressed Apply releases it, and always.
            if (!keyRepeat && mKeys->Classify(static_cast<QKeyEvent*>(event), false).pressedApply)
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
    if (watched == ui->txtMin || watched == ui->txtMax || watched == ui->txtFrame) {
        if (type == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (watched == ui->txtFrame && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && !keyRepeat)
                JumpToTypedFrame();
            // Of typed characters only digits and Backspace reach the box; editing keys pass.
            if (!timing::BoxTakesKey(key->key(), key->text()))
                return true;
        } else if (type == QEvent::FocusOut) {
            const auto reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason) {
                if (watched == ui->txtMin)
                    ValidateMin();
                else if (watched == ui->txtMax)
                    ValidateMax();
            }
        }
        return false;
    }
    if ((watched == ui->List1 || watched == ui->tblCaptions) && type == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Delete && !keyRepeat)
            DeleteCaption();
    }
    return false;
}
