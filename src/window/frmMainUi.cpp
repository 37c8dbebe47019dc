// Builds the main window's controls and menus with their design geometry,
// texts, shortcuts, check marks and states, and puts the interface texts of
// the current language on them.
#include "window/frmMainUi.h"

#include "app/WindowLayout.h"
#include "i18n/OwnTexts.h"
#include "i18n/StringTable.h"
#include "player/MediaPlayer.h"
#include "table/CaptionTableView.h"
#include "window/SplitterStrip.h"
#include "window/StatusLine.h"

#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTimer>

namespace {

constexpr float kTwips = layout::kTwipsPerPixel;

// Design geometry is in twips; widgets take pixels.
void Place(QWidget* w, float left, float top, float width, float height)
{
    // If a pixel is 15 twips, as at 96 dpi, a left of 4920 becomes 328. Each of the four numbers
    // is rounded by itself.
    w->setGeometry(qRound(left / kTwips), qRound(top / kTwips), qRound(width / kTwips), qRound(height / kTwips));
}

// Passes the parent as the last constructor argument, after any others, as Qt widgets expect:
// Make<QLabel>(client, name, text) becomes new QLabel(text, client). The parent owns the result,
// so nobody deletes it by hand.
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
    // Controls drawn inside the frame must be its siblings and not its children, because a
    // disabled parent disables everything below it. They are created after the frame so that they
    // stack above it.
    frame->setEnabled(false);
    return frame;
}

// The opaque background hides the piece of frame border the title lies across. The size is fitted
// here because callers use the label's height straight away to centre it on that border.
QLabel* MakeGroupTitle(QWidget* parent, const char* name, const QString& text)
{
    auto* label = Make<QLabel>(parent, name, text);
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, p.color(QPalette::Active, QPalette::Highlight));
    label->setPalette(p);
    label->setAutoFillBackground(true);
    label->adjustSize();
    return label;
}

QAction* MakeAction(QMenu* menu, const char* name, const QString& text, const QKeySequence& shortcut = {})
{
    auto* action = menu->addAction(text);
    action->setObjectName(QLatin1String(name));
    // Items without a default key pass an empty sequence, and their shortcut is left unset.
    if (!shortcut.isEmpty())
        action->setShortcut(shortcut);
    return action;
}

// With a parentMenu the result is a submenu and owner is not used. Without one it goes on the menu
// bar, and owner must then really be a QMainWindow, as the cast does not check.
QMenu* MakeMenu(QWidget* owner, QMenu* parentMenu, const char* name, const QString& text)
{
    auto* menu = parentMenu ? parentMenu->addMenu(text) : static_cast<QMainWindow*>(owner)->menuBar()->addMenu(text);
    menu->setObjectName(QLatin1String(name));
    // The menu and its action share one name, so a lookup by name has to give the type as well.
    menu->menuAction()->setObjectName(QLatin1String(name));
    return menu;
}

} // namespace

