// The window's commands with the real player and real X11 input: opening the
// files in either order and a video the player refuses, the player's seek bar
// under a real click and drag, a double click on a caption, the Delete key and
// the menu shortcuts pressed as keys. The dialogs are answered by a script.
#include "support/RealWindow.h"

#include "captions/CaptionListModel.h"
#include "i18n/OwnTexts.h"
#include "i18n/StringTable.h"
#include "support/ScriptedPrompter.h"
#include "support/TestVideo.h"
#include "player/MpvPlayer.h"
#include "player/TransportBar.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCursor>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QToolTip>
#include <QGuiApplication>
#include <QScreen>

#include <cmath>

namespace {

const QString& T(int key) { return modMain::gInterfaceText[key]; }

class RealWindowCommandsTest : public RealWindowTest {
protected:
    // Every control that the working state enables.
    void ExpectWorkingControls()
    {
        for (QWidget* w : std::initializer_list<QWidget*>{form->Controls().List1, form->Controls().optPress, form->Controls().optManual, form->Controls().cmdApply,
                                                          form->Controls().chkTiming, form->Controls().txtMin, form->Controls().txtMax,
                                                          form->Controls().chkImmediate, form->Controls().txtFrame})
            EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
        for (QAction* a : {form->Controls().mnuSave, form->Controls().mnuClose, form->Controls().mnuEdit, form->Controls().mnuRemove, form->Controls().mnuReset})
            EXPECT_TRUE(a->isEnabled()) << a->objectName().toStdString();
        EXPECT_TRUE(form->Controls().chkTiming->isChecked());
    }

    // Gives the caption list the keyboard focus with row `row` selected.
    void FocusList(int row)
    {
        form->SetListIndex(row);
        form->Controls().List1->setFocus(Qt::OtherFocusReason);
        ASSERT_TRUE(WaitFor([&] { return form->Controls().List1->hasFocus(); }));
    }

    // The point on screen over the caption in `row`.
    QPoint RowOnScreen(int row) const
    {
        // In whichever view is shown: the table from the first start, the lines once chosen.
        QAbstractItemView* view = form->CaptionView();
        const QRect r = view->visualRect(view->model()->index(row, 0));
        return view->viewport()->mapToGlobal(r.center());
    }

    void MoveTo(QPoint global)
    {
        XDoTool({QStringLiteral("mousemove"), QString::number(global.x()), QString::number(global.y())});
    }

    // The point on screen where the seek bar's handle centre stands at `fraction` of the bar.
    QPoint SeekBarAt(double fraction) const
    {
        QSlider* bar = player->transportBar()->seekBar();
        QStyleOptionSlider option;
        option.initFrom(bar);
        option.orientation = Qt::Horizontal;
        option.minimum = bar->minimum();
        option.maximum = bar->maximum();
        option.sliderPosition = bar->sliderPosition();
        option.sliderValue = bar->value();
        const QRect groove = bar->style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, bar);
        const QRect handle = bar->style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, bar);
        const int x = groove.x() + handle.width() / 2 + qRound(fraction * (groove.width() - handle.width()));
        return bar->mapToGlobal(QPoint(x, bar->height() / 2));
    }

    int Shown() const { return TestVideo::FrameNumberIn(player->CurrentImage()); }
};

