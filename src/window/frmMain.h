#pragma once
// The main window: caption list, player, preview, timing and mode controls
// and menus, with the form-level state that captioning works on.
#include <QMainWindow>
#include <QString>
#include <QStringList>

#include "dialogs/LanguageDialog.h"
#include "timing/FrameRate.h"
#include "timing/HeldKeys.h"
#include "timing/KeyRules.h"

#include <memory>
#include <optional>

class QAction;
class QCheckBox;
class QDragEnterEvent;
class QDropEvent;
class QKeyEvent;
class QFrame;
class QLabel;
class QLineEdit;
class QListView;
class QMenu;
class QPushButton;
class QRadioButton;
class QTimer;
class CaptionHistory;
namespace captions {
class AutosaveWriter;
struct AutosaveContent;
} // namespace captions
class CaptionListModel;
class MediaPlayer;
class SplitterStrip;

class frmMain : public QMainWindow, public TranslatedWindow {
    Q_OBJECT
public:
    // Takes ownership of `player`, which becomes Player1.
    explicit frmMain(MediaPlayer* player, QWidget* parent = nullptr);
    ~frmMain() override;

    // Runs the loading sequence: title, frame counts, stored settings, texts.
    void Load();

    // Public methods of the window.
    void EnableControls();
    void DisableControls();
    void ApplyResize();
    void SavePath();
    void GetCaption(qint32 Fila);
    void CalculateFrames(timing::FrameRate NewFps);
    void ButtonDown();
    void ButtonUp();
    void AddCaption(qint32 Position);
    void EditCaption(qint32 Linea);
    void DeleteCaption();
    // Applies the interface texts of gInterfaceText to the controls.
    void ApplyTexts() override;
    // Makes the caption list and the preview decode caption bytes with the
    // working character set (modMain::gSubtitleCharset) and redraws both.
    // The stored bytes do not change.
    void ApplySubtitleCharset() override;
    QWidget* Widget() override { return this; }
    QList<QWidget*> TranslatedControls() const override;

    // Selected caption index, -1 for none.
    int ListIndex() const;
    void SetListIndex(int index);
    CaptionListModel* Captions() const { return mCaptions; }
    CaptionHistory* History() const { return mHistory; }

    // Autosave: offers the autosaves of programs that did not end, once the
    // window is up; the delay from a change to its autosave (tests shorten
    // it; 0 turns autosave off, for the stamp-delay benchmark).
    void OfferLeftAutosaves();
    void SetAutosaveDelay(int milliseconds);
    QString AutosavePath() const;

    // Runs the window layout as for a change of size.
    void LayOutWindow();

    // ---- controls (object names as given) ----
    QFrame* fraStatus = nullptr;
    QLabel* lblStatus = nullptr;
    QLabel* lblTextFile = nullptr;
    QLabel* lblVideoFile = nullptr;
    QLabel* imgIco = nullptr;
    QListView* List1 = nullptr;
    SplitterStrip* imgSize = nullptr;
    QLabel* lblSub = nullptr;
    MediaPlayer* Player1 = nullptr;
    QWidget* picBottom = nullptr;
    QFrame* fraOptions = nullptr;
    QLabel* lblOptions = nullptr;
    QCheckBox* chkTiming = nullptr;
    QLabel* lblMin = nullptr;
    QLineEdit* txtMin = nullptr;
    QLabel* lblMax = nullptr;
    QLineEdit* txtMax = nullptr;
    QCheckBox* chkImmediate = nullptr;
    QFrame* fraFrame = nullptr;
    QLabel* lblFrame = nullptr;
    QLineEdit* txtFrame = nullptr;
    QPushButton* cmdApply = nullptr;
    QPushButton* cmdNext = nullptr;
    QPushButton* cmdEnd = nullptr;
    QFrame* fraMode = nullptr;
    QLabel* lblCaptioning = nullptr;
    QRadioButton* optPress = nullptr;
    QRadioButton* optManual = nullptr;
    QRadioButton* optPreview = nullptr;
    QLabel* lblMode = nullptr;
    QFrame* fraLogo = nullptr;
    QLabel* picLogo = nullptr;
    QTimer* tmrFrame = nullptr;
    QTimer* tmrLimit = nullptr;