namespace Ui {

// Must run before retranslateUi, which writes to the controls and to the menu items. The English
// texts given here stand until then; the fixed frame rate items keep theirs afterwards.
void frmMain::setupUi(QMainWindow* window, MediaPlayer* player)
{
    BuildControls(window, player);
    BuildMenus(window);
}

// A disabled submenu also silences the shortcuts of the items inside it.
void frmMain::SetMenuEnabled(QMenu* menu, bool enabled)
{
    menu->menuAction()->setEnabled(enabled);
    menu->setEnabled(enabled);
}

// Creation order is stacking order among siblings, so frames come before what lies on them, and
// later controls cover earlier ones where their edges overlap.
void frmMain::BuildControls(QMainWindow* window, MediaPlayer* player)
{
    auto* client = new QWidget(window);
    client->setObjectName(QStringLiteral("client"));
    window->setCentralWidget(client);

    fraStatus = MakeGroupFrame(client, "fraStatus");
    Place(fraStatus, 120, 120, 9855, 855);
    // The labels sit on the client, over the frame, so they stay enabled.
    lblStatus = MakeGroupTitle(client, "lblStatus", QStringLiteral(" Status "));
    // Half the title's height is taken off the frame's top so that the border runs through its
    // middle: a title 16 pixels high starts 8 pixels above the line.
    lblStatus->move(qRound(240 / kTwips), qRound(120 / kTwips) - lblStatus->height() / 2);
    lblTextFile = Make<StatusLine>(client, "lblTextFile", QStringLiteral("Welcome to Cuewright."));
    Place(lblTextFile, 240, 330, 8880, 255);
    lblVideoFile = Make<StatusLine>(client, "lblVideoFile", QStringLiteral("Please open a text file and a video to begin."));
    Place(lblVideoFile, 240, 600, 8880, 255);
    imgIco = Make<QLabel>(client, "imgIco");
    imgIco->setPixmap(window->style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
    // Written as the status frame's corner plus an offset inside it: left 120 + 9240 = 9360, top
    // 120 + 240 = 360.
    Place(imgIco, 120 + 9240, 120 + 240, 480, 480);

    List1 = Make<QListView>(client, "List1");
    List1->setUniformItemSizes(true); // long files stay fast
    List1->setSelectionMode(QAbstractItemView::SingleSelection);
    // The lines view never opens an editor in place.
    List1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    List1->setEnabled(false);
    Place(List1, 120, 1080, 4815, 4935);

    imgSize = Make<SplitterStrip>(client, "imgSize");
    // Spans 4920 to 5040, where the preview and player begin. The list ends at 120 + 4815 = 4935,
    // so the strip covers its last 15 twips and, being created later, lies on top.
    Place(imgSize, 4920, 1080, 120, 4935);

    // A placeholder until ApplyTexts puts interface text 43 here. LeaveWelcome compares with that
    // text, so it does not recognise this one.
    lblSub = Make<QLabel>(client, "lblSub", QStringLiteral(".Welcome."));
    lblSub->setAlignment(Qt::AlignCenter);
    // Without this the label would not paint its black Window colour. ShowHeldCaption copies this
    // label's palette, so the colours set below reach the held figures too.
    lblSub->setAutoFillBackground(true);
    lblSub->setWordWrap(true);
    {
        QPalette p = lblSub->palette();
        p.setColor(QPalette::Window, Qt::black);
        p.setColor(QPalette::WindowText, Qt::white);
        lblSub->setPalette(p);
        QFont f(QStringLiteral("Arial"), 12);
        f.setBold(true);
        lblSub->setFont(f);
    }
    Place(lblSub, 5040, 1080, 4935, 975);

    // The player is made by the caller, but from here on client is its parent and deletes it with
    // the other controls.
    Player1 = player;
    Player1->setParent(client);
    Player1->setObjectName(QStringLiteral("Player1"));
    // Ends at 2040 + 3975 = 6015, level with the list's end at 1080 + 4935. Its top lies 15 twips
    // above the preview's end at 2055.
    Place(Player1, 5040, 2040, 4935, 3975);

    picBottom = Make<QWidget>(client, "picBottom");
    Place(picBottom, 0, 6120, 13215, 1560);
    {
        QFont f = picBottom->font();
        // Child widgets inherit this font unless they set their own, as lblMode does with its
        // smaller size.
        f.setPointSizeF(8);
        picBottom->setFont(f); // the panel's texts are written for a small dialog font
    }

    // Options
    fraOptions = MakeGroupFrame(picBottom, "fraOptions");
    Place(fraOptions, 120, 90, 3795, 1380);
    lblOptions = MakeGroupTitle(picBottom, "lblOptions", QStringLiteral(" Options "));
    lblOptions->move(qRound(240 / kTwips), qRound(90 / kTwips) - lblOptions->height() / 2 + 1);
    chkTiming = Make<QCheckBox>(picBottom, "chkTiming", QStringLiteral("Enable automatic timing limit"));
    Place(chkTiming, 240, 270, 3615, 255);
    lblMin = Make<QLabel>(picBottom, "lblMin", QStringLiteral("Min caption duration in ms:"));
    Place(lblMin, 240, 570, 2535, 255);
    // This and the 3000 below are only starting texts; RestoreDurationLimits writes the stored
    // limits over them.
    txtMin = Make<QLineEdit>(picBottom, "txtMin", QStringLiteral("800"));
    Place(txtMin, 2820, 540, 975, 285);
    lblMax = Make<QLabel>(picBottom, "lblMax", QStringLiteral("Max caption duration in ms:"));
    Place(lblMax, 240, 870, 2535, 255);
    txtMax = Make<QLineEdit>(picBottom, "txtMax", QStringLiteral("3000"));
    Place(txtMax, 2820, 840, 975, 285);
    chkImmediate = Make<QCheckBox>(picBottom, "chkImmediate", QStringLiteral("Immediate change of nearby captions"));
    // Set before any signal is connected, so the session learns of it from ConnectSession, which
    // reads the box.
    chkImmediate->setChecked(true);
    Place(chkImmediate, 240, 1170, 3615, 255);

    // Frame number and the stamping buttons
    fraFrame = MakeGroupFrame(picBottom, "fraFrame");
    Place(fraFrame, 4020, 90, 1815, 1380);
    lblFrame = MakeGroupTitle(picBottom, "lblFrame", QStringLiteral("Frame #"));
    lblFrame->move(qRound(4140 / kTwips), qRound(90 / kTwips) - lblFrame->height() / 2 + 1);
    txtFrame = Make<QLineEdit>(picBottom, "txtFrame", QStringLiteral("0"));
    txtFrame->setAlignment(Qt::AlignCenter);
    Place(txtFrame, 4140, 270, 1575, 285);
    cmdApply = Make<QPushButton>(picBottom, "cmdApply", QStringLiteral("Apply"));
    Place(cmdApply, 4140, 630, 1575, 375);
    cmdNext = Make<QPushButton>(picBottom, "cmdNext", QStringLiteral("Next"));
    Place(cmdNext, 4140, 1050, 765, 345);
    cmdEnd = Make<QPushButton>(picBottom, "cmdEnd", QStringLiteral("End"));
    Place(cmdEnd, 4950, 1050, 765, 345);
    // Auto-default is Qt's way of letting Enter press a button in a dialog; the stamping buttons
    // are kept out of it.
    for (auto* b : {cmdApply, cmdNext, cmdEnd})
        b->setAutoDefault(false);

    // Captioning mode
    fraMode = MakeGroupFrame(picBottom, "fraMode");
    Place(fraMode, 5940, 90, 4035, 1380);
    lblCaptioning = MakeGroupTitle(picBottom, "lblCaptioning", QStringLiteral(" Captioning mode "));
    lblCaptioning->move(qRound(6060 / kTwips), qRound(90 / kTwips) - lblCaptioning->height() / 2 + 1);
    optPress = Make<QRadioButton>(picBottom, "optPress", QStringLiteral("Press and hold (recommended)"));
    // The three mode buttons need no group object: radio buttons with the same parent exclude one
    // another. Moving one to another parent would break that.
    optPress->setChecked(true);
    Place(optPress, 6060, 240, 3855, 240);
    optManual = Make<QRadioButton>(picBottom, "optManual", QStringLiteral("Manual mode"));
    Place(optManual, 6060, 480, 3855, 240);
    optPreview = Make<QRadioButton>(picBottom, "optPreview", QStringLiteral("Preview only"));
    Place(optPreview, 6060, 720, 3855, 240);
    // Created empty. Its text depends on the mode and comes from retranslateUi or the session's
    // ModeChanged signal.
    lblMode = Make<QLabel>(picBottom, "lblMode");
    lblMode->setWordWrap(true);
    lblMode->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    {
        QFont f = lblMode->font();
        f.setPointSizeF(7);
        lblMode->setFont(f);
    }
    Place(lblMode, 6060, 975, 3855, 480);

    fraLogo = Make<QFrame>(picBottom, "fraLogo");
    fraLogo->setFrameShape(QFrame::StyledPanel);
    Place(fraLogo, 10080, 0, 3015, 1455);
    picLogo = Make<QLabel>(fraLogo, "picLogo", QStringLiteral("Cuewright"));
    picLogo->setAlignment(Qt::AlignCenter);
    {
        QFont f = picLogo->font();
        f.setPointSize(20);
        f.setBold(true);
        f.setItalic(true);
        picLogo->setFont(f);
    }
    // Uses the frame's size, so it must follow Place. The inset of 2 pixels leaves the border
    // visible.
    picLogo->setGeometry(fraLogo->rect().adjusted(2, 2, -2, -2));
    fraLogo->setVisible(false);

    // Everything that needs an open file starts disabled. The limit labels and boxes must start so
    // beside the unticked chkTiming, since TimingClicked only flips their state. The list type is
    // spelled out because the pointers are of different classes.
    for (QWidget* w : std::initializer_list<QWidget*>{List1, optPress, optManual, optPreview, cmdApply, cmdNext, cmdEnd,
                                                      chkTiming, lblMin, txtMin, lblMax, txtMax, chkImmediate, txtFrame})
        w->setEnabled(false);

    tblCaptions = Make<CaptionTableView>(client, "tblCaptions");
    // Copies the list's place, so List1 must have been placed already. The two views lie on the
    // same spot and ShowCaptionsAsTable shows one of them.
    tblCaptions->setGeometry(List1->geometry());
    tblCaptions->setEnabled(false);
    // Given no place here and kept hidden; ShowHeldCaption shows it while a caption is open and
    // raises it over its siblings.
    lblHeld = Make<QLabel>(client, "lblHeld");
    lblHeld->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblHeld->setAutoFillBackground(true);
    lblHeld->hide();

    // Not started here: PlayerStateChanged starts and stops it with playback.
    tmrFrame = new QTimer(window);
    tmrFrame->setObjectName(QStringLiteral("tmrFrame"));
    tmrFrame->setInterval(10);
    // Qt's default coarse timer may be off by about 5 percent; the precise type aims at the
    // millisecond.
    tmrFrame->setTimerType(Qt::PreciseTimer);

}

// Items appear in the order they are added, so moving a line moves the item in its menu.
void frmMain::BuildMenus(QMainWindow* window)
{
    mnuFile = MakeMenu(window, nullptr, "mnuFile", QStringLiteral("&File"));
    // The keys a desktop user tries first. They carry Ctrl, so none presses a focused Apply.
    mnuOpenText = MakeAction(mnuFile, "mnuOpenText", QStringLiteral("Open text file..."), QKeySequence(Qt::CTRL | Qt::Key_O));
    mnuOpenVideo = MakeAction(mnuFile, "mnuOpenVideo", QStringLiteral("Open video file..."),
                              QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O));
    mnuSave = MakeAction(mnuFile, "mnuSave", QStringLiteral("Save subtitle file..."), QKeySequence(Qt::CTRL | Qt::Key_S));
    mnuExportSrt = MakeAction(mnuFile, "mnuExportSrt", QStringLiteral("Export SubRip file..."));
    mnuExportVtt = MakeAction(mnuFile, "mnuExportVtt", QStringLiteral("Export WebVTT file..."));
    mnuExportAgain = MakeAction(mnuFile, "mnuExportAgain", QStringLiteral("Export again"),
                                QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_E));
    mnuClose = MakeAction(mnuFile, "mnuClose", QStringLiteral("Close all"));
    mnuFile->addSeparator();
    mnuRecent = MakeMenu(window, mnuFile, "mnuRecent", QStringLiteral("Recent files"));
    mnuFile->addSeparator();
    mnuExit = MakeAction(mnuFile, "mnuExit", QStringLiteral("Exit"), QKeySequence(Qt::CTRL | Qt::Key_Q));

