/*
 * Stateless rules on key codes and modifiers. PressesApply builds on the modifier and chord tests,
 * and ManualKeyOf applies the chord test before it looks at the key, whichever way it then
 * identifies it.
 */
#include "timing/KeyRules.h"

namespace keys {

bool IsModifierKey(int key)
{
    switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_Hyper_L:
    case Qt::Key_Hyper_R:
    case Qt::Key_Mode_switch:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
    case Qt::Key_ScrollLock:
        return true;
    default:
        return false;
    }
}

bool IsChord(Qt::KeyboardModifiers modifiers)
{
    // Shift and Meta do not count, so Shift+Z still gives a Manual key.
    return modifiers & (Qt::ControlModifier | Qt::AltModifier);
}

bool PressesApply(int key, Qt::KeyboardModifiers modifiers)
{
    if (key == Qt::Key_Tab || key == Qt::Key_Backtab)
        return false;
    return !IsModifierKey(key) && !IsChord(modifiers);
}

ManualKey ManualKeyOf(bool xkbKeycodes, quint32 nativeScanCode, int key, Qt::KeyboardModifiers modifiers)
{
    if (IsChord(modifiers))
        return ManualKey::None;
    if (xkbKeycodes && nativeScanCode != 0) {
        // XKB keycodes (evdev + 8) of the bottom letter row.
        switch (nativeScanCode) {
        case 52: return ManualKey::Play;  // Z
        case 53: return ManualKey::Pause; // X
        case 54: return ManualKey::Stop;  // C
        case 56: return ManualKey::Begin; // B
        case 57: return ManualKey::Next;  // N
        case 58: return ManualKey::End;   // M
        // There is no falling back to the Qt key here, or one letter could act from two places. On
        // a German layout the key labelled Z has keycode 29 and gives None, while the one labelled
        // Y has 52 and gives Play.
        default: return ManualKey::None;
        }
    }
    switch (key) {
    case Qt::Key_Z: return ManualKey::Play;
    case Qt::Key_X: return ManualKey::Pause;
    case Qt::Key_C: return ManualKey::Stop;
    case Qt::Key_B: return ManualKey::Begin;
    case Qt::Key_N: return ManualKey::Next;
    case Qt::Key_M: return ManualKey::End;
    default: return ManualKey::None;
    }
}

} // namespace keys
