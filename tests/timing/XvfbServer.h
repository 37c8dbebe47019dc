#pragma once
// A private virtual X server for programs that need real X11 input: started
// before the QApplication exists, on a display number it picks itself, with
// key auto-repeat on, and stopped when the object goes away.
#include <string>
#include <sys/types.h>

class XvfbServer {
public:
    XvfbServer() = default;
    ~XvfbServer();
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    // Starts Xvfb with a `screen` of WxHxDepth and sets DISPLAY to it.
    // Returns false, with the reason in `error`, when Xvfb is missing or
    // fails. `repeatDelayMs` and `repeatIntervalMs` set the key auto-repeat.
    bool Start(std::string* error, const std::string& screen = "1280x1024x24", int repeatDelayMs = 250,
               int repeatIntervalMs = 30);

    // ":N" once started, empty before.
    const std::string& Display() const { return mDisplay; }

    // Path of `program` in PATH, or empty when it is not installed.
    static std::string FindProgram(const std::string& program);

private:
    pid_t mPid = -1;
    std::string mDisplay;
};
