// The keyboard in the real window, on the real X server: where the focus goes
// as the stamping buttons are disabled under it, which keys the number boxes
// let through, and the menu's shortcuts while a box has the focus.
#include "support/RealWindow.h"

#include "captions/CaptionListModel.h"
#include "i18n/OwnTexts.h"
#include "i18n/StringTable.h"
#include "support/ModalAnswer.h"
#include "support/ScriptedPrompter.h"
#include "player/MpvPlayer.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

#include <memory>
#include <vector>

namespace {

class RealKeyboardTest : public RealWindowTest {
protected:
    void Key(const char* keys) { XDoTool({QStringLiteral("key"), QLatin1String(keys)}); }
    void Type(const char* text) { XDoTool({QStringLiteral("type"), QLatin1String(text)}); }
    void FocusOn(QWidget* widget)
    {
        widget->setFocus(Qt::OtherFocusReason);
        ASSERT_TRUE(WaitFor([&] { return widget->hasFocus(); }));
    }
    void PlayFrom(int frames)
    {
        player->Play();
        ASSERT_TRUE(WaitFor([&] { return player->PlaybackState() == MediaPlayer::Playing && form->Session().mCurrentFrame >= frames; }));
    }
    void WaitFrames(int frames)
    {
        const int from = form->Session().mCurrentFrame;
        ASSERT_TRUE(WaitFor([&] { return form->Session().mCurrentFrame >= from + frames; }));
    }
    static std::string Name(const QWidget* w) { return w ? w->objectName().toStdString() : "nothing"; }
};

// Space on whichever stamping button has the focus, in Manual mode with the
// limit on: every time the focused button is disabled (by the press, by the
// limit completing a held-back Next, by End), the focus lands on the button
// that works next, so the next Space stamps again and never switches the mode.
TEST_F(RealKeyboardTest, SpaceOnTheManualButtonsKeepsStampingWhileTheyAreDisabledUnderIt)
{
    ASSERT_NO_FATAL_FAILURE(OpenBothFiles());
    ASSERT_TRUE(form->Controls().chkTiming->isChecked());
    form->Controls().txtMin->setText(QStringLiteral("2000")); // 50 frames: room to press Next before the minimum
    form->CalculateFrames(kFps);
    ASSERT_EQ(form->Session().mMinFrames, 50);
    form->Controls().chkImmediate->setChecked(false);
    form->Controls().optManual->click();
    ASSERT_TRUE(form->Session().mManualMode);
    ASSERT_NO_FATAL_FAILURE(FocusOn(form->Controls().cmdApply));
    ASSERT_NO_FATAL_FAILURE(PlayFrom(10));

    ASSERT_NO_FATAL_FAILURE(Key("space")); // Start
    ASSERT_TRUE(WaitFor([&] { return Find(0, 0, false) != nullptr; })) << "Space on Start stamped nothing";
    EXPECT_EQ(QApplication::focusWidget(), form->Controls().cmdNext) << Name(QApplication::focusWidget());

    ASSERT_NO_FATAL_FAILURE(WaitFrames(5));
    ASSERT_NO_FATAL_FAILURE(Key("space")); // Next, before the minimum: held back, the start stamped again
    ASSERT_TRUE(WaitFor([&] { return Opened(0, 0) == 2; })) << "Space on Next did not press it";
    ASSERT_TRUE(form->Session().mReleasePending) << "Next came after the minimum";
    ASSERT_TRUE(WaitFor([&] { return Find(0, 0, true) != nullptr; })) << "the limit never completed the release";
    EXPECT_FALSE(form->Controls().cmdNext->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), form->Controls().cmdApply) << Name(QApplication::focusWidget());

    size_t from = stamps.size();
    ASSERT_NO_FATAL_FAILURE(Key("space")); // Start, on the next caption
    ASSERT_TRUE(WaitFor([&] { return Find(from, 1, false) != nullptr || !form->Controls().optManual->isChecked(); }));
    ASSERT_TRUE(form->Controls().optManual->isChecked()) << "Space switched the mode";
    EXPECT_EQ(QApplication::focusWidget(), form->Controls().cmdNext) << Name(QApplication::focusWidget());

    ASSERT_NO_FATAL_FAILURE(WaitFrames(form->Session().mMinFrames + 2));
    ASSERT_NO_FATAL_FAILURE(Key("Tab"));
    ASSERT_TRUE(WaitFor([&] { return form->Controls().cmdEnd->hasFocus(); })) << Name(QApplication::focusWidget());
    ASSERT_NO_FATAL_FAILURE(Key("space")); // End
    ASSERT_TRUE(WaitFor([&] { return Find(from, 1, true) != nullptr; })) << "Space on End did not end caption 2";
    EXPECT_EQ(QApplication::focusWidget(), form->Controls().cmdApply) << Name(QApplication::focusWidget());

