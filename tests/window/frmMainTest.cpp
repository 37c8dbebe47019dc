// The main window's loading, control states, menus, closing and layout,
// with a fake player on the offscreen platform.
#include "window/frmMain.h"
#include "timing/CaptioningSession.h"

#include "app/Settings.h"
#include "window/SplitterStrip.h"
#include "captions/CaptionListModel.h"
#include "dialogs/LanguageDialog.h"
#include "i18n/LanguageState.h"
#include "i18n/OwnTexts.h"
#include "i18n/StringTable.h"
#include "support/FakePlayer.h"
#include "support/ScopedLanguage.h"
#include "support/LanguageDialogAnswer.h"
#include "support/ScriptedPrompter.h"
#include "player/NullPlayer.h"

#include <QTemporaryDir>

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

namespace {

// With no application name given, QSettings opens the settings file shared by the whole
// organisation name, so clear() drops every key in it, not just those one test wrote. sync()
// writes the emptied state out at once, so a window built next cannot read old values.
void ClearSettings()
{
    QSettings s(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Tavrel"));
    s.clear();
    s.sync();
}

// The member order matters: form is built from player, and members are initialised in the order
// they are declared. The struct keeps only a plain pointer to the player, for the tests to read
// its counts, and never deletes it.
struct Window {
    FakePlayer* player = new FakePlayer;
    std::unique_ptr<frmMain> form = std::make_unique<frmMain>(player);
};

// Loads the window, answering the Language and Encoding dialog with OK
// when it opens (at a first start).
std::unique_ptr<Window> Loaded()
{
    auto w = std::make_unique<Window>();
    // The answer has to exist before Load(), because the dialog opens inside that call and nothing
    // after it would run until the dialog is closed.
    LanguageDialogAnswer answer;
    w->form->Load();
    return w;
}

// Every widget the working state switches, with its expected enabled state
// after EnableControls.
std::vector<std::pair<QWidget*, bool>> WorkingWidgets(frmMain& f)
{
    // cmdNext and cmdEnd are expected disabled even in the working state: they belong to a manual
    // caption that is under way, and EnableControls starts none. The pointers belong to the
    // window, so the list must not outlive it.
    return {{f.Controls().List1, true},       {f.Controls().optPress, true},   {f.Controls().optManual, true}, {f.Controls().optPreview, true},
            {f.Controls().cmdApply, true},    {f.Controls().cmdNext, false},   {f.Controls().cmdEnd, false},   {f.Controls().chkTiming, true},
            {f.Controls().lblMin, true},      {f.Controls().txtMin, true},     {f.Controls().lblMax, true},    {f.Controls().txtMax, true},
            {f.Controls().chkImmediate, true}, {f.Controls().txtFrame, true}};
}

// The menu entries that are switched together with the widgets above. mnuFPS and mnuAdd are
// submenus, so the enabled state to look at is that of the action that opens them.
std::vector<QAction*> WorkingMenus(frmMain& f)
{
    return {f.Controls().mnuSave, f.Controls().mnuClose, f.Controls().mnuFPS->menuAction(), f.Controls().mnuAdd->menuAction(), f.Controls().mnuEdit, f.Controls().mnuRemove, f.Controls().mnuReset};
}

// The language name and the language dialog are global to the process, and the settings are on
// disk, so all three would carry over from one case to the next. SetUp puts them back to a first
// start, and TearDown does it again so that the last case leaves nothing behind.
class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ClearSettings();
        modMain::gLanguage = QStringLiteral("---");
        modMain::UnloadLanguageDialog(); // each case is a run of its own
    }
    void TearDown() override
    {
        modMain::UnloadLanguageDialog();
        ClearSettings();
    }
};