TEST_F(RealWindowCommandsTest, AVideoThePlayerRefusesIsReportedAndNoVideoIsNamed)
{
    QString error;
    const QString refused = TestVideo::TextFileNamedAvi(&error);
    ASSERT_FALSE(refused.isEmpty()) << error.toStdString();
    ScriptedPrompter prompter;

    // A video first, then one the player refuses: no video is open any more.
    prompter.AnswerText(videoPath);
    form->OpenVideoFile();
    ASSERT_EQ(player->MediaFile(), videoPath);
    EXPECT_EQ(form->Controls().lblVideoFile->text(), T(49) + QLatin1Char(' ') + videoPath + QStringLiteral(" (25.000 FPS)"));
    prompter.AnswerText(refused);
    form->OpenVideoFile();
    ASSERT_EQ(prompter.Count(QStringLiteral("message")), 1);
    EXPECT_TRUE(prompter.asked.last().text.startsWith(T(50)));
    EXPECT_EQ(prompter.asked.last().icon, QMessageBox::Warning);
    EXPECT_TRUE(player->MediaFile().isEmpty());
    EXPECT_EQ(form->Controls().lblVideoFile->text(), T(25));
    EXPECT_EQ(form->Controls().lblTextFile->text(), T(24));
    EXPECT_TRUE(form->Controls().mnuClose->isEnabled());

    // With captions loaded, the refused video still leaves them workable.
    prompter.AnswerText(textPath);
    form->OpenTextFile();
    EXPECT_EQ(form->Controls().lblVideoFile->text(), T(25));
    prompter.AnswerText(refused);
    form->OpenVideoFile();
    EXPECT_EQ(prompter.Count(QStringLiteral("message")), 2);
    EXPECT_EQ(form->Controls().lblVideoFile->text(), T(25));
    EXPECT_FALSE(form->Controls().lblVideoFile->text().contains(QStringLiteral(".avi")));
    EXPECT_EQ(form->Controls().lblTextFile->text(), T(48) + QLatin1Char(' ') + textPath + QStringLiteral(" (windows-1252)"));
    ExpectWorkingControls();
}

TEST_F(RealWindowCommandsTest, ATextFileOpenedAfterTheVideoEnablesTheWorkingControls)
{
    ScriptedPrompter prompter;
    prompter.AnswerText(videoPath);
    form->OpenVideoFile();
    EXPECT_EQ(form->Controls().lblTextFile->text(), T(24));
    EXPECT_FALSE(form->Controls().List1->isEnabled());
    prompter.AnswerText(textPath);
    form->OpenTextFile();
    EXPECT_EQ(prompter.Count(QStringLiteral("message")), 0);
    ExpectWorkingControls();
    EXPECT_EQ(form->Controls().lblTextFile->text(), T(48) + QLatin1Char(' ') + textPath + QStringLiteral(" (windows-1252); ")
                                                        + i18n::OwnText(i18n::OwnKey::TimingHint));
    EXPECT_EQ(form->Controls().lblVideoFile->text(), T(49) + QLatin1Char(' ') + videoPath + QStringLiteral(" (25.000 FPS)"));
    EXPECT_EQ(form->ListIndex(), 0);
}

TEST_F(RealWindowCommandsTest, AtTheSmallestSizeNothingIsCutOff)
{
    ASSERT_NO_FATAL_FAILURE(OpenBothFiles());
    player->SetFramePosition(749);
    ASSERT_TRUE(WaitFor([&] { return Shown() == 749; }));
    form->resize(400, 300);
    Settle(200);
    EXPECT_GE(form->width(), 10140 / 15);
    QWidget* client = form->centralWidget();
    QLabel* position = player->transportBar()->positionLabel();
    for (QWidget* w : std::initializer_list<QWidget*>{form->Controls().cmdEnd, form->Controls().fraMode, form->Controls().optPreview, position,
                                                      player->transportBar()->seekBar()}) {
        const QRect inClient(w->mapTo(client, QPoint(0, 0)), w->size());
        EXPECT_TRUE(client->rect().contains(inClient)) << w->objectName().toStdString() << " is cut off";
    }
    EXPECT_EQ(position->text(), QStringLiteral("749 / 1499"));
    EXPECT_GE(position->contentsRect().width(), position->fontMetrics().horizontalAdvance(position->text()))
        << "the frame counter is cut off";
}

// The status lines grow with the window up to the status icon; a text that
// is still too long for its line shows whole in a tooltip under the pointer.
// Counts the tooltip events a widget is sent.
class ToolTipEvents : public QObject {
public:
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        count += event->type() == QEvent::ToolTip;
        return false;
    }
};

