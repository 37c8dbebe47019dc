// The whole window with the real libmpv player on a private X server, timed
// by real pointer and keyboard input (xdotool) with the server's key
// auto-repeat on: every stamped frame must be the frame the picture showed
// at that moment, the limits must hold, and the saved file must say so.
#include "support/TestEnvironment.h"
#include "support/EventWait.h"
#include "app/frmMain.h"

#include "captions/CaptionListModel.h"
#include "i18n/StringTable.h"
#include "support/ScriptedPrompter.h"
#include "support/TestVideo.h"
#include "timing/MpvPlayer.h"
#include "timing/VideoSurface.h"
#include "timing/XvfbServer.h"

#include <QApplication>
#include <QCheckBox>
#include <QDeadlineTimer>
#include <QFile>
#include <QKeyEvent>
#include <QListView>
#include <QMouseEvent>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <clocale>
#include <functional>
#include <iostream>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <vector>

namespace {

// Why the real-window tests cannot run here; empty when they can.
std::string gSkipReason;

constexpr int kTimeoutMs = 60000;


// A caption line split into its start, end and text; nullopt for a line that
// is not of the {start}{end}text form.
struct Timing {
    std::optional<int> start, end;
    QByteArray text;
};

std::optional<Timing> Parse(const QByteArray& line)
{
    static const QRegularExpression form(QStringLiteral("^\\{(\\d*)\\}\\{(\\d*)\\}(.*)$"));
    const auto match = form.match(QString::fromLatin1(line));
    if (!match.hasMatch())
        return std::nullopt;
    Timing t;
    if (!match.captured(1).isEmpty())
        t.start = match.captured(1).toInt();
    if (!match.captured(2).isEmpty())
        t.end = match.captured(2).toInt();
    t.text = match.captured(3).toLatin1();
    return t;
}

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
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != mApply)
            return false;
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease: {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() != Qt::Key_Space)
                break;
            keyLog.push_back({event->type() == QEvent::KeyPress, key->isAutoRepeat(), key->timestamp()});
            if (key->isAutoRepeat())
                record.repeatedPresses += event->type() == QEvent::KeyPress;
            else if (event->type() == QEvent::KeyPress)
                Press();
            else
                record.releaseShown = Shown();
            break;
        }
        case QEvent::MouseButtonPress:
            if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
                Press();
            break;
        case QEvent::MouseButtonRelease:
            if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
                record.releaseShown = Shown();
            break;
        default:
            break;
        }
        return false;
    }

private:
    void Press()
    {
        if (record.realPresses++ == 0)
            record.firstPressShown = Shown();
    }
    int Shown() const { return TestVideo::FrameNumberIn(mPlayer->CurrentImage()); }

    QObject* mApply;
    MpvPlayer* mPlayer;
};

enum class Input { Mouse, Key };

// One caption timed by holding Apply.
struct Hold {
    const char* name;
    Input input;
    // Frames to hold past the start before letting go; 0: never let go
    // before the limit has ended the caption.
    int holdFrames;
};

class RealWindowTest : public ::testing::Test {
protected:
    static constexpr int kFps = 25;
    static constexpr int kMinFrames = 20; // 800 ms
    static constexpr int kMaxFrames = 75; // 3000 ms

