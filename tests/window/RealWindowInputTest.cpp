// Real X11 input that synthesized events do not show: clicks on a disabled
// button, modifier keys and shortcuts on Apply (the standard file keys
// among them), a held key's release while the
// window is busy or has lost the keyboard, and the Manual keys on a
// non-Latin keyboard layout.
#include "support/RealWindow.h"

#include "captions/CaptionListModel.h"
#include "i18n/StringTable.h"
#include "support/ScriptedPrompter.h"
#include "player/MpvPlayer.h"
#include "timing/XvfbServer.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QListView>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QThread>

namespace {

class RealInputTest : public RealWindowTest {
protected:
    void TearDown() override
    {
        // A test that failed while a key was held must not leave it down for the next.
        if (RealWindowSkipReason().empty())
            XDoTool({"keyup", "space", "ctrl", "alt", "s"});
        RealWindowTest::TearDown();
    }
    // Both files open, the limit off and starts at the frame pressed, the video playing.
    void StartPlaying()
    {
        ASSERT_NO_FATAL_FAILURE(OpenBothFiles());
        form->Controls().chkTiming->setChecked(false);
        form->Controls().chkImmediate->setChecked(false);
        player->Play();
        ASSERT_TRUE(WaitFor([&] { return player->PlaybackState() == MediaPlayer::Playing && form->Session().mCurrentFrame >= 5; }));
    }
    void FocusApply()
    {
        form->Controls().cmdApply->setFocus(Qt::OtherFocusReason);
        ASSERT_TRUE(WaitFor([&] { return form->Controls().cmdApply->hasFocus(); }));
    }
    // Starts xdotool and returns at once, without turning the event loop.
    std::unique_ptr<QProcess> XDoToolAsync(const QStringList& arguments)
    {
        auto tool = std::make_unique<QProcess>();
        tool->start(QStringLiteral("xdotool"), arguments);
        EXPECT_TRUE(tool->waitForStarted(kTimeoutMs));
        return tool;
    }
    // Real focus on a top-level window, as the X server gives it.
    void FocusWindow(QWidget* window)
    {
        XDoTool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), QString::number(window->winId())});
        ASSERT_TRUE(WaitFor([&] { return QApplication::activeWindow() == window; }));
    }
    void WaitFrames(int frames)
    {
        const int from = form->Session().mCurrentFrame;
        ASSERT_TRUE(WaitFor([&] { return form->Session().mCurrentFrame >= from + frames; }));
    }
};

// A click on Start in Manual mode starts one caption and leaves it open; a
// click on the greyed Apply (a subtitle file and no video) changes nothing.
TEST_F(RealInputTest, ADisabledApplyOrStartTakesNoClick)
{
    ASSERT_NO_FATAL_FAILURE(StartPlaying());
    form->Controls().optManual->click();
    ASSERT_NO_FATAL_FAILURE(PointAt(form->Controls().cmdApply));
    XDoTool({QStringLiteral("click"), QStringLiteral("1")});
    ASSERT_TRUE(WaitFor([&] { return Find(0, 0, false) != nullptr; })) << "the click did not start the caption";
    Settle(300);
    EXPECT_EQ(Find(0, 0, true), nullptr) << "the release on the disabled Start ended the caption";
    EXPECT_TRUE(form->Session().mCaptionOpen);
    EXPECT_TRUE(form->Controls().cmdNext->isEnabled());
    EXPECT_FALSE(form->Controls().cmdApply->isEnabled());
    const auto openLine = form->Captions()->line(0);
    XDoTool({QStringLiteral("click"), QStringLiteral("1")}); // on the disabled Start
    Settle(300);
    EXPECT_EQ(form->Captions()->line(0), openLine);
    EXPECT_EQ(Opened(0, 0), 1);
    EXPECT_TRUE(form->Controls().cmdNext->isEnabled());
    player->Pause();

    // A timed subtitle file without a video: Apply stays disabled.
    const QString subPath = dir.filePath(QStringLiteral("timed.sub"));
    QFile sub(subPath);
    ASSERT_TRUE(sub.open(QIODevice::WriteOnly));
    sub.write("{1}{1}25.000\r\n{100}{200}One\r\n{}{}Two\r\n");
    sub.close();
    form->CloseAll();
    ScriptedPrompter prompter;
    prompter.AnswerText(subPath);
    form->OpenTextFile();
    ASSERT_EQ(form->Captions()->line(0), QByteArrayLiteral("{100}{200}One"));
    ASSERT_FALSE(form->Controls().cmdApply->isEnabled());
    ASSERT_NO_FATAL_FAILURE(PointAt(form->Controls().cmdApply));
    XDoTool({QStringLiteral("click"), QStringLiteral("1")});
    Settle(300);
    EXPECT_EQ(form->Captions()->line(0), QByteArrayLiteral("{100}{200}One"));
    EXPECT_EQ(form->Captions()->line(1), QByteArrayLiteral("{}{}Two"));
}

