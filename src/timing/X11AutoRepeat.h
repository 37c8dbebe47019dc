#pragma once
// Asks the X server to send a held key as repeated presses and one release
// (XKB detectable auto-repeat) on Qt's connection. Returns whether the
// server does so now; false on other platforms or where it refuses.
bool EnableDetectableAutoRepeat();