    void SetUp() override
    {
        if (!gSkipReason.empty())
            GTEST_SKIP() << gSkipReason;
        ASSERT_TRUE(dir.isValid());
        QString error;
        videoPath = TestVideo::Video(TestVideo::Format::H264Mp4, kFps, 1500, &error);
        ASSERT_FALSE(videoPath.isEmpty()) << error.toStdString();

        textPath = dir.filePath(QStringLiteral("captions.txt"));
        QFile text(textPath);
        ASSERT_TRUE(text.open(QIODevice::WriteOnly));
        for (const QByteArray& caption : kCaptions)
            text.write(caption + "\r\n");
        text.close();

        modMain::LoadInterfaceTexts(0);
        player = MpvPlayer::Create(nullptr, &error, {{"ao", "null"}});
        ASSERT_NE(player, nullptr) << error.toStdString();
        form = std::make_unique<frmMain>(player);
        form->CalculateFrames(kFps);
        form->ApplyTexts();
        form->move(0, 0);
        form->resize(1100, 800);
        form->show();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get(), kTimeoutMs));

        recorder = std::make_unique<InputRecorder>(form->cmdApply, player);
        qApp->installEventFilter(recorder.get());
        QObject::connect(form->Captions(), &CaptionListModel::dataChanged, form.get(),
                         [this](const QModelIndex& first, const QModelIndex&) {
                             // Read the picture right here, inside the press or release.
                             stamps.push_back({first.row(), form->Captions()->line(first.row()),
                                               TestVideo::FrameNumberIn(player->CurrentImage()),
                                               form->mCurrentFrame});
                         });
    }

    void TearDown() override
    {
        // What happened, for a failure that is hard to reproduce.
        if (HasFailure())
            for (const Stamp& s : stamps)
                std::cerr << "row " << s.row << " -> " << s.line.toStdString() << " (frame shown " << s.shown
                          << ", current " << s.current << ")\n";
        if (HasFailure() && recorder)
            for (const auto& k : recorder->keyLog)
                if (!k.repeat)
                    std::cerr << (k.press ? "key press at " : "key release at ") << k.timestamp << "\n";
        if (recorder)
            qApp->removeEventFilter(recorder.get());
    }

    // Runs xdotool with `arguments` and waits for it, the event loop turning.
    void XDoTool(const QStringList& arguments)
    {
        QProcess tool;
        tool.setProcessChannelMode(QProcess::MergedChannels);
        tool.start(QStringLiteral("xdotool"), arguments);
        ASSERT_TRUE(tool.waitForStarted(kTimeoutMs)) << tool.errorString().toStdString();
        ASSERT_TRUE(WaitFor([&] { return tool.state() == QProcess::NotRunning; }));
        ASSERT_EQ(tool.exitCode(), 0) << tool.readAll().toStdString();
    }

    void Press(Input input)
    {
        if (input == Input::Mouse) {
            const QPoint centre = form->cmdApply->mapToGlobal(form->cmdApply->rect().center());
            XDoTool({QStringLiteral("mousemove"), QString::number(centre.x()), QString::number(centre.y()),
                     QStringLiteral("mousedown"), QStringLiteral("1")});
        } else {
            XDoTool({QStringLiteral("keydown"), QStringLiteral("space")});
        }
    }

    void Release(Input input)
    {
        if (input == Input::Mouse)
            XDoTool({QStringLiteral("mouseup"), QStringLiteral("1")});
        else
            XDoTool({QStringLiteral("keyup"), QStringLiteral("space")});
    }

    // The first stamp at or after `from` on `row` that opened (no end) or
    // closed (an end) the caption.
    const Stamp* Find(size_t from, int row, bool closed) const
    {
        for (size_t i = from; i < stamps.size(); ++i) {
            const auto t = Parse(stamps[i].line);
            if (stamps[i].row == row && t && t->start && t->end.has_value() == closed)
                return &stamps[i];
        }
        return nullptr;
    }

    int Opened(size_t from, int row) const
    {
        int n = 0;
        for (size_t i = from; i < stamps.size(); ++i) {
            const auto t = Parse(stamps[i].line);
            n += stamps[i].row == row && t && t->start && !t->end;
        }
        return n;
    }

    static const std::vector<QByteArray> kCaptions;

    QTemporaryDir dir;
    QString videoPath, textPath;
    MpvPlayer* player = nullptr; // owned by the form
    std::unique_ptr<frmMain> form;
    std::unique_ptr<InputRecorder> recorder;
    std::vector<Stamp> stamps;
};

const std::vector<QByteArray> RealWindowTest::kCaptions{"First caption", "Second|on two lines", "Third one",
                                                        "The fourth", "Fifth and timed", "Sixth, untimed",
                                                        "Seventh, untimed"};

