// How often a stamped frame is the frame on screen: presses and releases at
// random moments while generated videos (their frame numbers drawn in) play
// in the real window with the libmpv player, each stamp compared with the
// number read from the picture painted at that moment.
//
//   stamp_exactness [pairs per video, default 150] [seed]
#include "support/TestEnvironment.h"
#include "support/EventWait.h"
#include "window/frmMain.h"
#include "timing/CaptioningSession.h"

#include "captions/CaptionListModel.h"
#include "i18n/StringTable.h"
#include "support/TestVideo.h"
#include "player/MpvPlayer.h"

#include <QApplication>
#include <QCheckBox>
#include <QDeadlineTimer>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QThread>
#include <clocale>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <random>

namespace {



struct Result {
    int stamps = 0;
    int equal = 0;
    int unreadable = 0;
    int limitEnded = 0; // ends stamped by the limit timer rather than the release
    std::map<int, int> differences; // stamped - shown -> count
};

// The frame a line change stamped: the end when it has one, else the start;
// -1 for a line without timing.
struct Stamped {
    int frame = -1;
    bool end = false;
};

Stamped StampedFrame(const QByteArray& line)
{
    static const QRegularExpression form(QStringLiteral("^\\{(\\d+)\\}\\{(\\d*)\\}"));
    const auto match = form.match(QString::fromLatin1(line));
    if (!match.hasMatch())
        return {};
    const QString end = match.captured(2);
    return end.isEmpty() ? Stamped{match.captured(1).toInt(), false} : Stamped{end.toInt(), true};
}

bool Measure(TestVideo::Rate fps, int pairs, std::mt19937& random, Result* result)
{
    // Long enough for every pair at the longest holds, so playback never ends.
    const int frames = int(fps.Value() * (pairs * 2 + 30));
    QString error;
    const QString path = TestVideo::Video(TestVideo::Format::H264Mp4, fps, frames, &error);
    if (path.isEmpty()) {
        std::fprintf(stderr, "cannot make the %s fps video: %s\n", qPrintable(fps.Name()), qPrintable(error));
        return false;
    }
    MpvPlayer* player = MpvPlayer::Create(nullptr, &error, {{"ao", "null"}});
    if (!player) {
        std::fprintf(stderr, "libmpv: %s\n", qPrintable(error));
        return false;
    }
    frmMain form(player);
    form.CalculateFrames(25);
    form.ApplyTexts();
    form.resize(1000, 760);
    form.show();

    QList<QByteArray> lines;
    for (int i = 0; i < pairs + 1; ++i)
        lines << "{}{}Caption " + QByteArray::number(i);
    form.Captions()->setLines(lines);
    if (!player->SetMediaFile(path, &error)) {
        std::fprintf(stderr, "cannot load %s: %s\n", qPrintable(path), qPrintable(error));
        return false;
    }
    form.EnableControls();
    form.Controls().chkImmediate->setChecked(false);
    // A short minimum, so that some releases are held back and the limit
    // timer stamps the end instead.
    form.Controls().txtMin->setText(QStringLiteral("400"));
    form.ValidateMin();
    form.SetListIndex(0);

    bool inRelease = false;
    QObject::connect(form.Captions(), &CaptionListModel::dataChanged, &form,
                     [&](const QModelIndex& first, const QModelIndex&) {
                         const Stamped stamped = StampedFrame(form.Captions()->line(first.row()));
                         if (stamped.frame < 0)
                             return;
                         const int shown = TestVideo::FrameNumberIn(player->CurrentImage());
                         ++result->stamps;
                         result->limitEnded += stamped.end && !inRelease;
                         if (shown < 0) {
                             ++result->unreadable;
                             return;
                         }
                         result->equal += stamped.frame == shown;
                         ++result->differences[stamped.frame - shown];
                     });

    player->Play();
    if (!WaitFor([&] { return player->PlaybackState() == MediaPlayer::Playing && form.Session().mCurrentFrame > 5; })) {
        std::fprintf(stderr, "the %s fps video does not play\n", qPrintable(fps.Name()));
        return false;
    }
    std::uniform_int_distribution<int> gap(10, 400), hold(30, 900);
    for (int i = 0; i < pairs && player->PlaybackState() == MediaPlayer::Playing; ++i) {
        Settle(gap(random));
        form.ButtonDown();
        Settle(hold(random));
        inRelease = true;
        form.ButtonUp();
        inRelease = false;
        // A held-back release ends on a later tick of the limit timer.
        WaitFor([&] { return !form.Session().mCaptionOpen; }, 10000);
    }
    player->Pause();
    return true;
}

void Print(TestVideo::Rate fps, const Result& r)
{
    std::printf("%s fps: %d stamps, %d equal to the frame on screen (%.2f%%), %d unreadable pictures, "
                "%d ends stamped by the limit timer\n",
                qPrintable(fps.Name()), r.stamps, r.equal, r.stamps ? 100.0 * r.equal / r.stamps : 0.0, r.unreadable, r.limitEnded);
    std::printf("  stamped - shown:");
    for (const auto& [difference, count] : r.differences)
        std::printf("  %+d: %d", difference, count);
    std::printf("\n");
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const TestEnvironment environment;
    modMain::LoadInterfaceTexts(0);

    const int pairs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 150;
    const unsigned seed = argc > 2 ? unsigned(std::strtoul(argv[2], nullptr, 10)) : std::random_device{}();
    std::printf("%d presses and %d releases per video, seed %u, platform %s\n", pairs, pairs, seed,
                qPrintable(QGuiApplication::platformName()));
    std::mt19937 random(seed);
    for (const TestVideo::Rate fps : {TestVideo::Rate(25), TestVideo::Rate(60000, 1001), TestVideo::Rate(60)}) {
        Result result;
        if (!Measure(fps, pairs, random, &result))
            return 1;
        Print(fps, result);
    }
    return 0;
}