TEST_F(RealWindowCommandsTest, TheStatusLinesTakeTheWindowsWidthAndShowACutTextWhole)
{
    ASSERT_NO_FATAL_FAILURE(OpenBothFiles());
    QLabel* text = form->Controls().lblTextFile;
    QLabel* video = form->Controls().lblVideoFile;
    const auto fits = [](const QLabel* line) {
        return line->fontMetrics().horizontalAdvance(line->text()) <= line->contentsRect().width();
    };
    // Hovers over `line` and says whether its whole text shows as a tooltip.
    // The last hover's tooltip is gone first: a hidden tooltip lingers for a
    // moment and would be read as this one. The answer is read once the
    // hover's tooltip event has reached the line, not after a guessed delay.
    ToolTipEvents hovers;
    const auto tooltipShowsWhole = [&](QLabel* line) {
        XDoTool({QStringLiteral("mousemove"), QStringLiteral("0"), QStringLiteral("0")});
        EXPECT_TRUE(WaitFor([] { return QCursor::pos() == QPoint(0, 0); })) << "the pointer did not leave";
        QToolTip::hideText();
        EXPECT_TRUE(WaitFor([] { return !QToolTip::isVisible(); })) << "the last tooltip stayed";
        line->installEventFilter(&hovers);
        const int before = hovers.count;
        const QPoint at = line->mapToGlobal(QPoint(line->width() / 2, line->height() / 2));
        XDoTool({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y())});
        EXPECT_TRUE(WaitFor([&] { return hovers.count > before; })) << "the hover never asked for a tooltip";
        line->removeEventFilter(&hovers);
        const auto wholeText = [&] { return QToolTip::isVisible() && QToolTip::text() == line->text(); };
        return WaitFor(wholeText, 2000) && wholeText();
    };

    // The window a little wider than its design; a name too long for that, not for a wide window.
    form->resize(form->minimumWidth() + 100, form->height());
    ASSERT_TRUE(WaitFor([&] { return form->width() == form->minimumWidth() + 100; }));
    Settle(200);
    const QString longer = dir.filePath(QString(60, u'l') + QStringLiteral(".txt"));
    QFile::copy(textPath, longer);
    ASSERT_TRUE(form->OpenTextFilePath(longer));
    ASSERT_TRUE(text->text().contains(longer));
    const int narrow = form->width();
    const int narrowLine = text->width();
    EXPECT_FALSE(fits(text)) << "the name is not long enough to need the room";
    EXPECT_TRUE(tooltipShowsWhole(text)) << "the cut text shows no tooltip";

    const int wide = QGuiApplication::primaryScreen()->availableGeometry().width();
    ASSERT_GT(wide, narrow + 200);
    form->resize(wide, form->height());
    ASSERT_TRUE(WaitFor([&] { return form->width() == wide; }));
    Settle(200);
    for (QLabel* line : {text, video}) {
        SCOPED_TRACE(line->objectName().toStdString());
        EXPECT_EQ(line->width() - narrowLine, wide - narrow) << "the status line did not grow with the window";
        // It stops short of the icon, inside the frame.
        const QRect icon(form->Controls().imgIco->mapTo(form.get(), QPoint()), form->Controls().imgIco->size());
        EXPECT_LT(line->mapTo(form.get(), QPoint(line->width(), 0)).x(), icon.left());
    }
    EXPECT_TRUE(fits(text));
    EXPECT_FALSE(tooltipShowsWhole(text)) << "a text that fits needs no tooltip";

    // Still too long even there.
    const QString longest = dir.filePath(QString(200, u'w') + QStringLiteral(".txt"));
    QFile::copy(textPath, longest);
    ASSERT_TRUE(form->OpenTextFilePath(longest));
    EXPECT_FALSE(fits(text));
    EXPECT_TRUE(tooltipShowsWhole(text)) << "the cut text shows no tooltip";
}