    // The maximum gives the focus back to Start, so the next Space starts the next caption.
    from = stamps.size();
    ASSERT_NO_FATAL_FAILURE(Key("space")); // Start, caption 3
    ASSERT_TRUE(WaitFor([&] { return Find(from, 2, false) != nullptr; }));
    ASSERT_TRUE(WaitFor([&] { return Find(from, 2, true) != nullptr; })) << "the maximum never ended caption 3";
    EXPECT_EQ(QApplication::focusWidget(), form->Controls().cmdApply) << Name(QApplication::focusWidget());
    player->Pause();
    EXPECT_TRUE(form->Session().mManualMode);
}

// Editing the number boxes with real keys: X11 gives Tab the text "\t" and
// Delete "\x7f", yet both must act, while typed letters, signs and points
// stay out. Leaving a box by Tab or Shift+Tab validates it.
TEST_F(RealKeyboardTest, TheNumberBoxesTakeDigitsAndTheEditingKeysAndTabLeavesThem)
{
    ASSERT_NO_FATAL_FAILURE(OpenBothFiles());
    ASSERT_TRUE(form->Controls().txtMin->isEnabled());
    ASSERT_EQ(form->Controls().txtMin->text(), QStringLiteral("800"));
    ASSERT_EQ(form->Controls().txtMax->text(), QStringLiteral("3000"));
    ASSERT_EQ(form->Controls().txtFrame->text(), QStringLiteral("0"));

    struct Input {
        bool typed; // typed text, or else key names
        const char* what;
    };
    struct Case {
        const char* name;
        QLineEdit* box;
        std::vector<Input> input; // from the cursor at the end of the box's text
        const char* edited;       // the box's text before leaving it
        int jumpTo;               // the frame Enter moves to, -1 for no Enter
        const char* leave;
        QWidget* next;
        const char* validated; // the box's text after leaving it
    } cases[] = {
        {"minimum", form->Controls().txtMin,
         {{false, "Home"}, {false, "Delete"}, {false, "Delete"}, {true, "1x-."}, {false, "End"}, {true, "0"}}, "100", -1,
         "Tab", form->Controls().txtMax, "250"},
        {"maximum", form->Controls().txtMax,
         {{false, "Home"}, {false, "Delete"}, {true, "2a"}, {false, "End"}, {false, "Left"}, {false, "BackSpace"}}, "200",
         -1, "shift+Tab", form->Controls().txtMin, "350"},
        {"frame", form->Controls().txtFrame, {{true, "1x2"}, {false, "Home"}, {false, "Delete"}, {true, "+"}}, "12", 12, "Tab",
         form->Controls().cmdApply, "12"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(FocusOn(c.box));
        for (const Input& i : c.input)
            ASSERT_NO_FATAL_FAILURE(i.typed ? Type(i.what) : Key(i.what));
        EXPECT_TRUE(WaitFor([&] { return c.box->text() == QLatin1String(c.edited); }, 5000))
            << c.box->text().toStdString();
        if (c.jumpTo >= 0) {
            ASSERT_NO_FATAL_FAILURE(Key("Return"));
            EXPECT_TRUE(WaitFor([&] { return form->Session().mCurrentFrame == c.jumpTo; })) << form->Session().mCurrentFrame;
        }
        ASSERT_NO_FATAL_FAILURE(Key(c.leave));
        EXPECT_TRUE(WaitFor([&] { return c.next->hasFocus(); }, 5000)) << Name(QApplication::focusWidget());
        EXPECT_EQ(c.box->text(), QLatin1String(c.validated));
    }
    // The corrections on leaving went into the limits.
    EXPECT_EQ(form->Session().mMinFrames, 6);
    EXPECT_EQ(form->Session().mMaxFrames, 8);
}

// Ctrl+A is "Below selected caption" wherever the focus is in the window,
// even in a number box, whose line edit would claim the key as "select all".
TEST_F(RealKeyboardTest, CtrlAInANumberBoxAddsACaptionBelowTheSelectedOne)
{
    ASSERT_NO_FATAL_FAILURE(OpenBothFiles());
    ScriptedPrompter prompter;
    int added = 0;
    for (QLineEdit* box : {form->Controls().txtMin, form->Controls().txtMax, form->Controls().txtFrame}) {
        SCOPED_TRACE(box->objectName().toStdString());
        const QString before = box->text();
        const int selected = form->ListIndex();
        ASSERT_GE(selected, 0);
        const QByteArray line = "{}{}Added from " + box->objectName().toLatin1();
        prompter.AnswerText(QString::fromLatin1(line));
        ASSERT_NO_FATAL_FAILURE(FocusOn(box));
        ASSERT_NO_FATAL_FAILURE(Key("ctrl+a"));
        ASSERT_TRUE(WaitFor([&] { return prompter.Count(QStringLiteral("input")) == added + 1; }, 5000))
            << "Ctrl+A did not ask for the new caption";
        ++added;
        EXPECT_EQ(prompter.asked.last().title, modMain::gInterfaceText[54]);
        EXPECT_EQ(form->Captions()->count(), int(kCaptions.size()) + added);
        EXPECT_EQ(form->Captions()->line(selected + 1), line);
        EXPECT_EQ(box->text(), before);
        EXPECT_TRUE(box->hasFocus());
    }
}

// Once a text file and a video are both open, in either order, the keyboard
// is on Apply: the first Space held while the video plays times the selected
// caption, with no click or Tab on Apply first. The first time in a run the
// status line says how to time; a later opening does not say it again.
TEST_F(RealKeyboardTest, OnceBothFilesAreOpenTheFirstSpaceTimes)
{
    const QString hint = QStringLiteral("; ") + i18n::OwnText(i18n::OwnKey::TimingHint);
    const struct {
        const char* name;
        bool videoFirst;
        bool told;
    } cases[] = {{"the text, then the video", false, true}, {"after Close all, the video, then the text", true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.videoFirst) {
            ScriptedPrompter prompter;
            prompter.AnswerButton(QMessageBox::Discard); // the last case's stamp
            form->CloseAll();
            ASSERT_EQ(form->Captions()->count(), 0);
            prompter.AnswerText(videoPath);
            form->OpenVideoFile();
            prompter.AnswerText(textPath);
            form->OpenTextFile();
            ASSERT_EQ(prompter.Count(QStringLiteral("message")), 1); // only the question of Close all
        } else {
            ASSERT_NO_FATAL_FAILURE(OpenBothFiles());
        }
        EXPECT_EQ(QApplication::focusWidget(), form->Controls().cmdApply) << Name(QApplication::focusWidget());
        EXPECT_EQ(form->Controls().lblTextFile->text().endsWith(hint), c.told) << form->Controls().lblTextFile->text().toStdString();
        ASSERT_EQ(form->ListIndex(), 0);

        const size_t from = stamps.size();
        ASSERT_NO_FATAL_FAILURE(PlayFrom(10));
        ASSERT_NO_FATAL_FAILURE(Press(Input::Key));
        ASSERT_NO_FATAL_FAILURE(WaitFrames(kMinFrames + 5));
        ASSERT_NO_FATAL_FAILURE(Release(Input::Key));
        EXPECT_TRUE(WaitFor([&] { return Find(from, 0, true) != nullptr; }, 5000)) << "the first Space timed nothing";
        player->Pause();
    }
}

// File > Open text file or Open video file, the file chosen in the real
// dialog and Return pressed there with the pointer outside the program's
// windows, so that the key's release goes to none of them: the next Return
// in the frame box, a moment later, is a press of its own and jumps.
TEST_F(RealKeyboardTest, TheFirstEnterInTheFrameBoxJumpsAfterAFileDialogClosedOnReturn)
{
    ASSERT_NO_FATAL_FAILURE(OpenBothFiles());
    const struct {
        const char* name;
        QAction* command;
        QString file;
        const char* frame;
    } cases[] = {
        {"Open text file", form->Controls().mnuOpenText, textPath, "100"},
        {"Open video file", form->Controls().mnuOpenVideo, videoPath, "200"},
    };
    const QRect screen = form->screen()->geometry();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<QProcess> keys;
        ModalAnswer<QFileDialog> answer([&](QFileDialog& dialog) {
            dialog.selectFile(c.file);
            keys = std::make_unique<QProcess>();
            keys->start(QStringLiteral("xdotool"),
                        {"mousemove", QString::number(screen.right() - 5), QString::number(screen.bottom() - 5),
                         "sleep", "0.2", "keydown", "Return", "sleep", "0.15", "keyup", "Return"});
        });
        ASSERT_FALSE(form->geometry().contains(screen.bottomRight() - QPoint(5, 5)));
        c.command->trigger(); // returns once Return has closed the dialog
        ASSERT_EQ(answer.Shown(), 1);
        ASSERT_TRUE(keys && keys->waitForFinished(kTimeoutMs));
        ASSERT_EQ(form->Captions()->count(), int(kCaptions.size()));
        ASSERT_EQ(player->MediaFile(), videoPath);

        Settle(1500); // a person takes a moment to get to the frame box
        ASSERT_NO_FATAL_FAILURE(PointAt(form->Controls().txtFrame));
        XDoTool({QStringLiteral("click"), QStringLiteral("1")});
        ASSERT_TRUE(WaitFor([&] { return form->Controls().txtFrame->hasFocus(); }, 5000))
            << Name(QApplication::focusWidget());
        ASSERT_NO_FATAL_FAILURE(Key("End"));
        for (int i = 0; i < 6; ++i)
            ASSERT_NO_FATAL_FAILURE(Key("BackSpace"));
        ASSERT_NO_FATAL_FAILURE(Type(c.frame));
        ASSERT_TRUE(WaitFor([&] { return form->Controls().txtFrame->text() == QLatin1String(c.frame); }, 5000));
        ASSERT_NO_FATAL_FAILURE(Key("Return"));
        EXPECT_TRUE(WaitFor([&] { return form->Session().mCurrentFrame == QByteArray(c.frame).toInt(); }, 5000))
            << "the first Enter did not jump: the video shows frame " << form->Session().mCurrentFrame;
    }
}

} // namespace
