// The main window's life: building and loading it, the states of its working
// controls, Close all and closing, the modified mark and the selection.
#include "window/frmMain.h"

#include "app/DurationLimits.h"
#include "app/FailureRecord.h"
#include "app/Settings.h"
#include "app/WindowLayout.h"
#include "captions/CaptionDocument.h"
#include "captions/CaptionHistory.h"
#include "captions/CaptionListModel.h"
#include "dialogs/LanguageDialog.h"
#include "dialogs/modDialog.h"
#include "i18n/LanguageState.h"
#include "i18n/OwnTexts.h"
#include "i18n/StringTable.h"
#include "player/MediaPlayer.h"
#include "table/CaptionTableView.h"
#include "timing/CaptioningSession.h"
#include "window/MainWindowLayout.h"
#include "window/MenuShortcuts.h"
#include "window/ReadyToTime.h"
#include "window/RecentFilesMenu.h"
#include "window/SplitterStrip.h"
#include "window/WaveformPane.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

namespace {
constexpr float kTwips = layout::kTwipsPerPixel;
} // namespace

frmMain::frmMain(MediaPlayer* player, QWidget* parent) : QMainWindow(parent), ui(std::make_unique<Ui::frmMain>())
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Cuewright"));
    setAcceptDrops(true); // text files and videos dropped from a file manager
    mDocument = new CaptionDocument(this);
    mSession = new timing::CaptioningSession(mDocument, this);
    mDocument->SetAutosaveContext([this] {
        return CaptionDocument::AutosaveContext{ui->Player1->MediaFile(), mSession->mFps};
    });
    mTitle = windowTitle();
    ui->setupUi(this, player);
    ui->List1->setModel(Captions());
    // Every view of the list shares the document's selection.
    QItemSelectionModel* ownSelection = ui->List1->selectionModel();
    ui->List1->setSelectionModel(mDocument->Selection());
    delete ownSelection;
    ui->tmrLimit = mSession->LimitTimer();
    mLayout = std::make_unique<MainWindowLayout>(this, *ui);
    mWaveform = new WaveformPane(centralWidget(), ui->mnuSettings, mDocument, mSession, ui->Player1);
    mLayout->SetWaveform(mWaveform);
    connect(mWaveform, &WaveformPane::LayoutWanted, this, &frmMain::LayOutWindow);
    connect(mWaveform, &WaveformPane::Note, this, &frmMain::ShowStatusNote);
    mRecent = new RecentFilesMenu(ui->mnuRecent, this);
    connect(mRecent, &RecentFilesMenu::Chosen, this, &frmMain::OpenRecentFile);
    mReady = std::make_unique<ReadyToTime>(ui->cmdApply, [this](const QString& note) { ShowStatusNote(note); });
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

void frmMain::ConnectControls()
{
    connect(ui->mnuOpenText, &QAction::triggered, this, &frmMain::OpenTextFile);
    connect(ui->mnuOpenVideo, &QAction::triggered, this, &frmMain::OpenVideoFile);
    connect(ui->mnuSave, &QAction::triggered, this, &frmMain::SaveSubtitleFile);
    connect(ui->mnuExportSrt, &QAction::triggered, this, &frmMain::ExportSubRipFile);
    connect(ui->mnuExportVtt, &QAction::triggered, this, &frmMain::ExportWebVttFile);
    connect(ui->mnuExportAgain, &QAction::triggered, this, &frmMain::ExportAgain);
    connect(ui->mnuChangeRate, &QAction::triggered, this, &frmMain::ChangeFrameRate);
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
    connect(ui->imgSize, &SplitterStrip::PointerMoved, this,
            [this](Qt::MouseButtons buttons, int x) { mLayout->DragSplitter(buttons, x); });
    ConnectTiming();
    ConnectHelp();
    ConnectAutosave();
    ConnectFormats();
    ConnectTable();
    ConnectReview();
    qApp->installEventFilter(this);
    // Ctrl+A and the rest act even where a text box would take the key, but
    // in a table cell being edited.
    (new MenuShortcuts(this))->LeaveKeysToEditorsOf(ui->tblCaptions);
}

// ---- loading ----

void frmMain::Load()
{
    mTitle = QStringLiteral("Cuewright %1.%2.%3")
                 .arg(CUEWRIGHT_VERSION_MAJOR)
                 .arg(CUEWRIGHT_VERSION_MINOR)
                 .arg(CUEWRIGHT_VERSION_PATCH);
    ShowModified();
    RestoreDurationLimits();
    CalculateFrames(25);

    if (settings::DoubleClickResponse(settings::Read(QStringLiteral("DoubleClickEdit"))) == 1)
        ui->mnuWillJump->setChecked(true);

    gFailure().Clear();
    ApplyStoredSettings();
    ShowCaptionsAsTable(settings::ReadTableShown());
    mRecent->Fill();

    // Step 12: the first start asks for a language; later starts apply the
    // saved one. The captions start in the system's character set, and the
    // one the user chose and stored replaces it; the translation itself
    // leaves the working set alone. A stored setting that could not be
    // applied above is not reported, nor a missing code page here: the
    // translation reports that.
    gFailure().Clear();
    modMain::DetectCharset();
    gFailure().Clear();
    if (modMain::gLanguage == QLatin1String("---")) {
        modMain::ShowLanguageDialog(this);
    } else {
        modMain::ApplyTranslation(this);
        RestoreSavedCharset();
        modMain::SyncCharsetList();
    }
    ApplySubtitleCharset();

    if (gFailure().IsSet())
        modDialog::MsgBox(this, QMessageBox::Warning, RuntimeErrorText(gFailure()));
    gFailure().Clear();
    // Said once, in the language just chosen: nothing of this session will be kept.
    if (settings::StoreRefused())
        modDialog::MsgBox(this, QMessageBox::Warning,
                          i18n::OwnText(i18n::OwnKey::SettingsNotStored).arg(QDir::toNativeSeparators(settings::StoreFile())));
}

