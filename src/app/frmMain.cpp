/*
 * Builds the main window's controls and menus, fills them from the stored settings and keeps the
 * panes fitted to the window. The constructor creates the controls, then the menus, then the
 * connections, and Load later applies the stored values. Resizes and window state changes run
 * through LayOutWindow, which centres the splitter; a drag changes mSplitterLeft alone, and both
 * end in ApplyResize. EnableControls and DisableControls switch the window between having captions
 * to work on and having none. ListIndex and SetListIndex translate between the list's selection
 * and a row number, -1 standing for no selection.
 */
#include "app/frmMain.h"

#include "app/FailureRecord.h"
#include "app/Settings.h"
#include "app/SplitterStrip.h"
#include "app/WindowLayout.h"
#include "captions/CaptionListModel.h"
#include "i18n/LanguageState.h"
#include "i18n/StringTable.h"
#include "dialogs/modDialog.h"
#include "timing/MediaPlayer.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QTimer>

namespace {

constexpr float kTwips = layout::kTwipsPerPixel;

// Design geometry is in twips; widgets take pixels.
void Place(QWidget* w, float left, float top, float width, float height)
{
    // Each value is rounded to a pixel by itself: 4935 twips give 329 pixels, 255 give 17.
    // Positions are relative to the parent widget, not to the window.
    w->setGeometry(qRound(left / kTwips), qRound(top / kTwips), qRound(width / kTwips), qRound(height / kTwips));
}

template <class W, class... Args>
W* Make(QWidget* parent, const char* name, Args&&... args)
{
    // The parent goes last, as the Qt widget constructors expect it, so a text argument comes
    // before it. The parent then owns the widget and deletes it.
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
    frame->setEnabled(false);
    return frame;
}

QLabel* MakeGroupTitle(QWidget* parent, const char* name, const QString& text)
{
    auto* label = Make<QLabel>(parent, name, text);
    QPalette p = label->palette();
    // The colour is taken from the active group but set for all groups, so the title keeps its
    // colour when the window loses focus.
    p.setColor(QPalette::WindowText, p.color(QPalette::Active, QPalette::Highlight));
    label->setPalette(p);
    // The filled background hides the piece of frame border that runs behind the title.
    label->setAutoFillBackground(true);
    // Callers use the label's height to centre it on the frame's top edge, so it must have its
    // final size before it is returned.
    label->adjustSize();
    return label;
}

QAction* MakeAction(QMenu* menu, const char* name, const QString& text, const QKeySequence& shortcut = {})
{
    auto* action = menu->addAction(text);
    action->setObjectName(QLatin1String(name));
    if (!shortcut.isEmpty())
        action->setShortcut(shortcut);
    return action;
}

QMenu* MakeMenu(QWidget* owner, QMenu* parentMenu, const char* name, const QString& text)
{
    // Without a parent menu the new menu goes on the menu bar, and `owner` must then be a
    // QMainWindow because the cast is unchecked. With a parent menu `owner` is not used.
    auto* menu = parentMenu ? parentMenu->addMenu(text) : static_cast<QMainWindow*>(owner)->menuBar()->addMenu(text);
    menu->setObjectName(QLatin1String(name));
    // The entry that opens the menu is a QAction of its own, so it is given the name separately.
    menu->menuAction()->setObjectName(QLatin1String(name));
    return menu;
}

} // namespace

// One record shared by the whole program. It is created on the first call, so it can be used
// whatever the order in which other static objects are set up.
FailureRecord& gFailure()
{
    static FailureRecord record;
    return record;
}

// `player` must not be null: BuildControls makes it a child of the client area, and from then on
// the window owns it.
frmMain::frmMain(MediaPlayer* player, QWidget* parent) : QMainWindow(parent), Player1(player)
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Cuewright"));
    setWindowIcon(style()->standardIcon(QStyle::SP_MediaPlay));
    // The model has to exist before BuildControls, which hands it to the list.
    mCaptions = new CaptionListModel(this);
    BuildControls();
    BuildMenus();
    ConnectControls();
    // Design client area 10140 x 7710 twips, below the menu bar.
    resize(qRound(10140 / kTwips), qRound(7710 / kTwips) + menuBar()->sizeHint().height());
}

frmMain::~frmMain()
{
    // The filter is taken off while this object is still whole, so events sent as the child
    // widgets are destroyed no longer pass through it.
    qApp->removeEventFilter(this);
}