// Nothing is stored here, so each value checked must come from the window's own design or from the
// English texts.
TEST_F(MainWindowTest, FreshStartHasTitleDefaultsAndTheNoFilesState)
{
    auto w = Loaded();
    frmMain& f = *w->form;
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Cuewright 1.0.0"));
    EXPECT_EQ(f.objectName(), QStringLiteral("frmMain"));
    EXPECT_TRUE(f.Controls().mnuWillEdit->isChecked());
    EXPECT_FALSE(f.Controls().mnuWillJump->isChecked());
    EXPECT_EQ(f.Controls().lblSub->font().family(), QStringLiteral("Arial"));
    EXPECT_EQ(f.Controls().lblSub->font().pointSizeF(), 12.0);
    EXPECT_TRUE(f.Controls().lblSub->font().bold());
    EXPECT_EQ(f.Controls().lblSub->palette().color(QPalette::WindowText), QColor(Qt::white));
    // Only the maximised bit is tested, since the window state is a set of flags and may hold
    // others, such as the active one.
    EXPECT_FALSE(f.windowState() & Qt::WindowMaximized);
    EXPECT_EQ(f.Session().mFps, 25);
    // The frame limits follow from the durations and the rate: 800 ms at 25 fps is 20 frames, and
    // 3000 ms is 75.
    EXPECT_EQ(f.Session().mMinFrames, 20);
    EXPECT_EQ(f.Session().mMaxFrames, 75);

    // The English texts are applied.
    EXPECT_EQ(f.Controls().lblTextFile->text(), QStringLiteral("Welcome to Cuewright."));
    EXPECT_EQ(f.Controls().lblVideoFile->text(), QStringLiteral("Please open a text and a video file to begin."));
    EXPECT_EQ(f.Controls().lblSub->text(), QStringLiteral(".Welcome."));
    EXPECT_EQ(f.Controls().cmdApply->text(), QStringLiteral("Apply"));
    EXPECT_EQ(f.Controls().mnuEncoding->text(), QStringLiteral("Language and Encoding..."));
    EXPECT_EQ(f.Controls().lblStatus->text(), QStringLiteral(" Status "));
    EXPECT_EQ(f.Controls().txtFrame->text(), QStringLiteral("0"));
    EXPECT_TRUE(f.Controls().optPress->isChecked());
    EXPECT_TRUE(f.Controls().chkImmediate->isChecked());
    EXPECT_FALSE(f.Controls().chkTiming->isChecked());

    // The second member of each pair is not used here. Before any file is open every widget in the
    // list must be disabled, also those that EnableControls turns on later.
    for (const auto& [widget, enabledWhenWorking] : WorkingWidgets(f))
        EXPECT_FALSE(widget->isEnabled()) << widget->objectName().toStdString();
    for (QAction* a : WorkingMenus(f))
        EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
    EXPECT_FALSE(f.Controls().tmrFrame->isActive());
    EXPECT_FALSE(f.Controls().tmrLimit->isActive());
}

