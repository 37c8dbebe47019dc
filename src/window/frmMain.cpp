#include "window/frmMain.h"

#include "app/FailureRecord.h"
#include "window/MenuShortcuts.h"
#include "app/Settings.h"
#include "window/SplitterStrip.h"
#include "app/WindowLayout.h"
#include "captions/AutosaveWriter.h"
#include "captions/CaptionHistory.h"
#include "captions/CaptionListModel.h"
#include "dialogs/LanguageDialog.h"
#include "i18n/LanguageState.h"
#include "i18n/StringTable.h"
#include "dialogs/modDialog.h"
#include "player/MediaPlayer.h"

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
#include <QTimer>

namespace {
constexpr float kTwips = layout::kTwipsPerPixel;
} // namespace

frmMain::frmMain(MediaPlayer* player, QWidget* parent) : QMainWindow(parent), Player1(player)
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Cuewright"));
    setAcceptDrops(true); // text files and videos dropped from a file manager
    mCaptions = new CaptionListModel(this);
    mHistory = new CaptionHistory(mCaptions, this);
    mTitle = windowTitle();
    BuildControls();
    BuildMenus();
    ConnectControls();
    // Design client area 10140 x 7710 twips, below the menu bar. The layout
    // rules only move the list, preview and player, so a smaller window would
    // cut off the bottom panel and the player's controls.
    const QSize design(qRound(10140 / kTwips), qRound(7710 / kTwips) + menuBar()->sizeHint().height());
    setMinimumSize(design);
    resize(design);
}

frmMain::~frmMain()
{
    qApp->removeEventFilter(this);
    // The history goes with the children, after the autosave: its last signals are not for this window.
    disconnect(mHistory->Stack(), nullptr, this, nullptr);
}

// A disabled submenu also silences the shortcuts of the items inside it.
void frmMain::SetMenuEnabled(QMenu* menu, bool enabled)
{
    menu->menuAction()->setEnabled(enabled);
    menu->setEnabled(enabled);
}

void frmMain::ConnectControls()
{
    connect(mnuOpenText, &QAction::triggered, this, &frmMain::OpenTextFile);
    connect(mnuOpenVideo, &QAction::triggered, this, &frmMain::OpenVideoFile);
    connect(mnuSave, &QAction::triggered, this, &frmMain::SaveSubtitleFile);
    connect(mnuExportSrt, &QAction::triggered, this, &frmMain::ExportSubRipFile);
    connect(mnuClose, &QAction::triggered, this, &frmMain::CloseAll);
    connect(mnuExit, &QAction::triggered, this, &QWidget::close);

    // Items of a disabled submenu keep their shortcut in Qt; they act only while it is enabled.
    connect(mnuAddBelow, &QAction::triggered, this, [this] {
        if (mnuAdd->isEnabled())
            AddCaption(ListIndex() + 1);
    });
    connect(mnuAddBottom, &QAction::triggered, this, [this] {
        if (mnuAdd->isEnabled())
            AddCaption(mCaptions->count());
    });
    connect(mnuEdit, &QAction::triggered, this, [this] { EditCaption(ListIndex()); });
    connect(mnuRemove, &QAction::triggered, this, &frmMain::DeleteCaption);
    connect(mnuReset, &QAction::triggered, this, &frmMain::RemoveAllTiming);
    connect(mnuUndo, &QAction::triggered, this, &frmMain::UndoClicked);
    connect(mnuRedo, &QAction::triggered, this, &frmMain::RedoClicked);
    connect(mHistory->Stack(), &QUndoStack::cleanChanged, this, &frmMain::ShowModified);
    connect(mHistory->Stack(), &QUndoStack::canUndoChanged, this, &frmMain::UpdateUndoActions);
    connect(mHistory->Stack(), &QUndoStack::canRedoChanged, this, &frmMain::UpdateUndoActions);
    connect(mHistory, &CaptionHistory::Applied, this,
            [this](int row) { SetListIndex(qMin(row, mCaptions->count() - 1)); });
    connect(List1, &QListView::doubleClicked, this, &frmMain::ListDoubleClick);

    connect(mnuWhatsFps, &QAction::triggered, this, [this] {
        if (mnuFPS->isEnabled())
            WhatsFps();
    });
    const std::pair<QAction*, int> rates[] = {{mnu15fps, 15}, {mnu20fps, 20}, {mnu25fps, 25}, {mnu30fps, 30}};
    for (const auto& [action, fps] : rates)
        connect(action, &QAction::triggered, this, [this, action = action, fps = fps] { ChooseRate(action, fps); });
    connect(mnuVideoFps, &QAction::triggered, this, [this] { ChooseRate(mnuVideoFps, mVideoRate); });

    connect(mnuFont, &QAction::triggered, this, &frmMain::FontClicked);
    connect(mnuEncoding, &QAction::triggered, this, [this] { modMain::ShowLanguageDialog(this); });
    connect(imgSize, &SplitterStrip::PointerMoved, this, &frmMain::SplitterMoved);
    ConnectTiming();
    ConnectHelp();
    ConnectAutosave();
    qApp->installEventFilter(this);
    new MenuShortcuts(this); // Ctrl+A and the rest act even where a text box would take the key
}

