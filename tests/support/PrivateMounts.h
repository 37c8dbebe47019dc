#pragma once
// For the test programs whose main is PrivateMountsMain.cpp: whether the
// process could enter a mount namespace of its own, where it mounts file
// systems (a small full disk, a read-only folder) that nothing outside sees.
#include <string>

// Empty when mounting is possible here; else why not.
const std::string& PrivateMountsSkipReason();