TEST_F(MainWindowTest, StoredSettingsApplyAndBadOnesKeepTheDesignValues)
{
    struct Case {
        const char* key;
        const char* value;
    };
    // The values must be saved before Loaded() builds the window, as changing them later would not
    // show in it. Good and bad values are mixed on purpose: a refused size or colour must not stop
    // the family and the weight from being applied.
    settings::Save(QStringLiteral("FontName"), QStringLiteral("DejaVu Serif"));
    settings::Save(QStringLiteral("FontSize"), QStringLiteral("0"));     // refused: stays 12
    settings::Save(QStringLiteral("FontBold"), QStringLiteral("False"));
    settings::Save(QStringLiteral("FontColor"), QStringLiteral("red"));  // refused: stays white
    settings::Save(QStringLiteral("DoubleClickEdit"), QStringLiteral("1"));
    settings::Save(QStringLiteral("Language"), QStringLiteral("ENGLISH"));
    settings::Save(QStringLiteral("WindowState"), QStringLiteral("2"));
    ScriptedPrompter prompts; // any message would be recorded
    auto w = Loaded();
    frmMain& f = *w->form;
    EXPECT_EQ(f.Controls().lblSub->font().family(), QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(f.Controls().lblSub->font().pointSizeF(), 12.0);
    EXPECT_FALSE(f.Controls().lblSub->font().bold());
    EXPECT_EQ(f.Controls().lblSub->palette().color(QPalette::WindowText), QColor(Qt::white));
    EXPECT_TRUE(f.Controls().mnuWillJump->isChecked());
    EXPECT_FALSE(f.Controls().mnuWillEdit->isChecked());
    EXPECT_TRUE(f.windowState() & Qt::WindowMaximized);
    EXPECT_EQ(modMain::gLanguage, QStringLiteral("ENGLISH"));
    // A refused value is passed over silently. The prompter was set up before the window, so a
    // message shown during loading would be listed here.
    EXPECT_TRUE(prompts.asked.isEmpty());
}

// Only "2" opens the window maximised; "3", "300" and "x" leave it normal, as do "0" and "1". For
// the double click, "1" and also "1.2" mean jump, while "7", "abc" and an empty value fall back to
// edit.
TEST_F(MainWindowTest, StoredWindowStateAndDoubleClickTable)
{
    struct Case {
        const char* windowState;
        const char* doubleClick;
        bool maximised;
        bool jump;
    } cases[] = {
        {"0", "0", false, false}, {"1", "", false, false}, {"2", "1", true, true},
        {"3", "7", false, false}, {"x", "abc", false, false}, {"300", "1.2", false, true},
    };
    for (const auto& c : cases) {
        // The rows share one settings file, so it is emptied before each of them, including
        // anything the window of the previous row may have stored.
        ClearSettings();
        settings::Save(QStringLiteral("WindowState"), QString::fromLatin1(c.windowState));
        settings::Save(QStringLiteral("DoubleClickEdit"), QString::fromLatin1(c.doubleClick));
        ScriptedPrompter prompts;
        auto w = Loaded();
        // The flag test yields a QFlags value, so it is turned into a bool before it is compared
        // with the table.
        EXPECT_EQ(bool(w->form->windowState() & Qt::WindowMaximized), c.maximised) << c.windowState;
        EXPECT_EQ(w->form->Controls().mnuWillJump->isChecked(), c.jump) << c.doubleClick;
        // The two menu items are alternatives: whatever was stored, exactly one of them is
        // checked.
        EXPECT_NE(w->form->Controls().mnuWillJump->isChecked(), w->form->Controls().mnuWillEdit->isChecked());
        EXPECT_TRUE(prompts.asked.isEmpty()) << c.windowState;
    }
}

TEST_F(MainWindowTest, MenusCarryTheirNamesTextsShortcutsAndSeparators)
{
    auto w = Loaded();
    frmMain& f = *w->form;
    // An empty shortcut in the table is a check too: it says that the item must have no shortcut
    // at all.
    struct Item {
        QAction* action;
        const char* name;
        const char* text;
        QKeySequence shortcut;
    } items[] = {
        {f.Controls().mnuOpenText, "mnuOpenText", "Open text file...", QKeySequence(QStringLiteral("Ctrl+O"))},
        {f.Controls().mnuOpenVideo, "mnuOpenVideo", "Open video file...", QKeySequence(QStringLiteral("Ctrl+Shift+O"))},
        {f.Controls().mnuSave, "mnuSave", "Save subtitle file...", QKeySequence(QStringLiteral("Ctrl+S"))},
        {f.Controls().mnuExit, "mnuExit", "Exit", QKeySequence(QStringLiteral("Ctrl+Q"))},
        {f.Controls().mnuAddBelow, "mnuAddBelow", "Below selected caption", QKeySequence(QStringLiteral("Ctrl+A"))},
        {f.Controls().mnuAddBottom, "mnuAddBottom", "At the bottom of the list", QKeySequence(QStringLiteral("Ctrl+B"))},
        {f.Controls().mnuEdit, "mnuEdit", "Edit selected caption", QKeySequence(QStringLiteral("Ctrl+E"))},
        {f.Controls().mnuRemove, "mnuRemove", "Remove selected caption", QKeySequence(QStringLiteral("Ctrl+R"))},
        {f.Controls().mnuReset, "mnuReset", "Remove all timing", QKeySequence(QStringLiteral("Ctrl+U"))},
        {f.Controls().mnu20fps, "mnu20fps", "20 fps", {}},
        {f.Controls().mnuShortcutKeys, "mnuShortcutKeys", "Shortcut keys...", {}},
        {f.Controls().mnuWillJump, "mnuWillJump", "Jump to video frame", {}},
        {f.Controls().mnuPreviousFrame, "mnuPreviousFrame", "Previous frame", QKeySequence(QStringLiteral("Alt+Left"))},
        {f.Controls().mnuNextFrame, "mnuNextFrame", "Next frame", QKeySequence(QStringLiteral("Alt+Right"))},
        {f.Controls().mnuStartEarlier, "mnuStartEarlier", "Start one frame earlier", QKeySequence(QStringLiteral("Ctrl+Left"))},
        {f.Controls().mnuStartLater, "mnuStartLater", "Start one frame later", QKeySequence(QStringLiteral("Ctrl+Right"))},
        {f.Controls().mnuEndEarlier, "mnuEndEarlier", "End one frame earlier", QKeySequence(QStringLiteral("Ctrl+Shift+Left"))},
        {f.Controls().mnuEndLater, "mnuEndLater", "End one frame later", QKeySequence(QStringLiteral("Ctrl+Shift+Right"))},
        {f.Controls().mnuSetStartHere, "mnuSetStartHere", "Set start here", QKeySequence(QStringLiteral("Alt+Home"))},
        {f.Controls().mnuSetEndHere, "mnuSetEndHere", "Set end here", QKeySequence(QStringLiteral("Alt+End"))},
        {f.Controls().mnuFaster, "mnuFaster", "Faster", QKeySequence(QStringLiteral("Alt+Up"))},
        {f.Controls().mnuSlower, "mnuSlower", "Slower", QKeySequence(QStringLiteral("Alt+Down"))},
        {f.Controls().mnuNormalSpeed, "mnuNormalSpeed", "Normal speed", QKeySequence(QStringLiteral("Alt+0"))},
        {f.Controls().mnuReplayStart, "mnuReplayStart", "Replay around the start", QKeySequence(QStringLiteral("Alt+PgUp"))},
        {f.Controls().mnuReplayEnd, "mnuReplayEnd", "Replay around the end", QKeySequence(QStringLiteral("Alt+PgDown"))},
        {f.Controls().mnuPlayCaption, "mnuPlayCaption", "Play the caption", QKeySequence(QStringLiteral("Alt+P"))},
        {f.Controls().mnuOverlay, "mnuOverlay", "Captions over the picture", {}},
        {f.Controls().mnuReviewKeys, "mnuReviewKeys", "Review keys...", {}},
    };
    for (const auto& i : items) {
        EXPECT_EQ(i.action->objectName(), QLatin1String(i.name));
        // The whole text is compared, so an ampersand added to one of these items for a mnemonic
        // letter would fail here.
        EXPECT_EQ(i.action->text(), QLatin1String(i.text));
        EXPECT_EQ(i.action->shortcut(), i.shortcut) << i.name;
    }
    // Separators follow these items in their menus.
    for (QAction* before : {f.Controls().mnuClose, f.Controls().mnuRemove, f.Controls().mnuWhatsFps, f.Controls().mnuFont, f.Controls().mnuReviewKeys}) {
        // An action does not know its menu directly, so the menu is taken from the first object
        // the action was added to. If there is none, or it is no widget, the pointer is null and
        // the assertion below ends the test before it is used.
        QWidget* menu = before->associatedObjects().isEmpty() ? nullptr
                                                              : qobject_cast<QWidget*>(before->associatedObjects().first());
        ASSERT_NE(menu, nullptr);
        const auto actions = menu->actions();
        const int at = actions.indexOf(before);
        ASSERT_GE(at, 0);
        // Guards the access to the next entry: an item that stands last in its menu has no
        // separator after it, and the index would run past the end.
        ASSERT_LT(at + 1, actions.size()) << before->objectName().toStdString();
        EXPECT_TRUE(actions[at + 1]->isSeparator()) << before->objectName().toStdString();
    }
    EXPECT_EQ(f.menuBar()->actions().size(), 4);
    EXPECT_TRUE(f.Controls().mnu25fps->isChecked());
}

TEST_F(MainWindowTest, EnableTwiceKeepsTheLimitOnAndDisableRestoresTheNoFilesState)
{
    auto w = Loaded();
    frmMain& f = *w->form;
    f.EnableControls();
    // The second call is the point of the test. EnableControls has to set the limit, not toggle
    // it: chkTiming starts unchecked, so two toggles would leave it off again.
    f.EnableControls();
    for (const auto& [widget, enabled] : WorkingWidgets(f))
        EXPECT_EQ(widget->isEnabled(), enabled) << widget->objectName().toStdString();
    for (QAction* a : WorkingMenus(f))
        EXPECT_TRUE(a->isEnabled()) << a->objectName().toStdString();
    EXPECT_TRUE(f.Controls().chkTiming->isChecked());
    EXPECT_TRUE(f.Controls().lblSub->text().isEmpty());

    // These three lines give Close all something to undo or to keep: a caption and a changed
    // status text that must go, and an unchecked option that must stay as the user left it.
    f.Captions()->setLines({QByteArrayLiteral("{}{}a")});
    f.Controls().lblTextFile->setText(QStringLiteral("something"));
    f.Controls().chkImmediate->setChecked(false);
    f.Controls().mnuClose->trigger();
    EXPECT_EQ(f.Captions()->count(), 0);
    // At least one stop is asked for, not exactly one, so the test does not depend on how often
    // the player is stopped on the way.
    EXPECT_GE(w->player->stopCount(), 1);
    EXPECT_TRUE(f.Controls().Player1->MediaFile().isEmpty());
    EXPECT_FALSE(f.Controls().chkTiming->isChecked());
    for (QWidget* d : std::initializer_list<QWidget*>{f.Controls().lblMin, f.Controls().txtMin, f.Controls().lblMax, f.Controls().txtMax, f.Controls().List1, f.Controls().cmdApply})
        EXPECT_FALSE(d->isEnabled()) << d->objectName().toStdString();
    for (QAction* a : WorkingMenus(f))
        EXPECT_FALSE(a->isEnabled());
    EXPECT_FALSE(f.Controls().chkImmediate->isChecked()); // value kept
    EXPECT_EQ(f.Controls().lblTextFile->text(), QStringLiteral("Welcome to Cuewright."));
    EXPECT_EQ(f.Controls().lblVideoFile->text(), QStringLiteral("Please open a text and a video file to begin."));
    EXPECT_EQ(f.Controls().lblSub->text(), QStringLiteral(".Welcome."));
}

TEST_F(MainWindowTest, ShortcutsOfADisabledSubmenuDoNothing)
{
    ScriptedPrompter prompts;
    auto w = Loaded();
    frmMain& f = *w->form;
    f.show();
    f.Controls().mnuAddBottom->trigger(); // the submenu is disabled: no input box
    EXPECT_EQ(prompts.Count(QStringLiteral("input")), 0);
    f.EnableControls();
    // One caption is already in the list, so the one added at the bottom gets index 1.
    f.Captions()->setLines({QByteArrayLiteral("{}{}a")});
    // The answer is queued first, because the input box opens and is answered inside trigger().
    prompts.AnswerText(QStringLiteral("b"));
    f.Controls().mnuAddBottom->trigger();
    EXPECT_EQ(prompts.Count(QStringLiteral("input")), 1);
    // Only "b" was typed: the two empty frame marks are put in front by the window, which makes
    // the new caption an untimed one.
    EXPECT_EQ(f.Captions()->line(1), QByteArrayLiteral("{}{}b"));
}

// Each row closes a window in one state, reads what was stored, then opens a second window from
// it. The minimised row is the special one: it is stored as "1", yet the next start opens as a
// normal window, so that the program never starts out of sight.
TEST_F(MainWindowTest, ClosingSavesWindowStateAndDoubleClickResponse)
{
    struct Case {
        Qt::WindowState shown;
        bool jump;
        const char* state;
        const char* doubleClick;
        Qt::WindowStates next; // the state the next start opens in
    } cases[] = {{Qt::WindowNoState, false, "0", "0", Qt::WindowNoState},
                 {Qt::WindowMaximized, true, "2", "1", Qt::WindowMaximized},
                 {Qt::WindowMinimized, true, "1", "1", Qt::WindowNoState}};
    for (const auto& c : cases) {
        ClearSettings();
        auto w = Loaded();
        w->form->show();
        w->form->setWindowState(c.shown);
        // The state change may reach the window through events, so these are handled before the
        // state is checked and the window closed.
        QCoreApplication::processEvents();
        ASSERT_EQ(w->form->windowState(), c.shown);
        // A fresh start has the edit response checked, so the item is triggered only in the rows
        // that want jump.
        if (c.jump)
            w->form->Controls().mnuWillJump->trigger();
        w->form->close();
        EXPECT_EQ(settings::Read(QStringLiteral("WindowState")), QLatin1String(c.state));
        EXPECT_EQ(settings::Read(QStringLiteral("DoubleClickEdit")), QLatin1String(c.doubleClick));

        // A restarted window restores them, a minimised one as a normal window.
        auto again = Loaded();
        again->form->show();
        QCoreApplication::processEvents();
        EXPECT_EQ(again->form->windowState(), c.next) << c.state;
        EXPECT_EQ(again->form->Controls().mnuWillJump->isChecked(), c.jump);
    }
}

// The window never gets smaller than its design size, so that nothing in it is cut off.
TEST_F(MainWindowTest, TheWindowKeepsItsDesignSize)
{
    auto w = Loaded();
    frmMain& f = *w->form;
    f.show();
    // Asks for less than the design size on purpose; the window has to refuse and stay larger.
    f.resize(400, 300);
    QCoreApplication::processEvents();
    // The design sizes are in twips, 15 to a pixel: 10140 / 15 is 676 pixels wide and 7710 / 15 is
    // 514 high.
    EXPECT_GE(f.centralWidget()->width(), 10140 / 15);
    EXPECT_GE(f.centralWidget()->height(), 7710 / 15);
    const QRect client = f.centralWidget()->rect();
    for (QWidget* widget : std::initializer_list<QWidget*>{f.Controls().cmdEnd, f.Controls().fraMode, f.Controls().optPreview, f.Controls().lblMode, f.Controls().fraStatus,
                                                          f.Controls().Player1, f.Controls().txtFrame}) {
        // The controls lie inside nested frames and their own positions count from those, so each
        // rectangle is first mapped to the central widget and then compared with its area.
        const QRect inClient(widget->mapTo(f.centralWidget(), QPoint(0, 0)), widget->size());
        EXPECT_TRUE(client.contains(inClient)) << widget->objectName().toStdString() << " is cut off";
    }
}

TEST_F(MainWindowTest, LayoutFollowsTheWindowWidthAndTheSplitterSnapsBack)
{
    auto w = Loaded();
    frmMain& f = *w->form;
    f.show();
    // The layout works on the outer size, frame included.
    const QSize frame = f.frameGeometry().size() - f.size();
    f.resize(682 - frame.width(), 600 - frame.height()); // outer width 10230 twips
    QCoreApplication::processEvents();
    // The splitter starts in the middle: half of the outer width of 682 pixels is 341. The list
    // ends 8 pixels before it (333) and the right-hand side begins 8 pixels after it (349). The
    // picture is 317 wide, so it ends at 666, 16 short of the outer width.
    EXPECT_EQ(f.Controls().imgSize->x(), 341);                 // 5115 twips
    EXPECT_EQ(f.Controls().List1->width(), 333);               // 4995
    EXPECT_EQ(f.Controls().lblSub->x(), 349);                  // 5235
    EXPECT_EQ(f.Controls().Player1->x(), 349);
    EXPECT_EQ(f.Controls().lblSub->width(), 317);              // 4755
    EXPECT_EQ(f.Controls().Player1->width(), 317);
    EXPECT_EQ(f.Controls().picBottom->y(), f.centralWidget()->height() - 1560 / 15); // at the bottom
    EXPECT_EQ(f.Controls().Player1->height(), f.Controls().List1->height() - 65);
    EXPECT_FALSE(f.Controls().fraLogo->isVisible());

    // Drag the splitter left by 100 px with the left button: the list narrows.
    QMouseEvent move(QEvent::MouseMove, QPointF(-100, 5), f.Controls().imgSize->mapToGlobal(QPointF(-100, 5)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    // The event goes straight to the splitter and is handled before sendEvent returns, so the
    // positions can be read at once. Its x of -100 counts from the splitter itself, which moves
    // from 341 to 241 while the list shrinks from 333 to 233.
    QCoreApplication::sendEvent(f.Controls().imgSize, &move);
    EXPECT_EQ(f.Controls().imgSize->x(), 241);
    EXPECT_EQ(f.Controls().List1->width(), 233);
    // A right-button move changes nothing.
    QMouseEvent right(QEvent::MouseMove, QPointF(50, 5), f.Controls().imgSize->mapToGlobal(QPointF(50, 5)), Qt::NoButton,
                      Qt::RightButton, Qt::NoModifier);
    QCoreApplication::sendEvent(f.Controls().imgSize, &right);
    EXPECT_EQ(f.Controls().imgSize->x(), 241);
    // Far left: one move overshoots below the minimum, the next snaps back to the middle.
    QMouseEvent far(QEvent::MouseMove, QPointF(-220, 5), f.Controls().imgSize->mapToGlobal(QPointF(-220, 5)), Qt::NoButton,
                    Qt::LeftButton, Qt::NoModifier);
    // From 241 this move goes 220 to the left, which leaves the list 233 - 220 = 13 pixels wide.
    QCoreApplication::sendEvent(f.Controls().imgSize, &far);
    EXPECT_LT(f.Controls().List1->width(), 34);
    // The earlier move by -100 is sent once more, but its distance does not count now: with the
    // list below its minimum, a further left-button move puts the splitter back at 341.
    QCoreApplication::sendEvent(f.Controls().imgSize, &move);
    EXPECT_EQ(f.Controls().imgSize->x(), 341);

    // Wide enough, the logo shows.
    f.resize(900 - frame.width(), 600 - frame.height());
    QCoreApplication::processEvents();
    EXPECT_TRUE(f.Controls().fraLogo->isVisible());
}

// Without a player a video cannot open: the load error is reported, in the
// language chosen last, and Close all still becomes available.
TEST_F(MainWindowTest, WithoutAPlayerOpeningAVideoReportsTheLoadErrorInTheLanguageChosenLast)
{
    // The expected reasons are written out instead of read from the string table, so a missing or
    // wrong translation fails the test. %1 stands for the path of the video.
    const struct {
        int language;
        const char* reason;
    } cases[] = {
        {0, "No video player is available to open \"%1\"."},
        {4, "Nessun lettore video disponibile per aprire \"%1\"."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        ScriptedPrompter prompts;
        // The player gets an English reason of its own, but the message expected below is worded
        // differently and follows the current language, so this string must not simply be passed
        // on.
        frmMain form(new NullPlayer(QStringLiteral("No video player is available.")));
        {
            LanguageDialogAnswer answer;
            form.Load();
        }
        // The language changes only after Load(), so the error text has to be looked up when the
        // error happens; one kept from loading would still be in the old language.
        const ScopedLanguage language(c.language);
        QTemporaryDir dir;
        // The file is empty but it does exist, so a missing path cannot be what makes the opening
        // fail.
        QFile video(dir.filePath(QStringLiteral("film.avi")));
        ASSERT_TRUE(video.open(QIODevice::WriteOnly));
        video.close();
        prompts.AnswerText(video.fileName());
        form.OpenVideoFile();
        ASSERT_EQ(prompts.Count(QStringLiteral("message")), 1);
        // The message has two parts with a blank line between them: the general load error,
        // numbered by language (50 for English, 4050 for Italian), and then the reason with the
        // path filled in.
        EXPECT_EQ(prompts.asked.last().text, i18n::LoadString(c.language * 1000 + 50).value()
                                                 + QStringLiteral("\r\n\r\n")
                                                 + QString::fromUtf8(c.reason).arg(video.fileName()));
        EXPECT_TRUE(form.Controls().Player1->MediaFile().isEmpty());
        EXPECT_TRUE(form.Controls().mnuClose->isEnabled());
    }
}

} // namespace
