#include "window/frmMain.h"

#include "app/FailureRecord.h"
#include "window/MenuShortcuts.h"
#include "app/Settings.h"
#include "window/SplitterStrip.h"
#include "app/WindowLayout.h"
#include "captions/CaptionDocument.h"
#include "captions/CaptionHistory.h"
#include "captions/CaptionListModel.h"
#include "dialogs/LanguageDialog.h"
#include "i18n/LanguageState.h"
#include "i18n/StringTable.h"
#include "dialogs/modDialog.h"
#include "player/MediaPlayer.h"
#include "timing/CaptioningSession.h"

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

frmMain::frmMain(MediaPlayer* player, QWidget* parent) : QMainWindow(parent), ui(std::make_unique<Ui::frmMain>())
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Cuewright"));
    setAcceptDrops(true); // text files and videos dropped from a file manager
    ui->Player1 = player;
    mDocument = new CaptionDocument(this);
    mSession = new timing::CaptioningSession(mDocument, this);
    mDocument->SetAutosaveContext([this] {
        return CaptionDocument::AutosaveContext{ui->Player1->MediaFile(), mSession->mFps};
    });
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
    // The document goes with the children; its history's last signals are not for this window.
    disconnect(History()->Stack(), nullptr, this, nullptr);
    disconnect(mSession, nullptr, this, nullptr);
}

CaptionListModel* frmMain::Captions() const
{
    return mDocument->Captions();
}

CaptionHistory* frmMain::History() const
{
    return mDocument->History();
}

// A disabled submenu also silences the shortcuts of the items inside it.
void frmMain::SetMenuEnabled(QMenu* menu, bool enabled)
{
    menu->menuAction()->setEnabled(enabled);
    menu->setEnabled(enabled);
}

