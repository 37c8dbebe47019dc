/*
 * Drives the whole window with input sent by xdotool and notes which video frame was on screen as
 * things happened. SetUp writes the caption file, gets a numbered video and shows the form, then
 * attaches two observers: an application-wide event filter, and a handler of caption changes that
 * fills stamps. A test calls OpenBothFiles, then Press and Release in pairs, and asks Find and
 * Opened what the stamps say.
 */
#include "support/RealWindow.h"

#include "timing/CaptioningSession.h"

#include "captions/CaptionListModel.h"
#include "i18n/StringTable.h"
#include "support/ScriptedPrompter.h"
#include "support/TestVideo.h"
#include "player/MpvPlayer.h"
#include "player/VideoSurface.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <iostream>

// Empty braces match with that time left unset, which is not the same as 0: "{12}{}Hi" gives start
// 12, no end and the text "Hi". Latin-1 maps each byte to one character and back, so the text
// keeps its bytes whatever their encoding.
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

// Installed on the application, so it sees a key event on its way to the window and again on its
// way to the widget. The first pass tells repeats, the second, on Apply, logs them. It returns
// false throughout, so no event is held back.
bool InputRecorder::eventFilter(QObject* watched, QEvent* event)
{
    const bool keyEvent = event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease;
    if (keyEvent && watched->isWindowType() && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space) {
        // Every real key event reaches a window of the program first: tell a
        // held key's repeats there, wherever its release goes. The server
        // repeats as presses only (detectable auto-repeat) or as
        // release-and-press pairs that Qt marks.
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool press = event->type() == QEvent::KeyPress;
        // Unmarked events down, down, down, up come out as a real press, two repeats and a real
        // release. A release marked as a repeat leaves mSpaceDown set, so the hold still counts as
        // one.
        mRepeat = key->isAutoRepeat() || (press && mSpaceDown);
        if (!mRepeat)
            mSpaceDown = press;
        mClassified = event;
        return false;
    }
    if (watched != mApply)
        return false;
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Space)
            break;
        const bool press = event->type() == QEvent::KeyPress;
        // The address is only compared, never followed, to tell whether this is the event
        // classified at the window; for another one Qt's own mark has to do.
        const bool repeat = event == mClassified ? mRepeat : key->isAutoRepeat();
        keyLog.push_back({press, repeat, key->timestamp()});
        if (repeat)
            record.repeatedPresses += press;
        else if (press)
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

void InputRecorder::Press()
{
    if (record.realPresses++ == 0)
        record.firstPressShown = Shown();
}

int InputRecorder::Shown() const
{
    return TestVideo::FrameNumberIn(mPlayer->CurrentImage());
}

const std::vector<QByteArray> RealWindowTest::kCaptions{"First caption", "Second|on two lines", "Third one",
                                                        "The fourth", "Fifth and timed", "Sixth, untimed",
                                                        "Seventh, untimed"};

// TearDown runs even when this skips or fails half way, so it has to cope with a recorder that was
// never made.
void RealWindowTest::SetUp()
{
    if (!RealWindowSkipReason().empty())
        GTEST_SKIP() << RealWindowSkipReason();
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
    // Keys from xdotool go to the window that has the focus, so none may be sent before the form
    // is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get(), kTimeoutMs));

    recorder = std::make_unique<InputRecorder>(form->Controls().cmdApply, player);
    qApp->installEventFilter(recorder.get());
    QObject::connect(form->Captions(), &CaptionListModel::dataChanged, form.get(),
                     [this](const QModelIndex& first, const QModelIndex&) {
                         // Read the picture right here, inside the press or release.
                         stamps.push_back({first.row(), form->Captions()->line(first.row()),
                                           TestVideo::FrameNumberIn(player->CurrentImage()), form->Session().mCurrentFrame});
                     });
}

void RealWindowTest::TearDown()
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

void RealWindowTest::XDoTool(const QStringList& arguments)
{
    QProcess tool;
    tool.setProcessChannelMode(QProcess::MergedChannels);
    tool.start(QStringLiteral("xdotool"), arguments);
    ASSERT_TRUE(tool.waitForStarted(kTimeoutMs)) << tool.errorString().toStdString();
    // Blocking in waitForFinished would stop the very thread that must handle the input just sent.
    ASSERT_TRUE(WaitFor([&] { return tool.state() == QProcess::NotRunning; }));
    ASSERT_EQ(tool.exitCode(), 0) << tool.readAll().toStdString();
}

void RealWindowTest::PointAt(const QWidget* widget)
{
    const QPoint centre = widget->mapToGlobal(widget->rect().center());
    XDoTool({QStringLiteral("mousemove"), QString::number(centre.x()), QString::number(centre.y())});
}

// Leaves the button or key down, so Release with the same input must follow. The mouse is moved to
// Apply first, but Space goes to whatever has the focus, which the caller must have arranged.
void RealWindowTest::Press(Input input)
{
    if (input == Input::Mouse) {
        ASSERT_NO_FATAL_FAILURE(PointAt(form->Controls().cmdApply));
        XDoTool({QStringLiteral("mousedown"), QStringLiteral("1")});
    } else {
        XDoTool({QStringLiteral("keydown"), QStringLiteral("space")});
    }
}

void RealWindowTest::Release(Input input)
{
    if (input == Input::Mouse)
        XDoTool({QStringLiteral("mouseup"), QStringLiteral("1")});
    else
        XDoTool({QStringLiteral("keyup"), QStringLiteral("space")});
}

void RealWindowTest::OpenBothFiles()
{
    ScriptedPrompter prompter;
    prompter.AnswerText(textPath);
    form->OpenTextFile();
    prompter.AnswerText(videoPath);
    form->OpenVideoFile();
    // The prompter answers a plain notice without any failure of its own, so notices are counted
    // here.
    ASSERT_EQ(prompter.Count(QStringLiteral("message")), 0) << "opening the files reported a problem";
    ASSERT_EQ(form->Captions()->count(), int(kCaptions.size()));
    ASSERT_EQ(player->MediaFile(), videoPath);
}

// The pointer leads into stamps, so it holds only until the next change is appended. "{40}{}Hi" is
// found with closed false, "{40}{90}Hi" with closed true, "{}{90}Hi" with neither.
const Stamp* RealWindowTest::Find(size_t from, int row, bool closed) const
{
    for (size_t i = from; i < stamps.size(); ++i) {
        const auto t = Parse(stamps[i].line);
        if (stamps[i].row == row && t && t->start && t->end.has_value() == closed)
            return &stamps[i];
    }
    return nullptr;
}

// Counts changes, not captions: a line stamped as "{40}{}Hi" and then as "{41}{}Hi" adds two.
int RealWindowTest::Opened(size_t from, int row) const
{
    int n = 0;
    for (size_t i = from; i < stamps.size(); ++i) {
        const auto t = Parse(stamps[i].line);
        n += stamps[i].row == row && t && t->start && !t->end;
    }
    return n;
}