TEST_F(RealWindowCommandsTest, AClickOnTheSeekBarJumpsThereAndDraggingStillWorks)
{
    ASSERT_NO_FATAL_FAILURE(OpenBothFiles());
    QSlider* bar = player->transportBar()->seekBar();
    ASSERT_TRUE(bar->isEnabled());
    const int last = bar->maximum();
    ASSERT_GE(last, 1000);

    // A click at three quarters of the bar goes there, not one page on.
    ASSERT_NO_FATAL_FAILURE(MoveTo(SeekBarAt(0.75)));
    XDoTool({QStringLiteral("click"), QStringLiteral("1")});
    const int target = qRound(0.75 * last);
    const int near = last / 50; // within 2% of the video
    EXPECT_TRUE(WaitFor([&] { return std::abs(Shown() - target) <= near && !player->SeekPending(); }, 10000))
        << "frame shown " << Shown() << ", wanted about " << target;
    EXPECT_LE(std::abs(form->Session().mCurrentFrame - target), near) << form->Session().mCurrentFrame;

    // Pressing on the handle and dragging it to a quarter moves the video there.
    ASSERT_NO_FATAL_FAILURE(MoveTo(SeekBarAt(double(bar->value()) / last)));
    XDoTool({QStringLiteral("mousedown"), QStringLiteral("1")});
    const QPoint from = SeekBarAt(0.75), to = SeekBarAt(0.25);
    for (int step = 1; step <= 5; ++step)
        ASSERT_NO_FATAL_FAILURE(MoveTo(from + (to - from) * step / 5));
    XDoTool({QStringLiteral("mouseup"), QStringLiteral("1")});
    const int dragged = qRound(0.25 * last);
    EXPECT_TRUE(WaitFor([&] { return std::abs(Shown() - dragged) <= near && !player->SeekPending(); }, 10000))
        << "frame shown " << Shown() << ", wanted about " << dragged;
}

// Double click on a caption, for each response of the Settings menu.
TEST_F(RealWindowCommandsTest, ADoubleClickOnACaptionEditsItOrJumpsToItsStart)
{
    ASSERT_NO_FATAL_FAILURE(OpenBothFiles());
    form->Captions()->setLines({"{}{}First", "{600}{650}Second", "{900}{}Third", "{}{}Fourth"});
    ScriptedPrompter prompter;
    struct Case {
        const char* name;
        QAction* response;
        int row;
        int jumpTo; // -1: the edit box opens instead
    } cases[] = {
        {"edit", form->Controls().mnuWillEdit, 1, -1},
        {"jump to a closed caption", form->Controls().mnuWillJump, 1, 600},
        {"jump to an open caption", form->Controls().mnuWillJump, 2, 900},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.response->trigger();
        const int inputsBefore = prompter.Count(QStringLiteral("input"));
        if (c.jumpTo < 0)
            prompter.AnswerText(QStringLiteral("{600}{660}Second, edited"));
        ASSERT_NO_FATAL_FAILURE(MoveTo(RowOnScreen(c.row)));
        XDoTool({QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("2"), QStringLiteral("--delay"),
                 QStringLiteral("80"), QStringLiteral("1")});
        if (c.jumpTo < 0) {
            ASSERT_TRUE(WaitFor([&] { return prompter.Count(QStringLiteral("input")) > inputsBefore; }, 10000))
                << "no edit box";
            EXPECT_EQ(prompter.asked.last().title, T(57));
            EXPECT_EQ(prompter.asked.last().preset, QStringLiteral("{600}{650}Second"));
            EXPECT_EQ(form->Captions()->line(c.row), QByteArray("{600}{660}Second, edited"));
            form->Captions()->replaceLine(c.row, "{600}{650}Second");
        } else {
            EXPECT_TRUE(WaitFor([&] { return Shown() == c.jumpTo && !player->SeekPending(); }, 10000))
                << "frame shown " << Shown();
            EXPECT_EQ(prompter.Count(QStringLiteral("input")), inputsBefore);
        }
        EXPECT_EQ(form->ListIndex(), c.row);
        Settle(100);
        EXPECT_EQ(prompter.Count(QStringLiteral("input")), inputsBefore + (c.jumpTo < 0 ? 1 : 0)) << "asked twice";
    }
}