// Places the controls at their design positions, which the layout methods later adjust. Siblings
// created later lie on top, so each frame is made before the labels and fields that sit over it.
// Controls of the lower area are children of picBottom and move along with it.
void frmMain::BuildControls()
{
    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    setCentralWidget(client);

    fraStatus = MakeGroupFrame(client, "fraStatus");
    Place(fraStatus, 120, 120, 9855, 855);
    // The labels sit on the client, over the frame, so they stay enabled.
    lblStatus = MakeGroupTitle(client, "lblStatus", QStringLiteral(" Status "));
    // Half the label's height is taken off the frame's top, 120 twips or 8 pixels, so that the
    // title straddles the border.
    lblStatus->move(qRound(240 / kTwips), qRound(120 / kTwips) - lblStatus->height() / 2);
    lblTextFile = Make<QLabel>(client, "lblTextFile", QStringLiteral("Welcome to the Cuewright."));
    Place(lblTextFile, 240, 330, 8880, 255);
    lblVideoFile = Make<QLabel>(client, "lblVideoFile", QStringLiteral("Please open a text file and a video to begin."));
    Place(lblVideoFile, 240, 600, 8880, 255);
    imgIco = Make<QLabel>(client, "imgIco");
    imgIco->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
    // The left position is the frame's 120 plus an offset inside the frame; LayOutWindow builds it
    // the same way when it moves the icon.
    Place(imgIco, 120 + 9240, 120 + 240, 480, 480);

    List1 = Make<QListView>(client, "List1");
    List1->setModel(mCaptions);
    List1->setUniformItemSizes(true); // long files stay fast
    List1->setSelectionMode(QAbstractItemView::SingleSelection);
    List1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    List1->setEnabled(false);
    Place(List1, 120, 1080, 4815, 4935);

    imgSize = Make<SplitterStrip>(client, "imgSize");
    Place(imgSize, 4920, 1080, 120, 4935);

    lblSub = Make<QLabel>(client, "lblSub", QStringLiteral(".Welcome."));
    lblSub->setAlignment(Qt::AlignCenter);
    // Without this the black background set below would not be painted.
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

    Player1->setParent(client);
    Player1->setObjectName(QStringLiteral("Player1"));
    Place(Player1, 5040, 2040, 4935, 3975);

    picBottom = Make<QWidget>(client, "picBottom");
    // The panel is wider than the design window of 10140 twips, so that the logo, which ends at
    // 10080 + 3015 = 13095, fits inside it once the window is wide enough.
    Place(picBottom, 0, 6120, 13215, 1560);
    {
        QFont f = picBottom->font();
        // Set before the panel's children are made: they inherit it, and the group titles are
        // measured with it.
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
    txtMin = Make<QLineEdit>(picBottom, "txtMin", QStringLiteral("800"));
    Place(txtMin, 2820, 540, 975, 285);
    lblMax = Make<QLabel>(picBottom, "lblMax", QStringLiteral("Max caption duration in ms:"));
    Place(lblMax, 240, 870, 2535, 255);
    txtMax = Make<QLineEdit>(picBottom, "txtMax", QStringLiteral("3000"));
    Place(txtMax, 2820, 840, 975, 285);
    chkImmediate = Make<QCheckBox>(picBottom, "chkImmediate", QStringLiteral("Immediate change of nearby captions"));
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
    for (auto* b : {cmdApply, cmdNext, cmdEnd})
        b->setAutoDefault(false);

    // Captioning mode
    fraMode = MakeGroupFrame(picBottom, "fraMode");
    Place(fraMode, 5940, 90, 4035, 1380);
    lblCaptioning = MakeGroupTitle(picBottom, "lblCaptioning", QStringLiteral(" Captioning mode "));
    lblCaptioning->move(qRound(6060 / kTwips), qRound(90 / kTwips) - lblCaptioning->height() / 2 + 1);
    optPress = Make<QRadioButton>(picBottom, "optPress", QStringLiteral("Press and hold (recommended)"));
    // Radio buttons with the same parent exclude each other, so these three form one group through
    // picBottom. Another radio button placed directly in the panel would join it.
    optPress->setChecked(true);
    Place(optPress, 6060, 240, 3855, 240);
    optManual = Make<QRadioButton>(picBottom, "optManual", QStringLiteral("Manual mode"));
    Place(optManual, 6060, 480, 3855, 240);
    optPreview = Make<QRadioButton>(picBottom, "optPreview", QStringLiteral("Preview only"));
    Place(optPreview, 6060, 720, 3855, 240);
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
    // Uses the size that Place gave the frame above, and keeps the label 2 pixels inside the
    // border.
    picLogo->setGeometry(fraLogo->rect().adjusted(2, 2, -2, -2));
    // Stays hidden until LayOutWindow finds the window wide enough.
    fraLogo->setVisible(false);

    for (QWidget* w : std::initializer_list<QWidget*>{List1, optPress, optManual, optPreview, cmdApply, cmdNext, cmdEnd,
                                                      chkTiming, lblMin, txtMin, lblMax, txtMax, chkImmediate, txtFrame})
        w->setEnabled(false);

    // Both timers are only set up here, not started. Their intervals of 10 ms and 1 ms need the
    // precise type, because Qt's default coarse timers may deviate by about 5 percent.
    tmrFrame = new QTimer(this);
    tmrFrame->setObjectName(QStringLiteral("tmrFrame"));
    tmrFrame->setInterval(10);
    tmrFrame->setTimerType(Qt::PreciseTimer);
    tmrLimit = new QTimer(this);
    tmrLimit->setObjectName(QStringLiteral("tmrLimit"));
    tmrLimit->setInterval(1);
    tmrLimit->setTimerType(Qt::PreciseTimer);
}

// Creates the menus without connecting them; ConnectControls does that afterwards through the
// stored pointers. Entries that need captions are disabled at the end.
void frmMain::BuildMenus()
{
    mnuFile = MakeMenu(this, nullptr, "mnuFile", QStringLiteral("&File"));
    mnuOpenText = MakeAction(mnuFile, "mnuOpenText", QStringLiteral("Open text file..."));
    mnuOpenVideo = MakeAction(mnuFile, "mnuOpenVideo", QStringLiteral("Open video file..."));
    mnuSave = MakeAction(mnuFile, "mnuSave", QStringLiteral("Save subtitle file..."));
    mnuClose = MakeAction(mnuFile, "mnuClose", QStringLiteral("Close all"));
    mnuFile->addSeparator();
    mnuExit = MakeAction(mnuFile, "mnuExit", QStringLiteral("Exit"));

    mnuActions = MakeMenu(this, nullptr, "mnuActions", QStringLiteral("&Actions"));
    mnuAdd = MakeMenu(this, mnuActions, "mnuAdd", QStringLiteral("Add caption to list"));
    mnuAddBelow = MakeAction(mnuAdd, "mnuAddBelow", QStringLiteral("Below selected caption"), QKeySequence(Qt::CTRL | Qt::Key_A));
    mnuAddBottom = MakeAction(mnuAdd, "mnuAddBottom", QStringLiteral("At the bottom of the list"), QKeySequence(Qt::CTRL | Qt::Key_B));
    mnuEdit = MakeAction(mnuActions, "mnuEdit", QStringLiteral("Edit selected caption"), QKeySequence(Qt::CTRL | Qt::Key_E));
    mnuRemove = MakeAction(mnuActions, "mnuRemove", QStringLiteral("Remove selected caption"), QKeySequence(Qt::CTRL | Qt::Key_R));
    mnuActions->addSeparator();
    mnuReset = MakeAction(mnuActions, "mnuReset", QStringLiteral("Remove all timing"), QKeySequence(Qt::CTRL | Qt::Key_U));

    mnuSettings = MakeMenu(this, nullptr, "mnuSettings", QStringLiteral("&Settings"));
    mnuDoubleClick = MakeMenu(this, mnuSettings, "mnuDoubleClick", QStringLiteral("Double click on caption response"));
    mnuWillEdit = MakeAction(mnuDoubleClick, "mnuWillEdit", QStringLiteral("Edit selected caption"));
    mnuWillJump = MakeAction(mnuDoubleClick, "mnuWillJump", QStringLiteral("Jump to video position"));
    // The group is exclusive, so checking one response unchecks the other. closeEvent relies on
    // this and looks at mnuWillEdit alone.
    auto* responses = new QActionGroup(this);
    for (auto* a : {mnuWillEdit, mnuWillJump}) {
        a->setCheckable(true);
        responses->addAction(a);
    }
    mnuWillEdit->setChecked(true);

    mnuFPS = MakeMenu(this, mnuSettings, "mnuFPS", QStringLiteral("Source video FPS"));
    mnuWhatsFps = MakeAction(mnuFPS, "mnuWhatsFps", QStringLiteral("What's this?"));
    mnuFPS->addSeparator();
    mnu15fps = MakeAction(mnuFPS, "mnu15fps", QStringLiteral("15 FPS"));
    mnu20fps = MakeAction(mnuFPS, "mnu20fps", QStringLiteral("20 fps"));
    mnu25fps = MakeAction(mnuFPS, "mnu25fps", QStringLiteral("25 FPS"));
    mnu30fps = MakeAction(mnuFPS, "mnu30fps", QStringLiteral("30 FPS"));
    // The explanatory entry above is left out of this group because it is a command and not a
    // rate.
    auto* rates = new QActionGroup(this);
    for (auto* a : {mnu15fps, mnu20fps, mnu25fps, mnu30fps}) {
        a->setCheckable(true);
        rates->addAction(a);
    }
    // Must agree with the rate that Load passes to CalculateFrames.
    mnu25fps->setChecked(true);
    mnuFont = MakeAction(mnuSettings, "mnuFont", QStringLiteral("Subtitle preview font..."));
    mnuSettings->addSeparator();
    mnuEncoding = MakeAction(mnuSettings, "mnuEncoding", QStringLiteral("Language and Encoding..."));

    mnuHelp = MakeMenu(this, nullptr, "mnuHelp", QStringLiteral("&Help"));
    mnuReadme = MakeAction(mnuHelp, "mnuReadme", QStringLiteral("View readme file"));
    mnuShortcutKeys = MakeAction(mnuHelp, "mnuShortcutKeys", QStringLiteral("Shortcut keys..."));
    mnuHelp->addSeparator();
    mnuWebsite = MakeAction(mnuHelp, "mnuWebsite", QStringLiteral("Go to Website..."));
    mnuAbout = MakeAction(mnuHelp, "mnuAbout", QStringLiteral("About Cuewright..."));

    // The same five actions and two submenus are switched in EnableControls and DisableControls.
    // An action added here that depends on captions belongs in those two as well.
    for (auto* a : {mnuSave, mnuClose, mnuEdit, mnuRemove, mnuReset})
        a->setEnabled(false);
    SetMenuEnabled(mnuAdd, false);
    SetMenuEnabled(mnuFPS, false);
}

// A disabled submenu also silences the shortcuts of the items inside it.
void frmMain::SetMenuEnabled(QMenu* menu, bool enabled)
{
    // The action is the entry in the parent menu, which this greys out. The menu's own flag is set
    // too, as the shortcut handlers in ConnectControls test it with isEnabled.
    menu->menuAction()->setEnabled(enabled);
    menu->setEnabled(enabled);
}

// Runs after BuildControls and BuildMenus, since each sender must already exist when it is
// connected.
void frmMain::ConnectControls()
{
    connect(mnuOpenText, &QAction::triggered, this, &frmMain::OpenTextFile);
    connect(mnuOpenVideo, &QAction::triggered, this, &frmMain::OpenVideoFile);
    connect(mnuSave, &QAction::triggered, this, &frmMain::SaveSubtitleFile);
    connect(mnuClose, &QAction::triggered, this, &frmMain::CloseAll);
    connect(mnuExit, &QAction::triggered, this, &QWidget::close);

    // Items of a disabled submenu keep their shortcut in Qt; they act only while it is enabled.
    connect(mnuAddBelow, &QAction::triggered, this, [this] {
        // With row 4 selected the new caption is asked for at row 5. With no selection ListIndex
        // gives -1, so the row is 0, the top of the list.
        if (mnuAdd->isEnabled())
            AddCaption(ListIndex() + 1);
    });
    connect(mnuAddBottom, &QAction::triggered, this, [this] {
        // The count is the row just past the last caption, and 0 for an empty list.
        if (mnuAdd->isEnabled())
            AddCaption(mCaptions->count());
    });
    // The row is looked up when the action fires, not when it is connected, and is -1 when nothing
    // is selected.
    connect(mnuEdit, &QAction::triggered, this, [this] { EditCaption(ListIndex()); });
    connect(mnuRemove, &QAction::triggered, this, &frmMain::DeleteCaption);
    connect(mnuReset, &QAction::triggered, this, &frmMain::RemoveAllTiming);
    connect(List1, &QListView::doubleClicked, this, &frmMain::ListDoubleClick);

    connect(mnuWhatsFps, &QAction::triggered, this, [this] {
        if (mnuFPS->isEnabled())
            WhatsFps();
    });
    const std::pair<QAction*, quint8> rates[] = {{mnu15fps, 15}, {mnu20fps, 20}, {mnu25fps, 25}, {mnu30fps, 30}};
    // Each handler copies its action and rate, because the `rates` array is gone once this
    // function returns.
    for (const auto& [action, fps] : rates)
        connect(action, &QAction::triggered, this, [this, action = action, fps = fps] {
            ChangeFps(fps);
            // Done after ChangeFps, so the check mark ends on the chosen rate whatever happened to
            // the marks during the change.
            action->setChecked(true);
        });

    connect(imgSize, &SplitterStrip::PointerMoved, this, &frmMain::SplitterMoved);
    ConnectTiming();
    // Installed on the application, so events for other widgets and windows of the program reach
    // this window's filter first. It comes last, when the controls the filter may meet have been
    // built.
    qApp->installEventFilter(this);
}

// ---- loading ----

void frmMain::Load()
{
    setWindowTitle(QStringLiteral("Cuewright %1.%2.%3")
                       .arg(CUEWRIGHT_VERSION_MAJOR)
                       .arg(CUEWRIGHT_VERSION_MINOR)
                       .arg(CUEWRIGHT_VERSION_PATCH));
    // The same rate as the entry checked in BuildMenus.
    CalculateFrames(25);

    // An absent key reads as empty text, which converts to 0 and leaves the edit response checked.
    // Any number other than 1 does the same.
    if (settings::DoubleClickResponse(settings::Read(QStringLiteral("DoubleClickEdit"))) == 1)
        mnuWillJump->setChecked(true);

    // Starts with an empty record, so that the message at the end cannot show a failure from
    // before the settings were read.
    gFailure().Clear();
    // Has to come before the language test, because it is what sets gLanguage.
    ApplyStoredSettings();

    // Step 12: the first start asks for a language; later starts apply the saved one.
    if (modMain::gLanguage == QLatin1String("---"))
        modMain::ShowLanguageDialog(this);
    else
        modMain::ApplyTranslation(this);
    modMain::SyncCharsetList();

    // At most one message appears, for the failure still on record after the language step,
    // however many settings could not be applied.
    if (gFailure().IsSet())
        modDialog::MsgBox(this, QMessageBox::Warning, RuntimeErrorText(gFailure()));
    // Cleared once more, so that a failure from loading is not taken for one of a later operation.
    gFailure().Clear();
}

// Steps that fail here keep the design value; a later step starts a fresh
// failure record, so nothing of this is reported.
void frmMain::ApplyStoredSettings()
{
    // Starts from the preview's present font, so a part that cannot be applied keeps its design
    // value while the others still change.
    QFont font = lblSub->font();
    font.setFamily(settings::Read(QStringLiteral("FontName"), QStringLiteral("Arial")));

    // Val returns 0 for text that does not start with a number, and the range test then rejects
    // it. "14.5" gives 14.5 points, and "12pt" is accepted as 12.
    const double size = settings::Val(settings::Read(QStringLiteral("FontSize"), QStringLiteral("12")));
    if (size > 0 && size <= 2048)
        font.setPointSizeF(size);
    else
        gFailure().Set(380, QStringLiteral("Invalid property value"));

    // The condition asks whether the text converted, not whether it is true: "False" enters the
    // branch and turns bold off.
    if (const auto bold = settings::ToBool(settings::Read(QStringLiteral("FontBold"), QStringLiteral("True"))))
        font.setBold(*bold);
    else
        gFailure().Set(13, QStringLiteral("Type mismatch"));
    lblSub->setFont(font);

    // The default 16777215 is 0xFFFFFF, white. The range test refuses negative numbers and
    // anything above three bytes.
    const auto colour = settings::ToInt32(settings::Read(QStringLiteral("FontColor"), QStringLiteral("16777215")));
    if (colour && *colour >= 0 && *colour <= 0xFFFFFF) {
        QPalette p = lblSub->palette();
        // Red is in the lowest byte, the reverse of the usual RRGGBB order. A stored 16711680,
        // 0xFF0000, therefore gives red 0, green 0 and blue 255.
        p.setColor(QPalette::WindowText, QColor(*colour & 0xFF, (*colour >> 8) & 0xFF, (*colour >> 16) & 0xFF));
        lblSub->setPalette(p);
    } else {
        gFailure().Set(13, QStringLiteral("Type mismatch"));
    }

    // "---" means that no language has been saved, and Load opens the language dialog on seeing
    // it.
    modMain::gLanguage = settings::Read(QStringLiteral("Language"), QStringLiteral("---"));

    if (const auto charset = settings::ToInt16(settings::Read(QStringLiteral("Charset"), QStringLiteral("0"))))
        modMain::gSubtitleCharset = *charset;
    else
        gFailure().Set(6, QStringLiteral("Overflow"));

    // The numbers are those closeEvent writes: 0 normal, 1 minimised, 2 maximised. A value from 3
    // to 255 converts but is recorded as invalid, and the window state is left alone.
    if (auto state = settings::ToByte(settings::Read(QStringLiteral("WindowState"), QStringLiteral("0")))) {
        // A window closed while minimised opens at normal size, so that it does not start out of
        // sight.
        if (*state == 1)
            *state = 0;
        if (*state == 2)
            setWindowState(windowState() | Qt::WindowMaximized);
        else if (*state != 0)
            gFailure().Set(380, QStringLiteral("Invalid property value"));
    } else {
        gFailure().Set(6, QStringLiteral("Overflow"));
    }
}

// ---- control states ----

void frmMain::EnableControls()
{
    // Removes the welcome text, which CloseAll puts back.
    lblSub->clear();
    // The Next and End buttons, the preview mode and the duration fields are not in this list,
    // although BuildControls disabled them too; this method does not enable them directly.
    for (QWidget* w : std::initializer_list<QWidget*>{List1, optPress, optManual, cmdApply, chkTiming})
        w->setEnabled(true);
    chkTiming->setChecked(true);
    chkImmediate->setEnabled(true);
    txtFrame->setEnabled(true);
    for (auto* a : {mnuSave, mnuClose, mnuEdit, mnuRemove, mnuReset})
        a->setEnabled(true);
    SetMenuEnabled(mnuFPS, true);
    SetMenuEnabled(mnuAdd, true);
}

// Undoes EnableControls: it empties the list, takes the video away from the player and disables
// the same controls and menus. The preview text is left to the caller.
void frmMain::DisableControls()
{
    mCaptions->clear();
    // Playback is stopped before the file is withdrawn; the null path stands for no video.
    Player1->Stop();
    Player1->SetMediaFile(QString());
    for (QWidget* w : std::initializer_list<QWidget*>{List1, optPress, optManual, cmdApply, chkTiming})
        w->setEnabled(false);
    chkTiming->setChecked(false);
    chkImmediate->setEnabled(false);
    txtFrame->setEnabled(false);
    for (auto* a : {mnuSave, mnuClose, mnuEdit, mnuRemove, mnuReset})
        a->setEnabled(false);
    SetMenuEnabled(mnuFPS, false);
    SetMenuEnabled(mnuAdd, false);
    // These come from the interface text table, so they follow the chosen language, unlike the
    // design texts set in BuildControls.
    lblTextFile->setText(modMain::gInterfaceText[22]);
    lblVideoFile->setText(modMain::gInterfaceText[23]);
}

// DisableControls does not touch the preview, so the greeting is restored here.
void frmMain::CloseAll()
{
    DisableControls();
    lblSub->setText(QStringLiteral(".Welcome."));
}

// Stores the window state and the double-click response, then ends the event loop. The settings
// are saved before the exit call, and the close is always accepted.
void frmMain::closeEvent(QCloseEvent* event)
{
    // Minimised is tested first because a window can carry the minimised and maximised flags
    // together.
    const int state = isMinimized() ? 1 : isMaximized() ? 2 : 0;
    settings::Save(QStringLiteral("WindowState"), QString::number(state));
    // "1" stands for jumping to the video position, the value Load looks for.
    settings::Save(QStringLiteral("DoubleClickEdit"), mnuWillEdit->isChecked() ? QStringLiteral("0") : QStringLiteral("1"));
    event->accept();
    // Every window ends with this one, the hidden start-up dialog included.
    QCoreApplication::exit(0);
}

// ---- layout ----

void frmMain::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    LayOutWindow();
}