// ---- loading ----

void frmMain::Load()
{
    mTitle = QStringLiteral("Cuewright %1.%2.%3")
                 .arg(CUEWRIGHT_VERSION_MAJOR)
                 .arg(CUEWRIGHT_VERSION_MINOR)
                 .arg(CUEWRIGHT_VERSION_PATCH);
    ShowModified();
    CalculateFrames(25);

    if (settings::DoubleClickResponse(settings::Read(QStringLiteral("DoubleClickEdit"))) == 1)
        mnuWillJump->setChecked(true);

    gFailure().Clear();
    ApplyStoredSettings();
    FillRecentMenu();

    // Step 12: the first start asks for a language; later starts apply the
    // saved one. Applying it detects the system's character set, but the one
    // the user chose and stored is the one the subtitles keep. A stored
    // setting that could not be applied above is not reported.
    gFailure().Clear();
    if (modMain::gLanguage == QLatin1String("---")) {
        modMain::ShowLanguageDialog(this);
    } else {
        modMain::ApplyTranslation(this);
        // The translation detects the system's character set; a saved choice wins.
        RestoreSavedCharset();
        modMain::SyncCharsetList();
    }
    ApplySubtitleCharset();

    if (gFailure().IsSet())
        modDialog::MsgBox(this, QMessageBox::Warning, RuntimeErrorText(gFailure()));
    gFailure().Clear();
}