TEST_F(RealWindowTest, HoldingApplyStampsTheFramesShownAndTheSavedFileKeepsThem)
{
    ScriptedPrompter prompter;
    prompter.AnswerText(textPath);
    form->OpenTextFile();
    prompter.AnswerText(videoPath);
    form->OpenVideoFile();
    ASSERT_EQ(prompter.Count(QStringLiteral("message")), 0) << "opening the files reported a problem";
    ASSERT_EQ(form->Captions()->count(), int(kCaptions.size()));
    ASSERT_EQ(player->MediaFile(), videoPath);
    ASSERT_TRUE(form->chkTiming->isChecked()) << "opening both files switches the limit on";
    form->chkImmediate->setChecked(false); // starts must be the frames pressed at, not the last end + 1
    ASSERT_EQ(form->mMinFrames, kMinFrames);
    ASSERT_EQ(form->mMaxFrames, kMaxFrames);
    ASSERT_GE(player->surface()->width(), 160) << "the picture is too small to read its frame numbers";

    player->Play();
    ASSERT_TRUE(WaitFor([&] { return player->PlaybackState() == MediaPlayer::Playing && form->mCurrentFrame >= 10; }));

    const Hold holds[] = {
        {"mouse held 30 frames", Input::Mouse, 30},
        {"key held 38 frames", Input::Key, 38},
        {"mouse let go before the minimum", Input::Mouse, 7},
        {"key held past the maximum", Input::Key, 0},
        {"mouse held 25 frames", Input::Mouse, 25},
    };
    std::vector<std::pair<int, int>> timed; // start and end of each caption, as stamped
    for (int row = 0; row < int(std::size(holds)); ++row) {
        const Hold& hold = holds[row];
        SCOPED_TRACE(hold.name);
        ASSERT_EQ(form->ListIndex(), row);
        if (hold.input == Input::Key) {
            form->cmdApply->setFocus(Qt::OtherFocusReason);
            ASSERT_TRUE(WaitFor([&] { return form->cmdApply->hasFocus(); }));
        }
        recorder->record = {};
        const size_t first = stamps.size();

        ASSERT_NO_FATAL_FAILURE(Press(hold.input));
        ASSERT_TRUE(WaitFor([&] { return Find(first, row, false) != nullptr; })) << "the press stamped nothing";
        const Stamp opened = *Find(first, row, false);
        const int start = *Parse(opened.line)->start;
        EXPECT_EQ(start, opened.shown) << "the start is not the frame on screen at the press";
        EXPECT_EQ(start, recorder->record.firstPressShown) << "the start is not the frame of the first press";

        if (hold.holdFrames > 0) {
            ASSERT_TRUE(WaitFor([&] { return form->mCurrentFrame >= start + hold.holdFrames; }));
            ASSERT_EQ(Find(first, row, true), nullptr) << "the caption ended while still held";
            ASSERT_NO_FATAL_FAILURE(Release(hold.input));
        }
        ASSERT_TRUE(WaitFor([&] { return Find(first, row, true) != nullptr; })) << "the caption never ended";
        const Stamp closed = *Find(first, row, true);
        const Timing t = *Parse(closed.line);
        EXPECT_EQ(*t.start, start);
        EXPECT_EQ(*t.end, closed.shown) << "the end is not the frame on screen at the release";
        EXPECT_EQ(t.text, kCaptions[row]);
        EXPECT_EQ(Opened(first, row), 1) << "the start was stamped more than once";
        const int length = *t.end - start;
        EXPECT_GT(length, kMinFrames);
        if (hold.holdFrames > 0)
            EXPECT_GE(length, hold.holdFrames);
        if (hold.holdFrames > 0 && hold.holdFrames < kMinFrames) {
            // Let go early: the limit ended it later, not the release.
            ASSERT_GE(recorder->record.releaseShown, 0);
            if (recorder->record.releaseShown < start + kMinFrames)
                EXPECT_GT(*t.end, recorder->record.releaseShown);
        }
        if (hold.holdFrames == 0) {
            EXPECT_GT(length, kMaxFrames);
            EXPECT_EQ(QApplication::focusWidget(), form->List1) << "the maximum leaves the focus on Apply";
            ASSERT_NO_FATAL_FAILURE(Release(hold.input));
            // The key-up now reaches the list: the next caption stays untouched.
            const size_t afterEnd = stamps.size();
            WaitFor([] { return false; }, 500);
            EXPECT_EQ(stamps.size(), afterEnd);
            EXPECT_EQ(form->Captions()->line(row + 1), "{}{}" + kCaptions[row + 1]);
        }
        if (hold.input == Input::Key)
            EXPECT_GT(recorder->record.repeatedPresses, 0) << "the held key did not repeat";
        EXPECT_FALSE(form->mCaptionOpen);
        EXPECT_FALSE(form->mReleasePending);
        timed.emplace_back(start, *t.end);
    }
    player->Pause();

    // Saving asks about the untimed captions; No keeps only those before the first.
    const QString subPath = dir.filePath(QStringLiteral("timed.sub"));
    prompter.AnswerText(subPath);
    prompter.AnswerButton(QMessageBox::No);
    form->SaveSubtitleFile();
    EXPECT_EQ(prompter.Count(QStringLiteral("message")), 1);
    QFile saved(subPath);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    QByteArray expected = "{1}{1}25.000\r\n";
    for (size_t i = 0; i < timed.size(); ++i)
        expected += "{" + QByteArray::number(timed[i].first) + "}{" + QByteArray::number(timed[i].second) + "}"
                    + kCaptions[i] + "\r\n";
    EXPECT_EQ(saved.readAll(), expected);
}

