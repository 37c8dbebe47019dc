// Builds the main window's controls and menus with their design geometry,
// texts, shortcuts, check marks and states.
#include "window/frmMain.h"

#include "window/SplitterStrip.h"
#include "app/WindowLayout.h"
#include "captions/CaptionDocument.h"
#include "captions/CaptionListModel.h"
#include "player/MediaPlayer.h"
#include "timing/CaptioningSession.h"

#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTimer>

namespace {

// A float, so the divisions in this file keep their fractions until qRound; with an integer
// constant each one would be cut down before rounding.
constexpr float kTwips = layout::kTwipsPerPixel;

// Design geometry is in twips; widgets take pixels.
void Place(QWidget* w, float left, float top, float width, float height)
{
    // Position and size are rounded separately, so two controls that touch in twips can end up a
    // pixel apart or overlapping after conversion.
    w->setGeometry(qRound(left / kTwips), qRound(top / kTwips), qRound(width / kTwips), qRound(height / kTwips));
}

// The parent goes last because widget constructors take it there: with a text this calls W(text,
// parent), without one W(parent). The parent then owns the widget, so callers keep a plain pointer
// and delete nothing. Siblings stack in the order they are made, so a frame has to be made before
// the controls that lie over it.
template <class W, class... Args>
W* Make(QWidget* parent, const char* name, Args&&... args)
{
    auto* w = new W(std::forward<Args>(args)..., parent);
    w->setObjectName(QLatin1String(name));
    return w;
}

// A group frame: only a border, permanently disabled, titled by a separate label.
QFrame* MakeGroupFrame(QWidget* parent, const char* name)
{
    auto* frame = Make<QFrame>(parent, name);
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Sunken);
    // Qt disables the children of a disabled widget too, so the controls of a group must be
    // siblings of its frame, never its children.
    frame->setEnabled(false);
    return frame;
}

// Returns the title at its final size but not yet in position. Callers move it by half its height
// to centre it on the frame's top border, which works only because adjustSize has already run.
QLabel* MakeGroupTitle(QWidget* parent, const char* name, const QString& text)
{
    auto* label = Make<QLabel>(parent, name, text);
    QPalette p = label->palette();
    // Sets the highlight colour for all colour groups at once, so the title looks the same in an
    // inactive window.
    p.setColor(QPalette::WindowText, p.color(QPalette::Active, QPalette::Highlight));
    label->setPalette(p);
    // Without its own background the frame's border line would run through the title's text.
    label->setAutoFillBackground(true);
    label->adjustSize();
    return label;
}

// The menu owns the new action. An empty `shortcut`, the default, leaves the action without a key.
QAction* MakeAction(QMenu* menu, const char* name, const QString& text, const QKeySequence& shortcut = {})
{
    auto* action = menu->addAction(text);
    action->setObjectName(QLatin1String(name));
    if (!shortcut.isEmpty())
        action->setShortcut(shortcut);
    return action;
}

// Without `parentMenu` the menu goes on the menu bar, and `owner` must then be a QMainWindow,
// since the cast is not checked. With `parentMenu` it becomes a submenu and `owner` is not used.
QMenu* MakeMenu(QWidget* owner, QMenu* parentMenu, const char* name, const QString& text)
{
    auto* menu = parentMenu ? parentMenu->addMenu(text) : static_cast<QMainWindow*>(owner)->menuBar()->addMenu(text);
    menu->setObjectName(QLatin1String(name));
    // The entry that opens a submenu is an action of its own, so it gets the same name as the menu
    // and both can be found by it.
    menu->menuAction()->setObjectName(QLatin1String(name));
    return menu;
}

} // namespace

