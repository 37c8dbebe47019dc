#pragma once
// Tells a held key's repeats from real presses and releases by the key events
// alone, and remembers, for each key still down, what its press did.
//
// With XKB's detectable auto-repeat (X11) a held key sends presses only and
// one release at the end: a press of a key already down is a repeat when it
// comes within the server's repeat window of that key's last press or
// repeat, and every release is real. A press later than that is real: the
// key's release was lost (it went to no window of the program, as when a
// dialog closed on the press). Elsewhere a repeat comes as release-and-press
// pairs that Qt marks as auto-repeat. Events without a scan code
// (synthesized) are always judged by Qt's mark.
#include <QtGlobal>
#include <Qt>

#include <optional>
#include <vector>

class HeldKeys {
public:
    struct Event {
        bool press;
        quint32 nativeScanCode;
        int key;
        Qt::KeyboardModifiers modifiers;
        bool autoRepeat; // as Qt marks it
        quint64 timestamp = 0; // the server's time of the event, in milliseconds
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
    // The longest time, in milliseconds, from a held key's press or repeat to
    // its next repeat; nullopt while it is not known: then every press of a
    // key down is a repeat.
    void SetRepeatWindow(std::optional<quint32> milliseconds) { mRepeatWindow = milliseconds; }
    // The window for the server's auto-repeat delay and interval: the longer
    // of the two and a margin for a server that is late with a repeat; 0 when
    // keys do not repeat.
    static quint32 RepeatWindowFor(int delay, int interval, bool enabled);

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
        quint64 lastPress; // the time of its press or latest repeat
    };
    static quint64 Id(const Event& event);
    std::vector<Down>::iterator Find(const Event& event);

    bool IsRepeatOf(const Event& press, const Down& down) const;

    bool mPressesOnly = false;
    std::optional<quint32> mRepeatWindow;
    std::vector<Down> mDown;
};