// Keys the user does not mean as a stamp, pressed on the focused Apply while
// the video plays: modifiers alone, and keys pressed with Ctrl or Alt held.
TEST_F(RealInputTest, ModifierKeysAndShortcutsDoNotPressApply)
{
    ASSERT_NO_FATAL_FAILURE(StartPlaying());
    // Ctrl+S is the save command's key: its dialog is cancelled, twice.
    ScriptedPrompter prompter;
    prompter.AnswerText(QString());
    prompter.AnswerText(QString());
    struct Keys {
        const char* name;
        QStringList xdotool;
    } const refused[] = {
        {"Alt", {"key", "alt"}},
        {"Shift", {"key", "shift"}},
        {"Ctrl", {"key", "ctrl"}},
        {"AltGr", {"key", "ISO_Level3_Shift"}},
        {"Super", {"key", "super"}},
        {"Meta", {"key", "Meta_L"}},
        {"Hyper", {"key", "Hyper_L"}},
        {"Caps Lock twice", {"key", "Caps_Lock", "Caps_Lock"}},
        {"Ctrl+S", {"key", "ctrl+s"}},
        {"Alt+Space", {"key", "alt+space"}},
        {"Ctrl down, S down, Ctrl up, S up",
         {"keydown", "ctrl", "keydown", "s", "keyup", "ctrl", "keyup", "s"}},
        {"Alt down, Space down, Alt up, Space up",
         {"keydown", "alt", "keydown", "space", "keyup", "alt", "keyup", "space"}},
    };
    for (const Keys& keys : refused) {
        SCOPED_TRACE(keys.name);
        ASSERT_NO_FATAL_FAILURE(FocusApply());
        const size_t first = stamps.size();
        XDoTool(keys.xdotool);
        Settle(300);
        EXPECT_EQ(stamps.size(), first) << "the keys stamped a caption";
        EXPECT_FALSE(form->Session().mCaptionOpen);
    }
    EXPECT_EQ(prompter.Count(QStringLiteral("save")), 2);

    // A release is never lost: Space pressed alone and let go with Ctrl held
    // still ends its caption.
    ASSERT_NO_FATAL_FAILURE(FocusApply());
    const int row = form->ListIndex();
    const size_t first = stamps.size();
    XDoTool({"keydown", "space"});
    ASSERT_TRUE(WaitFor([&] { return Find(first, row, false) != nullptr; })) << "Space did not press";
    ASSERT_NO_FATAL_FAILURE(WaitFrames(5));
    XDoTool({"keydown", "ctrl", "keyup", "space", "keyup", "ctrl"});
    ASSERT_TRUE(WaitFor([&] { return Find(first, row, true) != nullptr; })) << "the release with Ctrl held was lost";
    EXPECT_EQ(Opened(first, row), 1);
    EXPECT_FALSE(form->Session().mCaptionOpen);
}

// The keys a desktop user tries first, pressed on the focused Apply while the
// video plays: each runs its menu command (its dialog cancelled), none
// stamps. Ctrl+Q comes last: it closes the window.
TEST_F(RealInputTest, TheStandardFileKeysRunTheirCommandsAndDoNotPressApply)
{
    ASSERT_NO_FATAL_FAILURE(StartPlaying());
    ScriptedPrompter prompter;
    struct Case {
        const char* keys;
        const char* kind; // the dialog the command opens
        int titleKey;
    } const cases[] = {
        {"ctrl+o", "open", 44},
        {"ctrl+shift+o", "open", 45},
        {"ctrl+s", "save", 52},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        ASSERT_NO_FATAL_FAILURE(FocusApply());
        prompter.AnswerText(QString()); // Cancel
        const int asked = prompter.asked.size();
        const size_t first = stamps.size();
        XDoTool({QStringLiteral("key"), QLatin1String(c.keys)});
        ASSERT_TRUE(WaitFor([&] { return prompter.asked.size() > asked; }, 10000)) << "the key ran no command";
        Settle(300);
        ASSERT_EQ(prompter.asked.size(), asked + 1);
        EXPECT_EQ(prompter.asked.last().kind, QLatin1String(c.kind));
        EXPECT_EQ(prompter.asked.last().title, modMain::gInterfaceText[c.titleKey]);
        EXPECT_EQ(stamps.size(), first) << "the keys stamped a caption";
        EXPECT_FALSE(form->Session().mCaptionOpen);
    }

    ASSERT_NO_FATAL_FAILURE(FocusApply());
    const size_t first = stamps.size();
    XDoTool({QStringLiteral("key"), QStringLiteral("ctrl+q")});
    EXPECT_TRUE(WaitFor([&] { return !form->isVisible(); }, 10000)) << "Ctrl+Q did not exit";
    EXPECT_EQ(stamps.size(), first) << "the keys stamped a caption";
}