// Steps that fail here keep the design value; a later step starts a fresh
// failure record, so nothing of this is reported.
void frmMain::ApplyStoredSettings()
{
    QFont font = lblSub->font();
    font.setFamily(settings::Read(QStringLiteral("FontName"), QStringLiteral("Arial")));

    const double size = settings::Val(settings::Read(QStringLiteral("FontSize"), QStringLiteral("12")));
    if (size > 0 && size <= 2048)
        font.setPointSizeF(size);
    else
        gFailure().Set(380, QStringLiteral("Invalid property value"));

    if (const auto bold = settings::ToBool(settings::Read(QStringLiteral("FontBold"), QStringLiteral("True"))))
        font.setBold(*bold);
    else
        gFailure().Set(13, QStringLiteral("Type mismatch"));
    lblSub->setFont(font);

    const auto colour = settings::ToInt32(settings::Read(QStringLiteral("FontColor"), QStringLiteral("16777215")));
    if (colour && *colour >= 0 && *colour <= 0xFFFFFF) {
        QPalette p = lblSub->palette();
        p.setColor(QPalette::WindowText, QColor(*colour & 0xFF, (*colour >> 8) & 0xFF, (*colour >> 16) & 0xFF));
        lblSub->setPalette(p);
    } else {
        gFailure().Set(13, QStringLiteral("Type mismatch"));
    }

    modMain::gLanguage = settings::Read(QStringLiteral("Language"), QStringLiteral("---"));

    if (const auto charset = settings::ToInt16(settings::Read(QStringLiteral("Charset"), QStringLiteral("0"))))
        modMain::gSubtitleCharset = *charset;
    else
        gFailure().Set(6, QStringLiteral("Overflow"));

    if (auto state = settings::ToByte(settings::Read(QStringLiteral("WindowState"), QStringLiteral("0")))) {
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
    lblSub->clear();
    for (QWidget* w : std::initializer_list<QWidget*>{List1, optPress, optManual, cmdApply, chkTiming})
        w->setEnabled(true);
    chkTiming->setChecked(true);
    chkImmediate->setEnabled(true);
    txtFrame->setEnabled(true);
    for (auto* a : {mnuSave, mnuExportSrt, mnuClose, mnuEdit, mnuRemove, mnuReset})
        a->setEnabled(true);
    SetMenuEnabled(mnuFPS, true);
    SetMenuEnabled(mnuAdd, true);
}

void frmMain::DisableControls()
{
    mCaptions->clear();
    mHistory->Clear();
    Player1->Stop();
    Player1->SetMediaFile(QString());
    for (QWidget* w : std::initializer_list<QWidget*>{List1, optPress, optManual, cmdApply, chkTiming})
        w->setEnabled(false);
    chkTiming->setChecked(false);
    chkImmediate->setEnabled(false);
    txtFrame->setEnabled(false);
    for (auto* a : {mnuSave, mnuExportSrt, mnuClose, mnuEdit, mnuRemove, mnuReset})
        a->setEnabled(false);
    SetMenuEnabled(mnuFPS, false);
    SetMenuEnabled(mnuAdd, false);
    // The frame rate and its menu stay as they are; what the files said goes.
    mHeaderFps.reset();
    mExportLeftOut = 0;
    mTextPath.clear();
    mVideoFileShown.clear();
    lblTextFile->setText(modMain::gInterfaceText[22]);
    lblVideoFile->setText(modMain::gInterfaceText[23]);
}

void frmMain::CloseAll()
{
    if (!AskToSaveChanges())
        return;
    DisableControls();
    RemoveAutosave();
    lblSub->setText(QStringLiteral(".Welcome."));
}

void frmMain::closeEvent(QCloseEvent* event)
{
    if (!AskToSaveChanges()) {
        event->ignore();
        return;
    }
    const int state = isMinimized() ? 1 : isMaximized() ? 2 : 0;
    settings::Save(QStringLiteral("WindowState"), QString::number(state));
    settings::Save(QStringLiteral("DoubleClickEdit"), mnuWillEdit->isChecked() ? QStringLiteral("0") : QStringLiteral("1"));
    RemoveAutosave(); // saved or discarded: nothing is left to restore
    event->accept();
    // Every window ends with this one, the hidden start-up dialog included.
    QCoreApplication::exit(0);
}

// Qt's modified mark needs "[*]" in the title; it is there only while the
// list has unsaved changes, so that the title is otherwise exactly the name
// and the version.
void frmMain::ShowModified()
{
    const bool modified = mHistory->IsModified();
    setWindowTitle(modified ? mTitle + QStringLiteral("[*]") : mTitle);
    setWindowModified(modified);
}

// Undo and Redo are off while a caption is open: its stamp is not a step yet.
void frmMain::UpdateUndoActions()
{
    mnuUndo->setEnabled(!mCaptionOpen && mHistory->Stack()->canUndo());
    mnuRedo->setEnabled(!mCaptionOpen && mHistory->Stack()->canRedo());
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
    if (event->type() == QEvent::WindowStateChange)
        LayOutWindow();
}

void frmMain::LayOutWindow()
{
    if (isMinimized())
        return;
    // The rules take the outer size. Title bars and menu bars differ between
    // desktops, so the height is the client area's plus the 855 twips of
    // title, menu and border that the rules allow for: the bottom panel then
    // sits at the bottom on every desktop.
    const float width = frameGeometry().width() * kTwips;
    const float height = centralWidget()->height() * kTwips + layout::Constants{}.statusFrameHeight;
    const auto l = layout::LayOutWindow(width, height);
    picBottom->move(picBottom->x(), qRound(l.bottomPanelTop / kTwips));
    mSplitterLeft = l.splitterLeft;
    fraStatus->resize(qRound(l.statusFrameWidth / kTwips), fraStatus->height());
    imgSize->resize(imgSize->width(), qRound(l.splitterHeight / kTwips));
    List1->resize(List1->width(), qRound(l.listHeight / kTwips));
    Player1->resize(Player1->width(), qRound(layout::PlayerHeight(List1->height() * kTwips) / kTwips));
    imgIco->move(fraStatus->x() + qRound(l.iconLeft / kTwips), imgIco->y());
    ApplyResize();
    fraLogo->setVisible(l.logoVisible);
    picLogo->setVisible(l.logoVisible);
}

void frmMain::ApplyResize()
{
    imgSize->move(qRound(mSplitterLeft / kTwips), imgSize->y());
    const auto p = layout::ApplyResize(mSplitterLeft, frameGeometry().width() * kTwips);
    List1->resize(qRound(p.listWidth / kTwips), List1->height());
    lblSub->setGeometry(qRound(p.previewLeft / kTwips), lblSub->y(), qRound(p.previewWidth / kTwips), lblSub->height());
    Player1->setGeometry(qRound(p.playerLeft / kTwips), Player1->y(), qRound(p.playerWidth / kTwips), Player1->height());
}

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
    const QModelIndex current = List1->currentIndex();
    return current.isValid() && List1->selectionModel()->isSelected(current) ? current.row() : -1;
}

void frmMain::SetListIndex(int index)
{
    if (index < 0 || index >= mCaptions->count()) {
        List1->selectionModel()->clearSelection();
        List1->setCurrentIndex(QModelIndex());
        return;
    }
    const QModelIndex i = mCaptions->index(index);
    List1->selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect);
    List1->scrollTo(i);
}