void frmMain::ConnectControls()
{
    connect(ui->mnuOpenText, &QAction::triggered, this, &frmMain::OpenTextFile);
    connect(ui->mnuOpenVideo, &QAction::triggered, this, &frmMain::OpenVideoFile);
    connect(ui->mnuSave, &QAction::triggered, this, &frmMain::SaveSubtitleFile);
    connect(ui->mnuExportSrt, &QAction::triggered, this, &frmMain::ExportSubRipFile);
    connect(ui->mnuClose, &QAction::triggered, this, &frmMain::CloseAll);
    connect(ui->mnuExit, &QAction::triggered, this, &QWidget::close);

    // Items of a disabled submenu keep their shortcut in Qt; they act only while it is enabled.
    connect(ui->mnuAddBelow, &QAction::triggered, this, [this] {
        if (ui->mnuAdd->isEnabled())
            AddCaption(ListIndex() + 1);
    });
    connect(ui->mnuAddBottom, &QAction::triggered, this, [this] {
        if (ui->mnuAdd->isEnabled())
            AddCaption(Captions()->count());
    });
    connect(ui->mnuEdit, &QAction::triggered, this, [this] { EditCaption(ListIndex()); });
    connect(ui->mnuRemove, &QAction::triggered, this, &frmMain::DeleteCaption);
    connect(ui->mnuReset, &QAction::triggered, this, &frmMain::RemoveAllTiming);
    connect(ui->mnuUndo, &QAction::triggered, this, &frmMain::UndoClicked);
    connect(ui->mnuRedo, &QAction::triggered, this, &frmMain::RedoClicked);
    connect(History()->Stack(), &QUndoStack::cleanChanged, this, &frmMain::ShowModified);
    connect(History()->Stack(), &QUndoStack::canUndoChanged, this, &frmMain::UpdateUndoActions);
    connect(History()->Stack(), &QUndoStack::canRedoChanged, this, &frmMain::UpdateUndoActions);
    connect(History(), &CaptionHistory::Applied, this,
            [this](int row) { SetListIndex(qMin(row, Captions()->count() - 1)); });
    connect(ui->List1, &QListView::doubleClicked, this, &frmMain::ListDoubleClick);

    connect(ui->mnuWhatsFps, &QAction::triggered, this, [this] {
        if (ui->mnuFPS->isEnabled())
            WhatsFps();
    });
    const std::pair<QAction*, int> rates[] = {{ui->mnu15fps, 15}, {ui->mnu20fps, 20}, {ui->mnu25fps, 25}, {ui->mnu30fps, 30}};
    for (const auto& [action, fps] : rates)
        connect(action, &QAction::triggered, this, [this, action = action, fps = fps] { ChooseRate(action, fps); });
    connect(ui->mnuVideoFps, &QAction::triggered, this, [this] { ChooseRate(ui->mnuVideoFps, mVideoRate); });

    connect(ui->mnuFont, &QAction::triggered, this, &frmMain::FontClicked);
    connect(ui->mnuEncoding, &QAction::triggered, this, [this] { modMain::ShowLanguageDialog(this); });
    connect(ui->imgSize, &SplitterStrip::PointerMoved, this, &frmMain::SplitterMoved);
    ConnectTiming();
    ConnectHelp();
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
        ui->mnuWillJump->setChecked(true);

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
    QFont font = ui->lblSub->font();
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
    ui->lblSub->setFont(font);

    const auto colour = settings::ToInt32(settings::Read(QStringLiteral("FontColor"), QStringLiteral("16777215")));
    if (colour && *colour >= 0 && *colour <= 0xFFFFFF) {
        QPalette p = ui->lblSub->palette();
        p.setColor(QPalette::WindowText, QColor(*colour & 0xFF, (*colour >> 8) & 0xFF, (*colour >> 16) & 0xFF));
        ui->lblSub->setPalette(p);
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
    ui->lblSub->clear();
    for (QWidget* w : std::initializer_list<QWidget*>{ui->List1, ui->optPress, ui->optManual})
        w->setEnabled(true);
    mSession->SetApplyEnabled(true);
    ui->chkTiming->setEnabled(true);
    ui->chkTiming->setChecked(true);
    ui->chkImmediate->setEnabled(true);
    ui->txtFrame->setEnabled(true);
    for (auto* a : {ui->mnuSave, ui->mnuExportSrt, ui->mnuClose, ui->mnuEdit, ui->mnuRemove, ui->mnuReset})
        a->setEnabled(true);
    SetMenuEnabled(ui->mnuFPS, true);
    SetMenuEnabled(ui->mnuAdd, true);
}

void frmMain::DisableControls()
{
    mDocument->Close();
    ui->Player1->Stop();
    ui->Player1->SetMediaFile(QString());
    for (QWidget* w : std::initializer_list<QWidget*>{ui->List1, ui->optPress, ui->optManual})
        w->setEnabled(false);
    mSession->SetApplyEnabled(false);
    ui->chkTiming->setEnabled(false);
    ui->chkTiming->setChecked(false);
    ui->chkImmediate->setEnabled(false);
    ui->txtFrame->setEnabled(false);
    for (auto* a : {ui->mnuSave, ui->mnuExportSrt, ui->mnuClose, ui->mnuEdit, ui->mnuRemove, ui->mnuReset})
        a->setEnabled(false);
    SetMenuEnabled(ui->mnuFPS, false);
    SetMenuEnabled(ui->mnuAdd, false);
    // The frame rate and its menu stay as they are; what the files said went with the document.
    mVideoFileShown.clear();
    ui->lblTextFile->setText(modMain::gInterfaceText[22]);
    ui->lblVideoFile->setText(modMain::gInterfaceText[23]);
}

void frmMain::CloseAll()
{
    if (!AskToSaveChanges())
        return;
    DisableControls();
    mDocument->RemoveAutosave();
    ui->lblSub->setText(QStringLiteral(".Welcome."));
}

void frmMain::closeEvent(QCloseEvent* event)
{
    if (!AskToSaveChanges()) {
        event->ignore();
        return;
    }
    const int state = isMinimized() ? 1 : isMaximized() ? 2 : 0;
    settings::Save(QStringLiteral("WindowState"), QString::number(state));
    settings::Save(QStringLiteral("DoubleClickEdit"), ui->mnuWillEdit->isChecked() ? QStringLiteral("0") : QStringLiteral("1"));
    mDocument->RemoveAutosave(); // saved or discarded: nothing is left to restore
    event->accept();
    // Every window ends with this one, the hidden start-up dialog included.
    QCoreApplication::exit(0);
}

// Qt's modified mark needs "[*]" in the title; it is there only while the
// list has unsaved changes, so that the title is otherwise exactly the name
// and the version.
void frmMain::ShowModified()
{
    const bool modified = mDocument->IsModified();
    setWindowTitle(modified ? mTitle + QStringLiteral("[*]") : mTitle);
    setWindowModified(modified);
}

// Undo and Redo are off while a caption is open: its stamp is not a step yet.
void frmMain::UpdateUndoActions()
{
    ui->mnuUndo->setEnabled(!mSession->mCaptionOpen && History()->Stack()->canUndo());
    ui->mnuRedo->setEnabled(!mSession->mCaptionOpen && History()->Stack()->canRedo());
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
    ui->picBottom->move(ui->picBottom->x(), qRound(l.bottomPanelTop / kTwips));
    mSplitterLeft = l.splitterLeft;
    ui->fraStatus->resize(qRound(l.statusFrameWidth / kTwips), ui->fraStatus->height());
    ui->imgSize->resize(ui->imgSize->width(), qRound(l.splitterHeight / kTwips));
    ui->List1->resize(ui->List1->width(), qRound(l.listHeight / kTwips));
    ui->Player1->resize(ui->Player1->width(), qRound(layout::PlayerHeight(ui->List1->height() * kTwips) / kTwips));
    ui->imgIco->move(ui->fraStatus->x() + qRound(l.iconLeft / kTwips), ui->imgIco->y());
    ApplyResize();
    ui->fraLogo->setVisible(l.logoVisible);
    ui->picLogo->setVisible(l.logoVisible);
}

void frmMain::ApplyResize()
{
    ui->imgSize->move(qRound(mSplitterLeft / kTwips), ui->imgSize->y());
    const auto p = layout::ApplyResize(mSplitterLeft, frameGeometry().width() * kTwips);
    ui->List1->resize(qRound(p.listWidth / kTwips), ui->List1->height());
    ui->lblSub->setGeometry(qRound(p.previewLeft / kTwips), ui->lblSub->y(), qRound(p.previewWidth / kTwips), ui->lblSub->height());
    ui->Player1->setGeometry(qRound(p.playerLeft / kTwips), ui->Player1->y(), qRound(p.playerWidth / kTwips), ui->Player1->height());
}

void frmMain::SplitterMoved(Qt::MouseButtons buttons, int xPixels)
{
    const auto left = layout::DragSplitter(buttons == Qt::LeftButton, xPixels * kTwips, mSplitterLeft,
                                           ui->List1->width() * kTwips, ui->Player1->width() * kTwips,
                                           frameGeometry().width() * kTwips);
    if (!left)
        return;
    mSplitterLeft = *left;
    ApplyResize();
}

// ---- selection ----

int frmMain::ListIndex() const
{
    return mDocument->SelectedRow();
}

void frmMain::SetListIndex(int index)
{
    mDocument->SelectRow(index);
    if (index >= 0 && index < Captions()->count())
        ui->List1->scrollTo(Captions()->index(index));
}