// In Manual mode the letters act only without Ctrl and Alt: Ctrl+B is the
// menu's "add at the bottom" and starts nothing, Ctrl+Z does not play.
TEST_F(RealInputTest, ManualLettersWithCtrlOrAltAreNotManualKeys)
{
    ASSERT_NO_FATAL_FAILURE(OpenBothFiles());
    ScriptedPrompter prompter; // after the files: opening them answers its own dialogs
    form->Controls().optManual->click();
    form->Controls().List1->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(WaitFor([&] { return form->Controls().List1->hasFocus(); }));

    // Nothing to undo yet: Ctrl+Z is no menu command then, and still does not play.
    for (const char* keys : {"ctrl+z", "alt+z", "alt+b", "ctrl+n", "alt+m"})
        XDoTool({"key", keys});
    prompter.AnswerText(QStringLiteral("{}{}Added at the bottom"));
    XDoTool({"key", "ctrl+b"});
    ASSERT_TRUE(WaitFor([&] { return form->Captions()->count() == int(kCaptions.size()) + 1; }))
        << "Ctrl+B did not add a caption";
    Settle(300);
    EXPECT_EQ(Opened(0, 0), 0) << "a letter with Ctrl or Alt started a caption";
    EXPECT_FALSE(form->Session().mCaptionOpen);
    EXPECT_TRUE(form->Controls().cmdApply->isEnabled());
    EXPECT_NE(player->PlaybackState(), MediaPlayer::Playing) << "Ctrl+Z or Alt+Z played";
    for (int i = 0; i < int(kCaptions.size()); ++i)
        EXPECT_EQ(form->Captions()->line(i), "{}{}" + kCaptions[i]);
    EXPECT_EQ(form->Captions()->line(int(kCaptions.size())), QByteArrayLiteral("{}{}Added at the bottom"));
}

// The window busy for half a second while a held Space is let go and pressed
// again 150 ms later: the first caption ends at the release and the second
// starts at the press.
TEST_F(RealInputTest, AHeldSpaceLetGoAndPressedAgainWhileTheWindowIsBusyTimesTwoCaptions)
{
    ASSERT_NO_FATAL_FAILURE(StartPlaying());
    ASSERT_NO_FATAL_FAILURE(FocusApply());
    XDoTool({"keydown", "space"});
    ASSERT_TRUE(WaitFor([&] { return Find(0, 0, false) != nullptr; }));
    ASSERT_NO_FATAL_FAILURE(WaitFrames(15)); // past the server's repeat delay: the key repeats
    // The server was asked for detectable auto-repeat: it repeats presses only.
    EXPECT_GT(recorder->record.repeatedPresses, 0) << "the held key did not repeat";
    for (const auto& k : recorder->keyLog)
        EXPECT_TRUE(k.press) << "a held key sent a release";

    auto tool = XDoToolAsync({"keyup", "space", "sleep", "0.15", "keydown", "space"});
    QThread::msleep(500);
    ASSERT_TRUE(WaitFor([&] { return tool->state() == QProcess::NotRunning; }));
    ASSERT_TRUE(WaitFor([&] { return Find(0, 0, true) != nullptr; })) << "the release was taken for a repeat";
    ASSERT_TRUE(WaitFor([&] { return Find(0, 1, false) != nullptr; })) << "the second press started nothing";
    ASSERT_NO_FATAL_FAILURE(WaitFrames(10));
    XDoTool({"keyup", "space"});
    ASSERT_TRUE(WaitFor([&] { return Find(0, 1, true) != nullptr; }));
    EXPECT_EQ(Opened(0, 0), 1);
    EXPECT_EQ(Opened(0, 1), 1);
    EXPECT_EQ(form->ListIndex(), 2);
    EXPECT_EQ(form->Captions()->line(2), "{}{}" + kCaptions[2]);
}

