// How long a stamp takes after its press or release, with autosave on and
// off: the real window with the libmpv player plays a generated video on a
// private X server, and a second thread presses and releases Apply through
// XTest (the mouse and the Space key in turn), as xdotool would, at random
// moments. The delay is from just before the event is sent to the server to
// the caption's change in the list, on a list of 32,767 lines so that each
// autosave (every few seconds while stamping) has something to write.
// Autosave off is the window's autosave delay set to 0.
//
//   stamp_delay [pairs per run, default 200] [seed]
#include "support/TestEnvironment.h"
#include "window/frmMain.h"
#include "timing/CaptioningSession.h"

#include "captions/Autosave.h"
#include "captions/CaptionListModel.h"
#include "i18n/StringTable.h"
#include "support/EventWait.h"
#include "support/TestVideo.h"
#include "player/MpvPlayer.h"
#include "timing/XvfbServer.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateTime>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTimer>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <random>
#include <thread>
#include <utility>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kLines = 32767;
constexpr int kFps = 25;

double Milliseconds(Clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

// The moments the list changed, written on the GUI thread and read by the sender.
class Stamps {
public:
    void Add()
    {
        const auto now = Clock::now();
        const std::lock_guard<std::mutex> lock(mMutex);
        mTimes.push_back(now);
    }
    size_t Count()
    {
        const std::lock_guard<std::mutex> lock(mMutex);
        return mTimes.size();
    }
    Clock::time_point At(size_t i)
    {
        const std::lock_guard<std::mutex> lock(mMutex);
        return mTimes[i];
    }

private:
    std::mutex mMutex;
    std::vector<Clock::time_point> mTimes;
};

struct Run {
    std::vector<double> press, release; // ms from the event sent to its stamp
    int lost = 0;                       // events that stamped nothing within a few seconds
    int autosaves = 0;                  // times the autosave file was written
};

// Presses and releases Apply `pairs` times through XTest from this thread's
// own connection to the server, waiting for each stamp before the next event.
void Send(const char* display, QPoint apply, int pairs, unsigned seed, Stamps* stamps, Run* run,
          std::atomic<bool>* done)
{
    Display* x = XOpenDisplay(display);
    if (!x) {
        std::fprintf(stderr, "cannot open display %s\n", display);
        done->store(true);
        return;
    }
    const KeyCode space = XKeysymToKeycode(x, XK_space);
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> gap(30, 300), hold(120, 600);
    const auto sleep = [](int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); };
    // Sends one event and waits for the stamp it makes; the delay, or -1.
    const auto stampAfter = [&](bool mouse, bool press) {
        const size_t before = stamps->Count();
        const auto sent = Clock::now();
        if (mouse)
            XTestFakeButtonEvent(x, 1, press ? True : False, CurrentTime);
        else
            XTestFakeKeyEvent(x, space, press ? True : False, CurrentTime);
        XFlush(x);
        const auto deadline = sent + std::chrono::seconds(5);
        while (stamps->Count() == before) {
            if (Clock::now() > deadline)
                return -1.0;
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        }
        return Milliseconds(stamps->At(before) - sent);
    };

    XTestFakeMotionEvent(x, -1, apply.x(), apply.y(), CurrentTime);
    XFlush(x);
    sleep(200);
    for (int i = 0; i < pairs; ++i) {
        const bool mouse = i % 2 == 0;
        sleep(gap(random));
        const double down = stampAfter(mouse, true);
        sleep(hold(random));
        const double up = stampAfter(mouse, false);
        for (const auto& [delay, into] : {std::pair{down, &run->press}, std::pair{up, &run->release}}) {
            if (delay < 0)
                ++run->lost;
            else
                into->push_back(delay);
        }
        if (down < 0 || up < 0) {
            // Let go of both, and let the window settle before going on.
            XTestFakeButtonEvent(x, 1, False, CurrentTime);
            XTestFakeKeyEvent(x, space, False, CurrentTime);
            XFlush(x);
            sleep(1000);
        }
    }
    XCloseDisplay(x);
    done->store(true);
}