// Needs the document, the session and Player1 to exist already: the list takes its model and
// selection from them, and tmrLimit comes from the session. The geometry set here is absolute,
// with no Qt layout behind it. Nothing is connected to a handler here.
void frmMain::BuildControls()
{
    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    setCentralWidget(client);

    ui->fraStatus = MakeGroupFrame(client, "fraStatus");
    Place(ui->fraStatus, 120, 120, 9855, 855);
    // The labels sit on the client, over the frame, so they stay enabled.
    ui->lblStatus = MakeGroupTitle(client, "lblStatus", QStringLiteral(" Status "));
    // The frame's top edge is at 120 twips; moving the label up by half its height puts the border
    // behind the middle of the text. A label 16 pixels high starts 8 pixels above the edge.
    ui->lblStatus->move(qRound(240 / kTwips), qRound(120 / kTwips) - ui->lblStatus->height() / 2);
    ui->lblTextFile = Make<QLabel>(client, "lblTextFile", QStringLiteral("Welcome to the Cuewright."));
    Place(ui->lblTextFile, 240, 330, 8880, 255);
    ui->lblVideoFile = Make<QLabel>(client, "lblVideoFile", QStringLiteral("Please open a text file and a video to begin."));
    Place(ui->lblVideoFile, 240, 600, 8880, 255);
    ui->imgIco = Make<QLabel>(client, "imgIco");
    ui->imgIco->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
    Place(ui->imgIco, 120 + 9240, 120 + 240, 480, 480);

    ui->List1 = Make<QListView>(client, "List1");
    ui->List1->setModel(Captions());
    // Every view of the list shares the document's selection.
    QItemSelectionModel* ownSelection = ui->List1->selectionModel();
    // Must come after setModel, which gives the view a fresh selection model of its own; calling
    // setModel again later would drop the shared one. The view does not delete the model it loses,
    // hence the pointer kept above.
    ui->List1->setSelectionModel(mDocument->Selection());
    delete ownSelection;
    ui->List1->setUniformItemSizes(true); // long files stay fast
    ui->List1->setSelectionMode(QAbstractItemView::SingleSelection);
    ui->List1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ui->List1->setEnabled(false);
    Place(ui->List1, 120, 1080, 4815, 4935);

    ui->imgSize = Make<SplitterStrip>(client, "imgSize");
    // The strip fills the gap between the list and the right column: it starts at 4920, just under
    // the list's right edge at 120 + 4815 = 4935, and ends at 4920 + 120 = 5040, where the preview
    // and the player begin.
    Place(ui->imgSize, 4920, 1080, 120, 4935);

    ui->lblSub = Make<QLabel>(client, "lblSub", QStringLiteral(".Welcome."));
    ui->lblSub->setAlignment(Qt::AlignCenter);
    ui->lblSub->setAutoFillBackground(true);
    ui->lblSub->setWordWrap(true);
    {
        QPalette p = ui->lblSub->palette();
        // The black shows only because setAutoFillBackground is on; a label otherwise leaves its
        // background unpainted.
        p.setColor(QPalette::Window, Qt::black);
        p.setColor(QPalette::WindowText, Qt::white);
        ui->lblSub->setPalette(p);
        QFont f(QStringLiteral("Arial"), 12);
        f.setBold(true);
        ui->lblSub->setFont(f);
    }
    Place(ui->lblSub, 5040, 1080, 4935, 975);

    // The player is made by the caller of the constructor; from here on the client owns it.
    // Reparenting also puts it on top of the siblings made so far.
    ui->Player1->setParent(client);
    ui->Player1->setObjectName(QStringLiteral("Player1"));
    Place(ui->Player1, 5040, 2040, 4935, 3975);

    ui->picBottom = Make<QWidget>(client, "picBottom");
    // Everything in the panel is placed relative to it: a top of 90 is 6120 + 90 = 6210 on the
    // client. It is wider than the groups, which end at 5940 + 4035 = 9975, to leave room for the
    // logo at 10080.
    Place(ui->picBottom, 0, 6120, 13215, 1560);
    {
        // Set before any child is made: the children inherit this font, and the group titles
        // measure themselves with it as they are built. A later change would leave them sized for
        // the old font.
        QFont f = ui->picBottom->font();
        f.setPointSizeF(8);
        ui->picBottom->setFont(f); // the panel's texts are written for a small dialog font
    }

    // Options
    ui->fraOptions = MakeGroupFrame(ui->picBottom, "fraOptions");
    Place(ui->fraOptions, 120, 90, 3795, 1380);
    ui->lblOptions = MakeGroupTitle(ui->picBottom, "lblOptions", QStringLiteral(" Options "));
    ui->lblOptions->move(qRound(240 / kTwips), qRound(90 / kTwips) - ui->lblOptions->height() / 2 + 1);
    ui->chkTiming = Make<QCheckBox>(ui->picBottom, "chkTiming", QStringLiteral("Enable automatic timing limit"));
    Place(ui->chkTiming, 240, 270, 3615, 255);
    ui->lblMin = Make<QLabel>(ui->picBottom, "lblMin", QStringLiteral("Min caption duration in ms:"));
    Place(ui->lblMin, 240, 570, 2535, 255);
    // The limits are held as text. 800 and 3000 are only the starting values;
    // RestoreDurationLimits brings back what the user last left.
    ui->txtMin = Make<QLineEdit>(ui->picBottom, "txtMin", QStringLiteral("800"));
    Place(ui->txtMin, 2820, 540, 975, 285);
    ui->lblMax = Make<QLabel>(ui->picBottom, "lblMax", QStringLiteral("Max caption duration in ms:"));
    Place(ui->lblMax, 240, 870, 2535, 255);
    ui->txtMax = Make<QLineEdit>(ui->picBottom, "txtMax", QStringLiteral("3000"));
    Place(ui->txtMax, 2820, 840, 975, 285);
    ui->chkImmediate = Make<QCheckBox>(ui->picBottom, "chkImmediate", QStringLiteral("Immediate change of nearby captions"));
    ui->chkImmediate->setChecked(true);
    Place(ui->chkImmediate, 240, 1170, 3615, 255);

    // Frame number and the stamping buttons
    ui->fraFrame = MakeGroupFrame(ui->picBottom, "fraFrame");
    Place(ui->fraFrame, 4020, 90, 1815, 1380);
    ui->lblFrame = MakeGroupTitle(ui->picBottom, "lblFrame", QStringLiteral("Frame #"));
    ui->lblFrame->move(qRound(4140 / kTwips), qRound(90 / kTwips) - ui->lblFrame->height() / 2 + 1);
    ui->txtFrame = Make<QLineEdit>(ui->picBottom, "txtFrame", QStringLiteral("0"));
    ui->txtFrame->setAlignment(Qt::AlignCenter);
    Place(ui->txtFrame, 4140, 270, 1575, 285);
    ui->cmdApply = Make<QPushButton>(ui->picBottom, "cmdApply", QStringLiteral("Apply"));
    Place(ui->cmdApply, 4140, 630, 1575, 375);
    ui->cmdNext = Make<QPushButton>(ui->picBottom, "cmdNext", QStringLiteral("Next"));
    Place(ui->cmdNext, 4140, 1050, 765, 345);
    ui->cmdEnd = Make<QPushButton>(ui->picBottom, "cmdEnd", QStringLiteral("End"));
    // Next and End share the width of Apply: Next ends at 4140 + 765 = 4905, End starts at 4950
    // and ends at 5715, the same right edge as 4140 + 1575.
    Place(ui->cmdEnd, 4950, 1050, 765, 345);
    // Without auto-default, Enter does not click whichever of these has the focus.
    for (auto* b : {ui->cmdApply, ui->cmdNext, ui->cmdEnd})
        b->setAutoDefault(false);

    // Captioning mode
    ui->fraMode = MakeGroupFrame(ui->picBottom, "fraMode");
    Place(ui->fraMode, 5940, 90, 4035, 1380);
    ui->lblCaptioning = MakeGroupTitle(ui->picBottom, "lblCaptioning", QStringLiteral(" Captioning mode "));
    ui->lblCaptioning->move(qRound(6060 / kTwips), qRound(90 / kTwips) - ui->lblCaptioning->height() / 2 + 1);
    // The three mode buttons exclude each other only because they share the parent picBottom.
    // Another radio button on this panel would join them unless it got a group of its own.
    ui->optPress = Make<QRadioButton>(ui->picBottom, "optPress", QStringLiteral("Press and hold (recommended)"));
    ui->optPress->setChecked(true);
    Place(ui->optPress, 6060, 240, 3855, 240);
    ui->optManual = Make<QRadioButton>(ui->picBottom, "optManual", QStringLiteral("Manual mode"));
    Place(ui->optManual, 6060, 480, 3855, 240);
    ui->optPreview = Make<QRadioButton>(ui->picBottom, "optPreview", QStringLiteral("Preview only"));
    Place(ui->optPreview, 6060, 720, 3855, 240);
    ui->lblMode = Make<QLabel>(ui->picBottom, "lblMode");
    ui->lblMode->setWordWrap(true);
    // Top alignment keeps the first line close under the radio buttons, however many lines the
    // text wraps to.
    ui->lblMode->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    {
        QFont f = ui->lblMode->font();
        f.setPointSizeF(7);
        ui->lblMode->setFont(f);
    }
    Place(ui->lblMode, 6060, 975, 3855, 480);

    ui->fraLogo = Make<QFrame>(ui->picBottom, "fraLogo");
    ui->fraLogo->setFrameShape(QFrame::StyledPanel);
    Place(ui->fraLogo, 10080, 0, 3015, 1455);
    ui->picLogo = Make<QLabel>(ui->fraLogo, "picLogo", QStringLiteral("Cuewright"));
    ui->picLogo->setAlignment(Qt::AlignCenter);
    {
        QFont f = ui->picLogo->font();
        f.setPointSize(20);
        f.setBold(true);
        f.setItalic(true);
        ui->picLogo->setFont(f);
    }
    // Uses the frame's size, so it must follow the Place call above. The inset of 2 pixels on each
    // side keeps the label off the border.
    ui->picLogo->setGeometry(ui->fraLogo->rect().adjusted(2, 2, -2, -2));
    // An explicit hide, so showing the window does not bring the logo up along with the other
    // children.
    ui->fraLogo->setVisible(false);

    // The element type is spelled out because the pointers are of different classes and could not
    // be deduced as one. ShowCaptions calls EnableControls once there are captions and a video is
    // loaded.
    for (QWidget* w : std::initializer_list<QWidget*>{ui->List1, ui->optPress, ui->optManual, ui->optPreview, ui->cmdApply, ui->cmdNext, ui->cmdEnd,
                                                      ui->chkTiming, ui->lblMin, ui->txtMin, ui->lblMax, ui->txtMax, ui->chkImmediate, ui->txtFrame})
        w->setEnabled(false);

    ui->tmrFrame = new QTimer(this);
    ui->tmrFrame->setObjectName(QStringLiteral("tmrFrame"));
    // Ten milliseconds is well below the length of a frame: at 25 FPS a frame lasts 40 ms, so
    // about four ticks fall within it. The precise type avoids the slack Qt allows coarse timers.
    // The timer is not started here.
    ui->tmrFrame->setInterval(10);
    ui->tmrFrame->setTimerType(Qt::PreciseTimer);
    // The session's own timer, not a second one; the ui only keeps a pointer to it.
    ui->tmrLimit = mSession->LimitTimer();
}