// Space held past the maximum: the caption ends there and Apply keeps the
// focus; the release ends nothing, and the next press and release time the
// next caption from the frame of that press.
TEST_F(RealInputTest, ASpaceHeldPastTheMaximumLetGoAndPressedAgainTimesTheNextCaption)
{
    ASSERT_NO_FATAL_FAILURE(StartPlaying());
    form->Controls().chkTiming->setChecked(true);
    ASSERT_EQ(form->Session().mMaxFrames, kMaxFrames);
    ASSERT_NO_FATAL_FAILURE(FocusApply());
    XDoTool({"keydown", "space"});
    ASSERT_TRUE(WaitFor([&] { return Find(0, 0, false) != nullptr; })) << "Space did not press";
    ASSERT_TRUE(WaitFor([&] { return Find(0, 0, true) != nullptr; })) << "the maximum never ended the caption";
    EXPECT_GT(recorder->record.repeatedPresses, 0) << "the held key did not repeat";
    EXPECT_EQ(QApplication::focusWidget(), form->Controls().cmdApply);
    Settle(300);
    XDoTool({"keyup", "space"});
    Settle(300);
    const size_t first = stamps.size();
    EXPECT_EQ(form->Captions()->line(1), "{}{}" + kCaptions[1]) << "the release of the held key ended something";
    EXPECT_EQ(form->ListIndex(), 1);

    XDoTool({"keydown", "space"});
    ASSERT_TRUE(WaitFor([&] { return Find(first, 1, false) != nullptr; }, 3000)) << "the next press was lost";
    const Stamp opened = *Find(first, 1, false);
    ASSERT_NO_FATAL_FAILURE(WaitFrames(kMinFrames + 5));
    XDoTool({"keyup", "space"});
    ASSERT_TRUE(WaitFor([&] { return Find(first, 1, true) != nullptr; }, 3000)) << "the next release was lost";
    const Timing t0 = *Parse(form->Captions()->line(0));
    const Timing t1 = *Parse(form->Captions()->line(1));
    EXPECT_EQ(*t1.start, opened.shown) << "the second caption does not start at the second press";
    EXPECT_GT(*t1.start, *t0.end);
    EXPECT_GT(*t1.end, *t1.start);
    EXPECT_EQ(Opened(0, 0), 1);
    EXPECT_EQ(Opened(first, 1), 1);
    EXPECT_EQ(form->ListIndex(), 2);
    EXPECT_EQ(form->Captions()->line(2), "{}{}" + kCaptions[2]);
}

// A held Space whose release goes elsewhere, to another window of the program
// or to another program: the next real press on Apply still presses.
TEST_F(RealInputTest, AReleaseThatWentElsewhereDoesNotEatTheNextPress)
{
    ASSERT_NO_FATAL_FAILURE(StartPlaying());
    QLineEdit other;
    other.setWindowTitle(QStringLiteral("Another window"));
    other.move(0, 850);
    other.resize(300, 40);
    other.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&other));

    QProcess xev; // another program with a window of its own
    xev.start(QStringLiteral("xev"), {QStringLiteral("-geometry"), QStringLiteral("200x100+400+850"),
                                      QStringLiteral("-name"), QStringLiteral("cuewright-other-program")});
    ASSERT_TRUE(xev.waitForStarted(kTimeoutMs));
    QString xevWindow;
    ASSERT_TRUE(WaitFor([&] {
        QProcess search;
        search.start(QStringLiteral("xdotool"), {"search", "--name", "cuewright-other-program"});
        search.waitForFinished(kTimeoutMs);
        xevWindow = QString::fromLatin1(search.readAllStandardOutput()).split(QLatin1Char('\n')).value(0).trimmed();
        return !xevWindow.isEmpty();
    }));

    enum class Away { OtherWindow, OtherWindowWhileBusy, OtherProgram };
    struct Case {
        const char* name;
        Away away;
    } const cases[] = {
        {"released in another window of the program", Away::OtherWindow},
        {"let go on Apply and pressed in another window while the window is busy", Away::OtherWindowWhileBusy},
        {"released in another program", Away::OtherProgram},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(FocusWindow(form.get()));
        ASSERT_NO_FATAL_FAILURE(FocusApply());
        const int row = form->ListIndex();
        const size_t first = stamps.size();
        XDoTool({"keydown", "space"});
        ASSERT_TRUE(WaitFor([&] { return Find(first, row, false) != nullptr; }));
        ASSERT_NO_FATAL_FAILURE(WaitFrames(15)); // repeating now

        switch (c.away) {
        case Away::OtherWindow:
            ASSERT_NO_FATAL_FAILURE(FocusWindow(&other));
            Settle(300);
            XDoTool({"keyup", "space"});
            break;
        case Away::OtherWindowWhileBusy: {
            auto tool = XDoToolAsync({"keyup", "space", "windowfocus", "--sync", QString::number(other.winId()),
                                      "keydown", "space"});
            QThread::msleep(500);
            ASSERT_TRUE(WaitFor([&] { return tool->state() == QProcess::NotRunning; }));
            ASSERT_TRUE(WaitFor([&] { return QApplication::activeWindow() == &other; }));
            EXPECT_TRUE(WaitFor([&] { return Find(first, row, true) != nullptr; }))
                << "the release on Apply was taken for a repeat";
            Settle(300);
            XDoTool({"keyup", "space"});
            break;
        }
        case Away::OtherProgram:
            XDoTool({"windowfocus", "--sync", xevWindow});
            ASSERT_TRUE(WaitFor([&] { return QApplication::activeWindow() == nullptr; }));
            Settle(300);
            XDoTool({"keyup", "space"});
            break;
        }
        Settle(200);

        ASSERT_NO_FATAL_FAILURE(FocusWindow(form.get()));
        ASSERT_NO_FATAL_FAILURE(FocusApply());
        const int nextRow = form->ListIndex();
        const size_t before = stamps.size();
        XDoTool({"keydown", "space"});
        EXPECT_TRUE(WaitFor([&] { return Find(before, nextRow, false) != nullptr; }, 3000))
            << "the next real press on Apply did not press";
        ASSERT_NO_FATAL_FAILURE(WaitFrames(5));
        XDoTool({"keyup", "space"});
        EXPECT_TRUE(WaitFor([&] { return Find(before, nextRow, true) != nullptr; }, 3000));
        EXPECT_FALSE(form->Session().mCaptionOpen);
    }
    xev.kill();
    xev.waitForFinished(kTimeoutMs);
}

