#pragma once
// Asks the X server to send a held key as repeated presses and one release
// (XKB detectable auto-repeat) on Qt's connection, and how it repeats a held
// key. Both answer nothing on other platforms or where the server refuses.
#include <optional>

// Returns whether the server sends a held key as presses only now.
bool EnableDetectableAutoRepeat();

// The server's auto-repeat: the delay before a held key's first repeat and
// the interval between the repeats after it, in milliseconds, and whether
// keys repeat at all.
struct AutoRepeatTiming {
    int delay = 0;
    int interval = 0;
    bool enabled = false;
};
std::optional<AutoRepeatTiming> ServerAutoRepeatTiming();
