#pragma once
// The whole window with the real libmpv player on a private X server, driven
// by real pointer and keyboard input (xdotool) with the server's key
// auto-repeat on. Each real-window test program links this fixture and
// XvfbMain.cpp, which starts the server before the QApplication.
#include "window/frmMain.h"
#include "timing/CaptioningSession.h"
#include "support/EventWait.h"
#include "support/XvfbMain.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

class MpvPlayer;


// A caption line split into its start, end and text; nullopt for a line that
// is not of the {start}{end}text form.
struct Timing {
    std::optional<int> start, end;
    QByteArray text;
};
std::optional<Timing> Parse(const QByteArray& line);

// One change of a caption line, with the frame the picture showed as it happened.
struct Stamp {
    int row;
    QByteArray line;
    int shown;
    int current;
};

// Watches the real input reaching Apply: how many key presses were repeats,
// and the frame on screen at the first real press and at the release.
class InputRecorder : public QObject {
public:
    InputRecorder(QObject* apply, MpvPlayer* player) : mApply(apply), mPlayer(player) {}

    struct Record {
        int repeatedPresses = 0;
        int realPresses = 0;
        int firstPressShown = -1;
        int releaseShown = -1;
    } record;
    struct KeyEvent {
        bool press;
        bool repeat;
        quint64 timestamp;
    };
    std::vector<KeyEvent> keyLog;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Press();
    int Shown() const;

    QObject* mApply;
    MpvPlayer* mPlayer;
    bool mSpaceDown = false;
    bool mRepeat = false;
    const QEvent* mClassified = nullptr;
};

enum class Input { Mouse, Key };

class RealWindowTest : public ::testing::Test {
protected:
    static constexpr int kTimeoutMs = 60000;
    static constexpr int kFps = 25;
    static constexpr int kMinFrames = 20; // 800 ms
    static constexpr int kMaxFrames = 75; // 3000 ms

    void SetUp() override;
    void TearDown() override;

    // Runs xdotool with `arguments` and waits for it, the event loop turning.
    void XDoTool(const QStringList& arguments);
    // Presses (holds) and releases Apply with the mouse or the Space key.
    void Press(Input input);
    void Release(Input input);
    // Moves the pointer to the centre of `widget` (on screen).
    void PointAt(const QWidget* widget);
    // Opens the caption text and the video through the file commands, with
    // no message on the way.
    void OpenBothFiles();

    // The first stamp at or after `from` on `row` that opened (no end) or
    // closed (an end) the caption.
    const Stamp* Find(size_t from, int row, bool closed) const;
    // How many stamps at or after `from` opened the caption on `row`.
    int Opened(size_t from, int row) const;

    static const std::vector<QByteArray> kCaptions;

    QTemporaryDir dir;
    QString videoPath, textPath;
    MpvPlayer* player = nullptr; // owned by the form
    std::unique_ptr<frmMain> form;
    std::unique_ptr<InputRecorder> recorder;
    std::vector<Stamp> stamps;
};
