#pragma once
// For test programs that need a real X server: XvfbMain.cpp is their main,
// which starts a private Xvfb before the QApplication connects to it.
#include <string>

// Why such tests cannot run here (no Xvfb or no xdotool); empty when they can.
const std::string& RealWindowSkipReason();

// The display the private X server runs on (":N"), empty when it is not running.
const std::string& RealWindowDisplay();