// Items appear in the order they are made, so moving a call moves its item. Only the look and the
// starting states are set here; no action is connected.
void frmMain::BuildMenus()
{
    ui->mnuFile = MakeMenu(this, nullptr, "mnuFile", QStringLiteral("&File"));
    ui->mnuOpenText = MakeAction(ui->mnuFile, "mnuOpenText", QStringLiteral("Open text file..."));
    ui->mnuOpenVideo = MakeAction(ui->mnuFile, "mnuOpenVideo", QStringLiteral("Open video file..."));
    ui->mnuSave = MakeAction(ui->mnuFile, "mnuSave", QStringLiteral("Save subtitle file..."));
    ui->mnuExportSrt = MakeAction(ui->mnuFile, "mnuExportSrt", QStringLiteral("Export SubRip file..."));
    ui->mnuClose = MakeAction(ui->mnuFile, "mnuClose", QStringLiteral("Close all"));
    ui->mnuFile->addSeparator();
    ui->mnuRecent = MakeMenu(this, ui->mnuFile, "mnuRecent", QStringLiteral("Recent files"));
    ui->mnuFile->addSeparator();
    ui->mnuExit = MakeAction(ui->mnuFile, "mnuExit", QStringLiteral("Exit"));

    ui->mnuActions = MakeMenu(this, nullptr, "mnuActions", QStringLiteral("&Actions"));
    ui->mnuAdd = MakeMenu(this, ui->mnuActions, "mnuAdd", QStringLiteral("Add caption to list"));
    // Menu shortcuts apply throughout the window, whatever has the focus, though a focused text
    // box may claim Ctrl+A for selecting its text first.
    ui->mnuAddBelow = MakeAction(ui->mnuAdd, "mnuAddBelow", QStringLiteral("Below selected caption"), QKeySequence(Qt::CTRL | Qt::Key_A));
    ui->mnuAddBottom = MakeAction(ui->mnuAdd, "mnuAddBottom", QStringLiteral("At the bottom of the list"), QKeySequence(Qt::CTRL | Qt::Key_B));
    ui->mnuEdit = MakeAction(ui->mnuActions, "mnuEdit", QStringLiteral("Edit selected caption"), QKeySequence(Qt::CTRL | Qt::Key_E));
    ui->mnuRemove = MakeAction(ui->mnuActions, "mnuRemove", QStringLiteral("Remove selected caption"), QKeySequence(Qt::CTRL | Qt::Key_R));
    ui->mnuActions->addSeparator();
    ui->mnuReset = MakeAction(ui->mnuActions, "mnuReset", QStringLiteral("Remove all timing"), QKeySequence(Qt::CTRL | Qt::Key_U));
    ui->mnuActions->addSeparator();
    ui->mnuUndo = MakeAction(ui->mnuActions, "mnuUndo", QStringLiteral("Undo"), QKeySequence(Qt::CTRL | Qt::Key_Z));
    ui->mnuRedo = MakeAction(ui->mnuActions, "mnuRedo", QStringLiteral("Redo"));
    // Redo has two keys and MakeAction takes one, so they are set afterwards. The first in the
    // list is the one the menu displays.
    ui->mnuRedo->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});

    ui->mnuSettings = MakeMenu(this, nullptr, "mnuSettings", QStringLiteral("&Settings"));
    ui->mnuDoubleClick = MakeMenu(this, ui->mnuSettings, "mnuDoubleClick", QStringLiteral("Double click on caption response"));
    ui->mnuWillEdit = MakeAction(ui->mnuDoubleClick, "mnuWillEdit", QStringLiteral("Edit selected caption"));
    ui->mnuWillJump = MakeAction(ui->mnuDoubleClick, "mnuWillJump", QStringLiteral("Jump to video position"));
    // An action group is exclusive by default, so checking one response unchecks the other.
    auto* responses = new QActionGroup(this);
    for (auto* a : {ui->mnuWillEdit, ui->mnuWillJump}) {
        a->setCheckable(true);
        responses->addAction(a);
    }
    ui->mnuWillEdit->setChecked(true);

    ui->mnuFPS = MakeMenu(this, ui->mnuSettings, "mnuFPS", QStringLiteral("Source video FPS"));
    ui->mnuWhatsFps = MakeAction(ui->mnuFPS, "mnuWhatsFps", QStringLiteral("What's this?"));
    ui->mnuFPS->addSeparator();
    ui->mnu15fps = MakeAction(ui->mnuFPS, "mnu15fps", QStringLiteral("15 FPS"));
    ui->mnu20fps = MakeAction(ui->mnuFPS, "mnu20fps", QStringLiteral("20 fps"));
    ui->mnu25fps = MakeAction(ui->mnuFPS, "mnu25fps", QStringLiteral("25 FPS"));
    ui->mnu30fps = MakeAction(ui->mnuFPS, "mnu30fps", QStringLiteral("30 FPS"));
    // The fifth item stands for a rate that none of the four fixed items names, kept in
    // mVideoRate. It starts hidden and without a text, yet belongs to the same group, so choosing
    // it clears the mark on the others.
    ui->mnuVideoFps = MakeAction(ui->mnuFPS, "mnuVideoFps", QString());
    ui->mnuVideoFps->setVisible(false);
    auto* rates = new QActionGroup(this);
    for (auto* a : {ui->mnu15fps, ui->mnu20fps, ui->mnu25fps, ui->mnu30fps, ui->mnuVideoFps}) {
        a->setCheckable(true);
        rates->addAction(a);
    }
    // Sets only the check mark; the session's mFps is not touched here.
    ui->mnu25fps->setChecked(true);
    ui->mnuFont = MakeAction(ui->mnuSettings, "mnuFont", QStringLiteral("Subtitle preview font..."));
    ui->mnuSettings->addSeparator();
    ui->mnuEncoding = MakeAction(ui->mnuSettings, "mnuEncoding", QStringLiteral("Language and Encoding..."));

    ui->mnuHelp = MakeMenu(this, nullptr, "mnuHelp", QStringLiteral("&Help"));
    ui->mnuReadme = MakeAction(ui->mnuHelp, "mnuReadme", QStringLiteral("View readme file"));
    ui->mnuShortcutKeys = MakeAction(ui->mnuHelp, "mnuShortcutKeys", QStringLiteral("Shortcut keys..."));
    ui->mnuHelp->addSeparator();
    ui->mnuWebsite = MakeAction(ui->mnuHelp, "mnuWebsite", QStringLiteral("Go to Website..."));
    ui->mnuAbout = MakeAction(ui->mnuHelp, "mnuAbout", QStringLiteral("About Cuewright..."));

    // A disabled action ignores its shortcut as well, so the keys for editing, removing and
    // undoing do nothing at first. ShowCaptions enables Close all, and Undo and Redo follow the
    // history through UpdateUndoActions.
    for (auto* a : {ui->mnuSave, ui->mnuExportSrt, ui->mnuClose, ui->mnuEdit, ui->mnuRemove, ui->mnuReset, ui->mnuUndo, ui->mnuRedo})
        a->setEnabled(false);
    // These two are submenus rather than plain actions, so they cannot go through the loop above.
    SetMenuEnabled(ui->mnuAdd, false);
    SetMenuEnabled(ui->mnuFPS, false);
}