    QMenu* mnuFile = nullptr;
    QAction* mnuOpenText = nullptr;
    QAction* mnuOpenVideo = nullptr;
    QAction* mnuSave = nullptr;
    QAction* mnuExportSrt = nullptr;
    QAction* mnuClose = nullptr;
    QMenu* mnuRecent = nullptr; // the last files opened, refilled as they change
    QAction* mnuExit = nullptr;
    QMenu* mnuActions = nullptr;
    QMenu* mnuAdd = nullptr;
    QAction* mnuAddBelow = nullptr;
    QAction* mnuAddBottom = nullptr;
    QAction* mnuEdit = nullptr;
    QAction* mnuRemove = nullptr;
    QAction* mnuReset = nullptr;
    QAction* mnuUndo = nullptr;
    QAction* mnuRedo = nullptr;
    QMenu* mnuSettings = nullptr;
    QMenu* mnuDoubleClick = nullptr;
    QAction* mnuWillEdit = nullptr;
    QAction* mnuWillJump = nullptr;
    QMenu* mnuFPS = nullptr;
    QAction* mnuWhatsFps = nullptr;
    QAction* mnu15fps = nullptr;
    QAction* mnu20fps = nullptr;
    QAction* mnu25fps = nullptr;
    QAction* mnu30fps = nullptr;
    // The video's own rate when it is none of the four; hidden until then.
    QAction* mnuVideoFps = nullptr;
    QAction* mnuFont = nullptr;
    QAction* mnuEncoding = nullptr;
    QMenu* mnuHelp = nullptr;
    QAction* mnuReadme = nullptr;
    QAction* mnuShortcutKeys = nullptr;
    QAction* mnuWebsite = nullptr;
    QAction* mnuAbout = nullptr;

    // ---- form-level state ----
    QByteArray mCaptionText;
    QString mFileName;
    QByteArray mLine;
    QByteArray mScratch;
    qint32 mCurrentFrame = 0;
    qint32 mStartFrame = 0;
    qint32 mLastEndFrame = 0;
    qint32 mPressFrame = 0;
    // The frame rate in use: a menu rate, or the video's own exact rate.
    timing::FrameRate mFps = 25;
    qint16 mMinFrames = 20;
    qint16 mMaxFrames = 75;
    bool mManualMode = false;
    bool mCaptionOpen = false;
    bool mReleasePending = false;
    qint16 mLimitTicks = 0;

    // Handlers (public so that tests can drive them like the events do).
    void OpenTextFile();
    void OpenVideoFile();
    // What the two commands do once their dialog has returned `path`: open
    // it, remembering its folder. True when it opened (and joined Recent
    // files). A refused video is reported with key 50, or with `refusal`.
    bool OpenTextFilePath(const QString& path);
    bool OpenVideoFilePath(const QString& path, const QString& refusal = QString());
    // Opens files from outside the dialogs (the command line, a drop, Recent
    // files) in their order, each as text or video by its kind; a file that
    // is neither, or not there, is reported and the rest still open.
    void OpenFiles(const QStringList& paths);
    // True when the file was written.
    bool SaveSubtitleFile();
    void ExportSubRipFile();
    void CloseAll();
    void RemoveAllTiming();
    void ListDoubleClick();
    void LimitTick();
    void FrameTick();
    void PlayerStateChanged(int oldState, int newState);
    void ValidateMin();
    void ValidateMax();
    void TimingClicked();
    void ManualClicked();
    void PressClicked();
    void NextClicked();
    void EndClicked();
    void UndoClicked();
    void RedoClicked();
    // With unsaved changes, asks whether to save them: true when the caller
    // may go on (saved, or discarded), false on Cancel or a failed save.
    bool AskToSaveChanges();
    void JumpToTypedFrame();
    void WhatsFps();
    // Help menu: the readme from the program's folder (or from `programFolder`),
    // the shortcut keys, the About box.
    void ViewReadme();
    void ViewReadme(const QString& programFolder);
    void ShowShortcutKeys();
    void ShowAbout();
    void FontClicked();

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Keeps the keyboard on the stamping buttons while their states change:
    // if one of them had the focus, it keeps it while enabled, and otherwise
    // the focus goes to the one that works next (Start, else Next), never to
    // wherever Qt's focus chain would take it (a mode option, which a Space
    // would switch).
    class StampingFocus {
    public:
        explicit StampingFocus(frmMain* form);
        ~StampingFocus();
        StampingFocus(const StampingFocus&) = delete;
        StampingFocus& operator=(const StampingFocus&) = delete;