bool Measure(bool autosave, const QString& text, const QString& video, int pairs, unsigned seed, Run* run)
{
    QString error;
    MpvPlayer* player = MpvPlayer::Create(nullptr, &error, {{"ao", "null"}});
    if (!player) {
        std::fprintf(stderr, "libmpv: %s\n", qPrintable(error));
        return false;
    }
    frmMain form(player);
    form.CalculateFrames(kFps);
    form.ApplyTexts();
    form.move(0, 0);
    form.resize(1000, 760);
    form.show();
    form.activateWindow();
    if (!WaitFor([&] { return form.isActiveWindow(); })) {
        std::fprintf(stderr, "the window did not become active\n");
        return false;
    }
    form.SetAutosaveDelay(autosave ? 3000 : 0);
    form.OpenFiles({text, video});
    if (form.Captions()->count() != kLines || player->MediaFile() != video) {
        std::fprintf(stderr, "the files did not open\n");
        return false;
    }
    // Releases stamp at once, and each press starts where the video is.
    form.Controls().chkTiming->setChecked(false);
    form.Controls().chkImmediate->setChecked(false);
    form.SetListIndex(0);
    form.Controls().cmdApply->setFocus(Qt::OtherFocusReason);

    Stamps stamps;
    QObject::connect(form.Captions(), &CaptionListModel::dataChanged, &form, [&] { stamps.Add(); });
    // Each write renames a new file over the autosave.
    const QString autosavePath = form.AutosavePath();
    QDateTime lastWritten;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, &form, [&] {
        const QDateTime written = QFileInfo(autosavePath).lastModified();
        if (written.isValid() && written != lastWritten) {
            lastWritten = written;
            ++run->autosaves;
        }
    });
    watch.start(500);

    player->Play();
    if (!WaitFor([&] { return player->PlaybackState() == MediaPlayer::Playing && form.Session().mCurrentFrame > 5; })) {
        std::fprintf(stderr, "the video does not play\n");
        return false;
    }
    const QPoint apply = form.Controls().cmdApply->mapToGlobal(form.Controls().cmdApply->rect().center());
    std::atomic<bool> done{false};
    const QByteArray display = qgetenv("DISPLAY");
    std::thread sender(Send, display.constData(), apply, pairs, seed, &stamps, run, &done);
    // The window's own event loop, as in the program, until the sender is through.
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done.load())
            loop.quit();
    });
    poll.start(50);
    loop.exec();
    sender.join();
    const bool stillPlaying = player->PlaybackState() == MediaPlayer::Playing;
    player->Pause();
    if (!stillPlaying)
        std::fprintf(stderr, "the video ended before the run did\n");
    return stillPlaying;
}

double Percentile(std::vector<double> values, double p)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t i = std::min(values.size() - 1, size_t(p * double(values.size() - 1) + 0.5));
    return values[i];
}

void Print(const char* name, const std::vector<double>& values)
{
    std::printf("  %-8s %4zu stamps: median %.3f ms, 95th percentile %.3f ms, max %.3f ms\n", name, values.size(),
                Percentile(values, 0.5), Percentile(values, 0.95),
                values.empty() ? 0.0 : *std::max_element(values.begin(), values.end()));
}

// What one autosave write of the list costs on the GUI thread, outside any run.
void PrintWriteCost(const QString& text)
{
    QList<QByteArray> lines;
    QFile file(text);
    if (!file.open(QIODevice::ReadOnly))
        return;
    for (const QByteArray& line : file.readAll().split('\n'))
        if (!line.isEmpty())
            lines << "{}{}" + line.chopped(1);
    captions::AutosaveFile autosave(QDir::tempPath() + QStringLiteral("/stamp_delay_autosave"));
    std::vector<double> costs;
    for (int i = 0; i < 20; ++i) {
        const auto start = Clock::now();
        autosave.Write(captions::SerialiseAutosave({text, QString(), kFps, false}, lines));
        costs.push_back(Milliseconds(Clock::now() - start));
    }
    autosave.Remove();
    std::printf("one autosave of %lld lines (serialise and safe write): median %.3f ms, max %.3f ms\n",
                static_cast<long long>(lines.size()), Percentile(costs, 0.5),
                *std::max_element(costs.begin(), costs.end()));
}

} // namespace

int main(int argc, char** argv)
{
    const int pairs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;
    const unsigned seed = argc > 2 ? unsigned(std::strtoul(argv[2], nullptr, 10)) : std::random_device{}();
    XvfbServer server;
    std::string why;
    if (!server.Start(&why)) {
        std::fprintf(stderr, "%s\n", why.c_str());
        return 1;
    }
    qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    const TestEnvironment environment;
    modMain::LoadInterfaceTexts(0);

    // Long enough for every pair at the longest gaps and holds.
    QString error;
    const QString video = TestVideo::Video(TestVideo::Format::H264Mp4, kFps, kFps * (pairs + 30), &error);
    if (video.isEmpty()) {
        std::fprintf(stderr, "cannot make the video: %s\n", qPrintable(error));
        return 1;
    }
    const QString text = environment.Folder() + QStringLiteral("/captions.txt");
    QFile file(text);
    if (!file.open(QIODevice::WriteOnly))
        return 1;
    for (int i = 0; i < kLines; ++i)
        file.write("Caption number " + QByteArray::number(i + 1) + "\r\n");
    file.close();

    std::printf("%d presses and %d releases per run (mouse and Space in turn), seed %u, %d lines, X server %s\n",
                pairs, pairs, seed, kLines, server.Display().c_str());
    PrintWriteCost(text);
    for (const bool autosave : {false, true}) {
        Run run;
        if (!Measure(autosave, text, video, pairs, seed, &run))
            return 1;
        std::vector<double> all = run.press;
        all.insert(all.end(), run.release.begin(), run.release.end());
        std::printf("autosave %s: %d autosaves written, %d events without a stamp\n", autosave ? "on" : "off",
                    run.autosaves, run.lost);
        Print("presses", run.press);
        Print("releases", run.release);
        Print("all", all);
    }
    return 0;
}
