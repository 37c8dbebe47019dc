#pragma once
// Tells a held key's repeats from real presses and releases by the key events
// alone, and remembers, for each key still down, what its press did.
//
// With XKB's detectable auto-repeat (X11) a held key sends presses only and
// one release at the end: a press of a key already down is a repeat and
// every release is real. Elsewhere a repeat comes as release-and-press pairs
// that Qt marks as auto-repeat. Events without a scan code (synthesized) are
// always judged by Qt's mark.
#include <QtGlobal>
#include <Qt>

#include <vector>

class HeldKeys {
public:
    struct Event {
        bool press;
        quint32 nativeScanCode;
        int key;
        Qt::KeyboardModifiers modifiers;
        bool autoRepeat; // as Qt marks it
    };
    struct Class {
        bool repeat = false;
        // For a real release: its key's press was made without Ctrl and Alt,
        // and that press pressed Apply. Both false when the press was not seen.
        bool pressWasPlain = false;
        bool pressedApply = false;
    };

    // Whether the server sends a held key as presses only.
    void SetPressesOnly(bool on) { mPressesOnly = on; }
    bool PressesOnly() const { return mPressesOnly; }

    // Classifies one key event; call it once per event.
    Class Feed(const Event& event);
    // The real press of this event's key pressed Apply.
    void MarkPressedApply(const Event& event);
    // The program lost the keyboard: the releases of the keys down now go elsewhere.
    void Forget() { mDown.clear(); }
    bool IsDown(const Event& event) const;

private:
    struct Down {
        quint64 id;
        bool plain;
        bool pressedApply;
    };
    static quint64 Id(const Event& event);
    std::vector<Down>::iterator Find(const Event& event);

    bool mPressesOnly = false;
    std::vector<Down> mDown;
};