    private:
        frmMain* mForm;
        QPushButton* mHad = nullptr;
    };

    void BuildControls();
    void BuildMenus();
    void ConnectControls();
    void ConnectTiming();
    void ConnectHelp();
    // Recent files: `path` goes first in the stored list and the menu.
    void RememberRecentFile(const QString& path);
    void FillRecentMenu();
    void OpenRecentFile(const QString& path);
    // Opens one file from outside the dialogs; false when it did not open.
    bool OpenFile(const QString& path);
    bool TimingEventFilter(QObject* watched, QEvent* event, bool keyRepeat);
    void SetMenuEnabled(QMenu* menu, bool enabled);
    void ApplyStoredSettings();
    void SplitterMoved(Qt::MouseButtons buttons, int xPixels);
    void FormKeyDown(keys::ManualKey key);
    void FormKeyUp(keys::ManualKey key);
    void ClassifyKey(const QKeyEvent* key);
    bool IsClassified(const QKeyEvent* key) const;
    bool VideoLoaded() const;
    void RestartApply();
    // Next: the release and the following press, one undo step.
    void NextStamp();
    // The title's modified mark and Undo and Redo follow the history.
    void ShowModified();
    void UpdateUndoActions();
    void ShowPreview(const QByteArray& bytes);
    std::optional<QByteArray> AskCaptionLine(const QString& prompt, const QString& title, const QString& preset);
    // The saved "Charset" in place of what the translation detected, when one was saved.
    void RestoreSavedCharset();
    // The text file's status line: key 48, the path and the encoding in use,
    // and after an export how many captions it left out.
    QString TextFileStatus() const;
    void ShowTextFileStatus();
    // The video's status line: key 49, the path, the video's rate (and that
    // it is variable), and a subtitle file saved for another rate.
    QString VideoFileStatus() const;
    void ShowVideoFileStatus();
    // Chooses the menu item of the opened video's rate, or the fifth item.
    void ChooseVideoRate();
    // Chooses the menu item of `rate`, a whole menu rate or the fifth item.
    void ShowRate(timing::FrameRate rate);
    void ChooseRate(QAction* item, timing::FrameRate rate);
    // The file name from the save dialog with `rule` applied, asking before
    // replacing a file the rule's extension names; empty when cancelled.
    QString AskSaveName(const QString& filter, const QString& title, QString (*rule)(const QString&));

    // The history changed: an autosave is due, or none is needed any more.
    void ConnectAutosave();
    void AutosaveChanged();
    void WriteAutosave();
    void RemoveAutosave();
    void RestoreAutosave(const captions::AutosaveContent& content);
    // Puts loaded lines into the list with the status lines and control
    // states that follow; a new history. True when the list holds a caption.
    bool ShowCaptions(QList<QByteArray> lines, const QString& path, bool utf8, std::optional<double> headerFps);

    CaptionListModel* mCaptions = nullptr;
    CaptionHistory* mHistory = nullptr;
    std::unique_ptr<captions::AutosaveWriter> mAutosave;
    QTimer* tmrAutosave = nullptr;
    QString mTextPath; // the text file the list came from
    QString mTitle; // the product and the version
    bool mInNext = false; // the release of Next: the press that follows joins its step
    // The open text file is UTF-8 and is shown so whatever the working
    // character set (only UTF-8 can show it).
    bool mTextIsUtf8 = false;
    QString mTextFileShown; // key 48 and the path of the last file loaded
    QString mTextStatusShown; // the text status line as last set from the file
    int mExportLeftOut = 0;   // captions the last export left out
    std::optional<double> mHeaderFps; // the rate the open subtitle file was saved for
    QString mVideoFileShown;  // key 49 and the path of the video loaded
    QString mVideoStatusShown; // the video status line as last set from the video
    timing::FrameRate mVideoRate; // the rate of the fifth item
    HeldKeys mHeldKeys;
    // The key event last classified (at the first object it reached) and its class.
    struct KeyIdentity {
        const QEvent* event = nullptr;
        int type = 0;
        quint64 timestamp = 0;
        quint32 scanCode = 0;
        int key = 0;
        bool operator==(const KeyIdentity&) const = default;
    } mKeyIdentity;
    HeldKeys::Class mKeyClass;
    bool mXkbKeycodes = false; // the platform's scan codes are XKB keycodes
    float mSplitterLeft = 4920; // twips
};