void frmMain::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    // Maximising and restoring also lay the window out again; LayOutWindow itself ignores the
    // minimised state.
    if (event->type() == QEvent::WindowStateChange)
        LayOutWindow();
}

// Converts the window's pixels to twips, applies the computed heights and the centred splitter,
// and leaves the widths of the panes to ApplyResize.
void frmMain::LayOutWindow()
{
    // A minimised window has no useful size, so the last layout is kept for when it returns.
    if (isMinimized())
        return;
    // The rules take the outer size. Title bars and menu bars differ between
    // desktops, so the height is the client area's plus the 855 twips of
    // title, menu and border that the rules allow for: the bottom panel then
    // sits at the bottom on every desktop.
    const float width = frameGeometry().width() * kTwips;
    // For a client height of 514 pixels this is 7710 + 855 = 8565 twips. The panel top becomes
    // 8565 - 855 - 1560 = 6150, or 410 pixels, and the 104 pixel panel ends exactly at 514.
    const float height = centralWidget()->height() * kTwips + layout::Constants{}.statusFrameHeight;
    const auto l = layout::LayOutWindow(width, height);
    picBottom->move(picBottom->x(), qRound(l.bottomPanelTop / kTwips));
    // Kept in twips for later drags. Since it is overwritten on each layout, a position the user
    // dragged to is lost when the window is resized.
    mSplitterLeft = l.splitterLeft;
    fraStatus->resize(qRound(l.statusFrameWidth / kTwips), fraStatus->height());
    imgSize->resize(imgSize->width(), qRound(l.splitterHeight / kTwips));
    List1->resize(List1->width(), qRound(l.listHeight / kTwips));
    // The list's height is read back after the resize, since a widget may take a different size
    // from the one asked for. If it is 335 pixels, the player gets 5025 - 975 = 4050 twips, or 270
    // pixels.
    Player1->resize(Player1->width(), qRound(layout::PlayerHeight(List1->height() * kTwips) / kTwips));
    // iconLeft counts from the frame's left edge, so the frame's own position is added.
    imgIco->move(fraStatus->x() + qRound(l.iconLeft / kTwips), imgIco->y());
    ApplyResize();
    fraLogo->setVisible(l.logoVisible);
    picLogo->setVisible(l.logoVisible);
}