TEST_F(RealWindowCommandsTest, TheDeleteKeyOnTheListAsksAndRemovesOnlyOnOk)
{
    ASSERT_NO_FATAL_FAILURE(OpenBothFiles());
    ScriptedPrompter prompter;
    ASSERT_NO_FATAL_FAILURE(FocusList(2));
    const QByteArray third = form->Captions()->line(2);

    prompter.AnswerButton(QMessageBox::Cancel);
    XDoTool({QStringLiteral("key"), QStringLiteral("Delete")});
    ASSERT_TRUE(WaitFor([&] { return prompter.Count(QStringLiteral("message")) == 1; }, 10000));
    EXPECT_EQ(prompter.asked.last().text, T(60) + QStringLiteral("\r\n\r\n") + QString::fromLatin1(third));
    EXPECT_EQ(prompter.asked.last().buttons, QMessageBox::Ok | QMessageBox::Cancel);
    EXPECT_EQ(form->Captions()->count(), int(kCaptions.size()));
    EXPECT_EQ(form->Captions()->line(2), third);

    prompter.AnswerButton(QMessageBox::Ok);
    XDoTool({QStringLiteral("key"), QStringLiteral("Delete")});
    ASSERT_TRUE(WaitFor([&] { return prompter.Count(QStringLiteral("message")) == 2; }, 10000));
    ASSERT_TRUE(WaitFor([&] { return form->Captions()->count() == int(kCaptions.size()) - 1; }));
    EXPECT_NE(form->Captions()->line(2), third);
    EXPECT_EQ(form->ListIndex(), 2);
    Settle(100);
    EXPECT_EQ(prompter.Count(QStringLiteral("message")), 2) << "one key press asked twice";
}

// Each menu shortcut pressed on the X server while the list has the focus
// opens its dialog once and does its command.
TEST_F(RealWindowCommandsTest, MenuShortcutsPressedAsKeysRunTheirCommands)
{
    ASSERT_NO_FATAL_FAILURE(OpenBothFiles());
    ScriptedPrompter prompter;
    const QList<QByteArray> start{"{10}{20}Zero", "{30}{40}One", "{}{}Two", "{50}{}Three"};
    struct Case {
        const char* keys;
        const char* kind;
        int titleKey;        // -1: a message box, titled with the product name
        int textKey;         // the message's first text, for a message box
        const char* answer;  // typed text for an input box
        QMessageBox::StandardButton button;
        QList<QByteArray> expected;
        int selected;
    } cases[] = {
        // An added caption is selected, for the next press to time it.
        {"ctrl+a", "input", 54, -1, "Below", {}, {"{10}{20}Zero", "{30}{40}One", "{}{}Two", "{}{}Below", "{50}{}Three"}, 3},
        {"ctrl+b", "input", 54, -1, "Bottom", {}, {"{10}{20}Zero", "{30}{40}One", "{}{}Two", "{50}{}Three", "{}{}Bottom"}, 4},
        {"ctrl+e", "input", 57, -1, "{5}{9}Edited", {}, {"{10}{20}Zero", "{30}{40}One", "{5}{9}Edited", "{50}{}Three"}, 2},
        {"ctrl+r", "message", -1, 60, nullptr, QMessageBox::Ok, {"{10}{20}Zero", "{30}{40}One", "{50}{}Three"}, 2},
        {"ctrl+u", "message", -1, 51, nullptr, QMessageBox::Yes, {"{}{}Zero", "{}{}One", "{}{}Two", "{}{}Three"}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        form->Captions()->setLines(start);
        ASSERT_NO_FATAL_FAILURE(FocusList(2));
        if (c.answer)
            prompter.AnswerText(QLatin1String(c.answer));
        else
            prompter.AnswerButton(c.button);
        const int before = prompter.asked.size();
        XDoTool({QStringLiteral("key"), QLatin1String(c.keys)});
        ASSERT_TRUE(WaitFor([&] { return prompter.asked.size() > before; }, 10000)) << "the shortcut did nothing";
        Settle(100);
        ASSERT_EQ(prompter.asked.size(), before + 1) << "one key press asked more than once";
        const auto& asked = prompter.asked.last();
        EXPECT_EQ(asked.kind, QLatin1String(c.kind));
        if (c.titleKey >= 0)
            EXPECT_EQ(asked.title, T(c.titleKey));
        else
            EXPECT_TRUE(asked.text.startsWith(T(c.textKey))) << asked.text.toStdString();
        EXPECT_EQ(form->Captions()->lines(), c.expected);
        EXPECT_EQ(form->ListIndex(), c.selected);
    }
}

} // namespace
