#pragma once
// Tells the key events of a held key's repeat from real presses and releases.
//
// X11 sends a held key's repeat as release-and-press pairs. Qt marks such a
// pair as auto-repeat only when the press is already queued while it handles
// the release; on a busy machine the press comes a moment later and Qt reports
// a real release followed by a real press. The X server knows whether the key
// is still down, so a "real" release of a key that is still held is a repeat,
// and so is the press of that key that follows it.
class QKeyEvent;

class KeyRepeat {
public:
    // Classifies one key event (call once per event, at its first delivery).
    bool IsRepeat(const QKeyEvent* event);

private:
    unsigned mRepeatingScanCode = 0;
};

// Whether the key with this native scan code is down now, as the X server
// sees it; false where that cannot be asked (not X11).
bool KeyHeldOnServer(unsigned nativeScanCode);