// Sets horizontal positions and widths from mSplitterLeft and keeps each widget's top and height,
// so a drag can call it without a full layout.
void frmMain::ApplyResize()
{
    imgSize->move(qRound(mSplitterLeft / kTwips), imgSize->y());
    const auto p = layout::ApplyResize(mSplitterLeft, frameGeometry().width() * kTwips);
    List1->resize(qRound(p.listWidth / kTwips), List1->height());
    lblSub->setGeometry(qRound(p.previewLeft / kTwips), lblSub->y(), qRound(p.previewWidth / kTwips), lblSub->height());
    Player1->setGeometry(qRound(p.playerLeft / kTwips), Player1->y(), qRound(p.playerWidth / kTwips), Player1->height());
}

// The button test is an exact match, so holding the right button as well stops the drag. `xPixels`
// counts from the strip's left edge: with the splitter at 5070, a pointer at 4 pixels gives 5070 +
// 60 = 5130. The pane widths are read from the widgets as they stand, and a pane of 33 pixels (495
// twips) or less sends the splitter to the middle.
void frmMain::SplitterMoved(Qt::MouseButtons buttons, int xPixels)
{
    const auto left = layout::DragSplitter(buttons == Qt::LeftButton, xPixels * kTwips, mSplitterLeft,
                                           List1->width() * kTwips, Player1->width() * kTwips,
                                           frameGeometry().width() * kTwips);
    if (!left)
        return;
    mSplitterLeft = *left;
    ApplyResize();
}

// ---- selection ----

int frmMain::ListIndex() const
{
    // A view can keep a current row after its selection is cleared, so both are checked; otherwise
    // a row that no longer looks selected would be returned.
    const QModelIndex current = List1->currentIndex();
    return current.isValid() && List1->selectionModel()->isSelected(current) ? current.row() : -1;
}

// Selects one row, or nothing when `index` is out of range, so -1 can be passed to drop the
// selection.
void frmMain::SetListIndex(int index)
{
    if (index < 0 || index >= mCaptions->count()) {
        List1->selectionModel()->clearSelection();
        // Clearing the selection leaves the current row in place, so that is reset separately.
        List1->setCurrentIndex(QModelIndex());
        return;
    }
    const QModelIndex i = mCaptions->index(index);
    // Moves the current row and the selection together, which ListIndex needs to report this row.
    List1->selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect);
    List1->scrollTo(i);
}