// Manual mode with the shortcut keys, pressed on the real X server while the
// caption list has the focus: B starts, a held N (repeating) ends one caption
// and starts the next once, M ends it.
TEST_F(RealWindowTest, ManualKeysStampTheFramesShownAndAHeldKeyActsOnce)
{
    ScriptedPrompter prompter;
    prompter.AnswerText(textPath);
    form->OpenTextFile();
    prompter.AnswerText(videoPath);
    form->OpenVideoFile();
    ASSERT_EQ(form->Captions()->count(), int(kCaptions.size()));
    form->chkTiming->setChecked(false);
    form->chkImmediate->setChecked(false); // Next starts the caption at the very frame it ends the last one
    form->optManual->click();
    ASSERT_TRUE(form->mManualMode);
    form->List1->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(WaitFor([&] { return form->List1->hasFocus(); }));
    player->Play();
    ASSERT_TRUE(WaitFor([&] { return player->PlaybackState() == MediaPlayer::Playing && form->mCurrentFrame >= 10; }));

    auto holdKey = [&](const char* key, int frames) {
        XDoTool({QStringLiteral("keydown"), QLatin1String(key)});
        const int from = form->mCurrentFrame;
        ASSERT_TRUE(WaitFor([&] { return form->mCurrentFrame >= from + frames; }));
        XDoTool({QStringLiteral("keyup"), QLatin1String(key)});
    };
    auto waitFrames = [&](int frames) {
        const int from = form->mCurrentFrame;
        ASSERT_TRUE(WaitFor([&] { return form->mCurrentFrame >= from + frames; }));
    };

    ASSERT_NO_FATAL_FAILURE(holdKey("b", 12)); // held: repeats must not start it again
    ASSERT_TRUE(WaitFor([&] { return Find(0, 0, false) != nullptr; }));
    ASSERT_NO_FATAL_FAILURE(waitFrames(25));
    const size_t beforeNext = stamps.size();
    ASSERT_NO_FATAL_FAILURE(holdKey("n", 12));
    ASSERT_NO_FATAL_FAILURE(waitFrames(25));
    XDoTool({QStringLiteral("key"), QStringLiteral("m")});
    ASSERT_TRUE(WaitFor([&] { return Find(beforeNext, 1, true) != nullptr; }));
    player->Pause();

    const Stamp opened0 = *Find(0, 0, false);
    const Stamp closed0 = *Find(0, 0, true);
    const Stamp opened1 = *Find(beforeNext, 1, false);
    const Stamp closed1 = *Find(beforeNext, 1, true);
    const Timing t0 = *Parse(closed0.line);
    const Timing t1 = *Parse(closed1.line);
    EXPECT_EQ(Opened(0, 0), 1) << "a held B started the caption more than once";
    EXPECT_EQ(Opened(0, 1), 1) << "a held N went on to further captions";
    EXPECT_EQ(*t0.start, opened0.shown);
    EXPECT_EQ(*t0.end, closed0.shown);
    EXPECT_EQ(*t1.start, opened1.shown);
    EXPECT_EQ(*t1.start, *t0.end);
    EXPECT_EQ(*t1.end, closed1.shown);
    EXPECT_GE(*t0.end - *t0.start, 25);
    EXPECT_GE(*t1.end - *t1.start, 25);
    EXPECT_EQ(form->Captions()->line(2), "{}{}" + kCaptions[2]);
    EXPECT_EQ(form->ListIndex(), 2);
    EXPECT_TRUE(form->cmdApply->isEnabled());
    EXPECT_FALSE(form->cmdNext->isEnabled());
}

} // namespace

// Starts the X server before the QApplication, which connects to it once.
int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    std::unique_ptr<XvfbServer> server;
    const bool listing = GTEST_FLAG_GET(list_tests);
    if (!listing) {
        std::string error;
        server = std::make_unique<XvfbServer>();
        if (!server->Start(&error))
            gSkipReason = error;
        else if (XvfbServer::FindProgram("xdotool").empty())
            gSkipReason = "xdotool is not installed (Debian package xdotool)";
    }
    qputenv("QT_QPA_PLATFORM", gSkipReason.empty() && !listing ? "xcb" : "offscreen");
    QApplication app(argc, argv);

    const TestEnvironment environment;

    return RUN_ALL_TESTS();
}