// Steps that fail here keep the design value; a later step starts a fresh
// failure record, so nothing of this is reported.
void frmMain::ApplyStoredSettings()
{
    const settings::StoredLook stored = settings::ReadStoredLook();
    QFont font = ui->lblSub->font();
    font.setFamily(stored.fontName);
    if (stored.fontSize)
        font.setPointSizeF(*stored.fontSize);
    if (stored.fontBold)
        font.setBold(*stored.fontBold);
    ui->lblSub->setFont(font);
    if (const auto colour = stored.fontColour) {
        QPalette p = ui->lblSub->palette();
        p.setColor(QPalette::WindowText, QColor(*colour & 0xFF, (*colour >> 8) & 0xFF, (*colour >> 16) & 0xFF));
        ui->lblSub->setPalette(p);
    }
    modMain::gLanguage = stored.language;
    if (stored.charset)
        modMain::gSubtitleCharset = *stored.charset;
    if (stored.maximized)
        setWindowState(windowState() | Qt::WindowMaximized);
}

// ---- control states ----

void frmMain::EnableControls()
{
    ui->lblSub->clear();
    for (QWidget* w : std::initializer_list<QWidget*>{ui->List1, ui->tblCaptions, ui->optPress, ui->optManual, ui->optPreview})
        w->setEnabled(true);
    mSession->SetApplyEnabled(true);
    ui->chkTiming->setEnabled(true);
    ui->chkTiming->setChecked(settings::ReadDurationLimits().limitOn);
    ui->chkImmediate->setEnabled(true);
    ui->txtFrame->setEnabled(true);
    for (auto* a : {ui->mnuSave, ui->mnuExportSrt, ui->mnuClose, ui->mnuEdit, ui->mnuRemove, ui->mnuReset})
        a->setEnabled(true);
    for (auto* a : {ui->mnuExportVtt, ui->mnuChangeRate})
        a->setEnabled(true);
    ui->mnuExportAgain->setEnabled(!settings::ReadLastExport().path.isEmpty());
    Ui::frmMain::SetMenuEnabled(ui->mnuFPS, true);
    Ui::frmMain::SetMenuEnabled(ui->mnuAdd, true);
    if (VideoLoaded())
        mReady->BothOpen();
}

void frmMain::DisableControls()
{
    mDocument->Close();
    ui->Player1->Stop();
    ui->Player1->SetMediaFile(QString());
    mWaveform->VideoClosed();
    for (QWidget* w : std::initializer_list<QWidget*>{ui->List1, ui->tblCaptions, ui->optPress, ui->optManual, ui->optPreview})
        w->setEnabled(false);
    mSession->SetApplyEnabled(false);
    ui->chkTiming->setEnabled(false);
    ui->chkTiming->setChecked(false);
    ui->chkImmediate->setEnabled(false);
    ui->txtFrame->setEnabled(false);
    for (auto* a : {ui->mnuSave, ui->mnuExportSrt, ui->mnuClose, ui->mnuEdit, ui->mnuRemove, ui->mnuReset})
        a->setEnabled(false);
    for (auto* a : {ui->mnuExportVtt, ui->mnuExportAgain, ui->mnuChangeRate})
        a->setEnabled(false);
    Ui::frmMain::SetMenuEnabled(ui->mnuFPS, false);
    Ui::frmMain::SetMenuEnabled(ui->mnuAdd, false);
    // The frame rate and its menu stay as they are; what the files said went with the document.
    mTextFileShown.clear();
    mVideoFileShown.clear();
    mStatusNote.clear();
    ShowTextPrompt(22);
    ShowVideoPrompt(23);
}

void frmMain::CloseAll()
{
    if (!AskToSaveChanges())
        return;
    DisableControls();
    mDocument->RemoveAutosave();
    ui->lblSub->setText(modMain::gInterfaceText[43]);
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
    RememberDurationLimits(); // a box still being edited counts as left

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
    if (!isMinimized())
        mLayout->LayOut();
}

void frmMain::ApplyResize()
{
    mLayout->ApplyResize();
}

// ---- selection ----

int frmMain::ListIndex() const
{
    return mDocument->SelectedRow();
}

void frmMain::SetListIndex(int index)
{
    mDocument->SelectRow(index);
    ScrollToCaption(index);
}