    mnuActions = MakeMenu(window, nullptr, "mnuActions", QStringLiteral("&Actions"));
    mnuAdd = MakeMenu(window, mnuActions, "mnuAdd", QStringLiteral("Add caption to list"));
    mnuAddBelow = MakeAction(mnuAdd, "mnuAddBelow", QStringLiteral("Below selected caption"), QKeySequence(Qt::CTRL | Qt::Key_A));
    mnuAddBottom = MakeAction(mnuAdd, "mnuAddBottom", QStringLiteral("At the bottom of the list"), QKeySequence(Qt::CTRL | Qt::Key_B));
    mnuEdit = MakeAction(mnuActions, "mnuEdit", QStringLiteral("Edit selected caption"), QKeySequence(Qt::CTRL | Qt::Key_E));
    mnuRemove = MakeAction(mnuActions, "mnuRemove", QStringLiteral("Remove selected caption"), QKeySequence(Qt::CTRL | Qt::Key_R));
    mnuActions->addSeparator();
    mnuReset = MakeAction(mnuActions, "mnuReset", QStringLiteral("Remove all timing"), QKeySequence(Qt::CTRL | Qt::Key_U));
    mnuChangeRate = MakeAction(mnuActions, "mnuChangeRate", QStringLiteral("Change frame rate..."));
    mnuActions->addSeparator();
    mnuUndo = MakeAction(mnuActions, "mnuUndo", QStringLiteral("Undo"), QKeySequence(Qt::CTRL | Qt::Key_Z));
    mnuRedo = MakeAction(mnuActions, "mnuRedo", QStringLiteral("Redo"));
    // The first sequence is the one the menu shows; the second works as well.
    mnuRedo->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});

    mnuSettings = MakeMenu(window, nullptr, "mnuSettings", QStringLiteral("&Settings"));
    mnuDoubleClick = MakeMenu(window, mnuSettings, "mnuDoubleClick", QStringLiteral("Double click on caption response"));
    mnuWillEdit = MakeAction(mnuDoubleClick, "mnuWillEdit", QStringLiteral("Edit selected caption"));
    mnuWillJump = MakeAction(mnuDoubleClick, "mnuWillJump", QStringLiteral("Jump to video position"));
    // An action group is exclusive by default, so ticking one response unticks the other. The
    // window owns the group, which is why a local pointer is enough.
    auto* responses = new QActionGroup(window);
    for (auto* a : {mnuWillEdit, mnuWillJump}) {
        a->setCheckable(true);
        responses->addAction(a);
    }
    mnuWillEdit->setChecked(true);

    mnuFPS = MakeMenu(window, mnuSettings, "mnuFPS", QStringLiteral("Source video FPS"));
    mnuWhatsFps = MakeAction(mnuFPS, "mnuWhatsFps", QStringLiteral("What's window?"));
    mnuFPS->addSeparator();
    mnu15fps = MakeAction(mnuFPS, "mnu15fps", QStringLiteral("15 FPS"));
    mnu20fps = MakeAction(mnuFPS, "mnu20fps", QStringLiteral("20 fps"));
    mnu25fps = MakeAction(mnuFPS, "mnu25fps", QStringLiteral("25 FPS"));
    mnu30fps = MakeAction(mnuFPS, "mnu30fps", QStringLiteral("30 FPS"));
    // Starts hidden and without text; ApplyTexts words it from the video's rate, and only while it
    // is visible. It joins the group below, so choosing it unticks the fixed rates.
    mnuVideoFps = MakeAction(mnuFPS, "mnuVideoFps", QString());
    mnuVideoFps->setVisible(false);
    auto* rates = new QActionGroup(window);
    for (auto* a : {mnu15fps, mnu20fps, mnu25fps, mnu30fps, mnuVideoFps}) {
        a->setCheckable(true);
        rates->addAction(a);
    }
    // Only moves the tick. The rate itself reaches the session and the table through
    // CalculateFrames.
    mnu25fps->setChecked(true);
    mnuFont = MakeAction(mnuSettings, "mnuFont", QStringLiteral("Subtitle preview font..."));
    mnuSettings->addSeparator();
    mnuEncoding = MakeAction(mnuSettings, "mnuEncoding", QStringLiteral("Language and Encoding..."));

    mnuSettings->addSeparator();
    mnuTableView = MakeAction(mnuSettings, "mnuTableView", QStringLiteral("Show captions as a table"));
    mnuTableView->setCheckable(true);
    // CaptionView reads this mark, and ConnectTable uses it to choose the first view shown, so it
    // needs a value from the start.
    mnuTableView->setChecked(true);
    mnuTimingRules = MakeAction(mnuSettings, "mnuTimingRules", QStringLiteral("Timing rules..."));
    // The Actions menu was filled further up; these are appended to its end, below Redo.
    mnuActions->addSeparator();
    mnuNextProblem = MakeAction(mnuActions, "mnuNextProblem", QStringLiteral("Next problem"), QKeySequence(Qt::CTRL | Qt::Key_J));

    mnuHelp = MakeMenu(window, nullptr, "mnuHelp", QStringLiteral("&Help"));
    mnuReadme = MakeAction(mnuHelp, "mnuReadme", QStringLiteral("View readme file"));
    mnuShortcutKeys = MakeAction(mnuHelp, "mnuShortcutKeys", QStringLiteral("Shortcut keys..."));
    mnuHelp->addSeparator();
    mnuWebsite = MakeAction(mnuHelp, "mnuWebsite", QStringLiteral("Go to Website..."));
    mnuAbout = MakeAction(mnuHelp, "mnuAbout", QStringLiteral("About Cuewright..."));

    // A disabled action ignores its shortcut too, so Ctrl+S or Ctrl+Z does nothing until the item
    // is enabled.
    for (auto* a : {mnuSave, mnuExportSrt, mnuClose, mnuEdit, mnuRemove, mnuReset, mnuUndo, mnuRedo})
        a->setEnabled(false);
    for (auto* a : {mnuExportVtt, mnuExportAgain, mnuChangeRate})
        a->setEnabled(false);
    // Goes through SetMenuEnabled and not just the menu's entry, because Ctrl+A and Ctrl+B belong
    // to items inside this submenu.
    SetMenuEnabled(mnuAdd, false);
    SetMenuEnabled(mnuFPS, false);
    BuildReviewMenus();
}