// The keyboard layout of the private X server, put back when the test ends.
class Layout {
public:
    explicit Layout(const char* layout) { mOk = Set(layout); }
    ~Layout() { Set("us"); }
    bool ok() const { return mOk; }

private:
    static bool Set(const char* layout)
    {
        QProcess tool;
        tool.start(QStringLiteral("setxkbmap"), {QLatin1String(layout)});
        return tool.waitForFinished(60000) && tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0;
    }
    bool mOk = false;
};

// On a Russian layout the keys at the places of B, N, M and X give Cyrillic
// letters; the Manual keys act by their place and still start, go on, end
// and pause.
TEST_F(RealInputTest, ManualKeysActByTheirPlaceOnARussianLayout)
{
    if (XvfbServer::FindProgram("setxkbmap").empty())
        GTEST_SKIP() << "setxkbmap is not installed (Debian package x11-xkb-utils)";
    ASSERT_NO_FATAL_FAILURE(StartPlaying());
    const Layout russian("ru");
    ASSERT_TRUE(russian.ok());
    // Qt learns the new keymap from the server; the key at B's place now types и.
    form->Controls().List1->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(WaitFor([&] { return form->Controls().List1->hasFocus(); }));
    form->Controls().optManual->click();
    form->Controls().List1->setFocus(Qt::OtherFocusReason);
    Settle(300);

    XDoTool({"key", "Cyrillic_i"}); // B
    ASSERT_TRUE(WaitFor([&] { return Find(0, 0, false) != nullptr; }, 3000)) << "the key at B's place did not start";
    ASSERT_NO_FATAL_FAILURE(WaitFrames(10));
    XDoTool({"key", "Cyrillic_te"}); // N
    ASSERT_TRUE(WaitFor([&] { return Find(0, 1, false) != nullptr; }, 3000)) << "the key at N's place did not go on";
    ASSERT_NO_FATAL_FAILURE(WaitFrames(10));
    XDoTool({"key", "Cyrillic_softsign"}); // M
    ASSERT_TRUE(WaitFor([&] { return Find(0, 1, true) != nullptr; }, 3000)) << "the key at M's place did not end";
    XDoTool({"key", "Cyrillic_che"}); // X
    EXPECT_TRUE(WaitFor([&] { return player->PlaybackState() != MediaPlayer::Playing; }, 3000))
        << "the key at X's place did not pause";
    EXPECT_TRUE(Find(0, 0, true) != nullptr);
    EXPECT_EQ(Opened(0, 0), 1);
    EXPECT_EQ(Opened(0, 1), 1);
    EXPECT_EQ(form->ListIndex(), 2);
}

} // namespace
