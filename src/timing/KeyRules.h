#pragma once
// Which keys stamp captions: the keys that press a focused Apply, and the
// Manual-mode letters by their place on the keyboard.
#include <QtGlobal>
#include <Qt>

namespace keys {

// Shift, Ctrl, Alt, AltGr, Meta, Super, Hyper and the lock keys: keys that
// change other keys, never meant as a key of their own.
bool IsModifierKey(int key);

// Ctrl or Alt held: the key is part of a shortcut.
bool IsChord(Qt::KeyboardModifiers modifiers);

// Whether a (real, not repeated) key press on a focused Apply presses it.
// Tab and Backtab move the focus; modifiers and chords are not stamps.
bool PressesApply(int key, Qt::KeyboardModifiers modifiers);

enum class ManualKey { None, Begin, Next, End, Play, Pause, Stop };

// The Manual-mode action of a key press. Where the event carries an XKB
// keycode (X11 and Wayland: `xkbKeycodes`, a scan code other than 0) the key
// acts by its place, that of B, N, M, Z, X or C on a US layout, whatever the
// layout puts there; otherwise by the Qt key. Nothing with Ctrl or Alt held.
ManualKey ManualKeyOf(bool xkbKeycodes, quint32 nativeScanCode, int key, Qt::KeyboardModifiers modifiers);

} // namespace keys