// Called by ApplyTexts at each change of language, so it may run while files are open. It leaves
// the two status lines and the preview alone, since their text depends on what is open; ApplyTexts
// deals with those.
void frmMain::retranslateUi()
{
    const auto& t = modMain::gInterfaceText;
    // Pairs each action with its position in the interface texts. Menus are listed by their
    // menuAction, whose text is the menu's title, so one loop serves both kinds.
    const std::pair<QAction*, int> actions[] = {
        {mnuFile->menuAction(), 0}, {mnuOpenText, 1},   {mnuOpenVideo, 2},  {mnuSave, 3},
        {mnuClose, 4},              {mnuExit, 5},       {mnuSettings->menuAction(), 6},
        {mnuFPS->menuAction(), 7},  {mnuWhatsFps, 8},   {mnuAdd->menuAction(), 9},
        {mnuAddBelow, 10},          {mnuAddBottom, 11}, {mnuEdit, 12},      {mnuRemove, 13},
        {mnuReset, 14},             {mnuFont, 15},      {mnuHelp->menuAction(), 17},
        {mnuReadme, 18},            {mnuWebsite, 19},   {mnuAbout, 20},     {mnuActions->menuAction(), 77},
        {mnuDoubleClick->menuAction(), 85}, {mnuWillEdit, 86}, {mnuWillJump, 87},
    };
    for (const auto& [action, key] : actions)
        action->setText(t[key]);
    // Kept out of the table above because the dots have to be added to the text.
    mnuEncoding->setText(t[16] + QStringLiteral("..."));
    mnuShortcutKeys->setText(i18n::OwnText(i18n::OwnKey::ShortcutKeysItem));
    mnuExportSrt->setText(i18n::OwnText(i18n::OwnKey::ExportSubRip));
    mnuExportVtt->setText(i18n::OwnText(i18n::OwnKey::ExportWebVtt));
    mnuExportAgain->setText(i18n::OwnText(i18n::OwnKey::ExportAgainItem));
    mnuChangeRate->setText(i18n::OwnText(i18n::OwnKey::ChangeFrameRateItem));
    mnuRecent->setTitle(i18n::OwnText(i18n::OwnKey::RecentFilesMenu));
    mnuUndo->setText(i18n::OwnText(i18n::OwnKey::UndoItem));
    mnuRedo->setText(i18n::OwnText(i18n::OwnKey::RedoItem));
    mnuTableView->setText(i18n::OwnText(i18n::OwnKey::TableViewItem));
    mnuTimingRules->setText(i18n::OwnText(i18n::OwnKey::TimingRulesItem));
    mnuNextProblem->setText(i18n::OwnText(i18n::OwnKey::NextProblemItem));
    lblStatus->setText(QLatin1Char(' ') + t[21] + QLatin1Char(' '));
    // The new text may be longer or shorter, so the label is fitted again, or it would be cut off
    // or hide too much of the border. Its top left corner stays where BuildControls put it.
    lblStatus->adjustSize();
    lblOptions->setText(QLatin1Char(' ') + t[26] + QLatin1Char(' '));
    lblOptions->adjustSize();
    chkTiming->setText(t[27]);
    lblMin->setText(t[28]);
    lblMax->setText(t[29]);
    chkImmediate->setText(t[30]);
    lblFrame->setText(t[31]);
    lblFrame->adjustSize();
    lblCaptioning->setText(QLatin1Char(' ') + t[32] + QLatin1Char(' '));
    lblCaptioning->adjustSize();
    optPress->setText(t[33]);
    optManual->setText(t[34]);
    optPreview->setText(t[35]);
    // Chosen by the checked button, so a change of language keeps the description of the current
    // mode. If none is checked, the old text stays.
    if (optPress->isChecked())
        lblMode->setText(t[36]);
    else if (optManual->isChecked())
        lblMode->setText(t[37]);
    else if (optPreview->isChecked())
        lblMode->setText(t[38]);
    // Press and hold has its own wording; manual and preview share text 40.
    cmdApply->setText(optPress->isChecked() ? t[39] : t[40]);
    cmdNext->setText(t[41]);
    cmdEnd->setText(t[42]);
    List1->setToolTip(t[71]);
    // Both views get the same tip, since either may be the one shown.
    tblCaptions->setToolTip(t[71]);
    chkTiming->setToolTip(t[72]);
    txtMin->setToolTip(t[73]);
    txtMax->setToolTip(t[73]);
    chkImmediate->setToolTip(t[74]);
    txtFrame->setToolTip(t[75]);
    RetranslateReview();
}

} // namespace Ui
