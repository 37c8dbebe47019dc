#pragma once
// The main window: the view of the caption document (the list, the preview,
// the status lines) and of the captioning session (the stamping buttons, the
// modes, the options), with the player, the menus and the layout. It turns
// events into calls on the session and the document, and their answers into
// widgets.
#include "dialogs/LanguageDialog.h"
#include "timing/FrameRate.h"
#include "timing/KeyRules.h"
#include "window/frmMainUi.h"

#include <QMainWindow>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class QDragEnterEvent;
class QDropEvent;
class QKeyEvent;
class CaptionDocument;
class CaptionHistory;
class CaptionListModel;
class CaptionTableModel;
class QAbstractItemView;
class KeyClassifier;
class MainWindowLayout;
class OverlayFeed;
class ReviewController;
class ReadyToTime;
class RecentFilesMenu;
class WaveformPane;
namespace captions {
struct AutosaveContent;
class CaptionsOnScreen;
}
namespace i18n {
enum class OwnKey;
}
namespace timing {
class CaptioningSession;
}

class frmMain : public QMainWindow, public TranslatedWindow {
    Q_OBJECT
public:
    // Takes ownership of `player`, which becomes Player1.
    explicit frmMain(MediaPlayer* player, QWidget* parent = nullptr);
    ~frmMain() override;

    // The controls and menu items, by their given names.
    const Ui::frmMain& Controls() const { return *ui; }
    timing::CaptioningSession& Session() const { return *mSession; }
    CaptionDocument& Document() const { return *mDocument; }
    CaptionListModel* Captions() const;
    CaptionHistory* History() const;
    // The waveform strip under the picture, its menu item and its sound.
    WaveformPane* Waveform() const { return mWaveform; }

    // Runs the loading sequence: title, frame counts, stored settings, texts.
    void Load();

    // Public methods of the window.
    void EnableControls();
    void DisableControls();
    void ApplyResize();
    void SavePath(const QString& path);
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

    // Autosave: offers the autosaves of programs that did not end, once the
    // window is up; the delay from a change to its autosave (tests shorten
    // it; 0 turns autosave off, for the stamp-delay benchmark).
    void OfferLeftAutosaves();
    void SetAutosaveDelay(int milliseconds);
    QString AutosavePath() const;

    // Runs the window layout as for a change of size.
    void LayOutWindow();

    // The caption table: shown in place of the lines (the menu item and
    // Table/Shown follow), its model, the view shown now.
    void ShowCaptionsAsTable(bool table);
    CaptionTableModel* Table() const { return mTable; }
    QAbstractItemView* CaptionView() const;
    // Selects the next caption that breaks a timing rule, going round.
    void NextProblem();
    // Settings > Timing rules...
    void ShowTimingRules();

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
    void ExportWebVttFile();
    // The last export again, in its format to its file, without a dialog.
    void ExportAgain();
    // Actions > Change frame rate...: the dialog, then ConvertCaptionsRate.
    void ChangeFrameRate();
    // Every timed caption's frames from `from` to `to` keeping their times,
    // one undo step; `to` is then the rate in use and the status line says so.
    void ConvertCaptionsRate(timing::FrameRate from, timing::FrameRate to);
    void CloseAll();
    void RemoveAllTiming();
    void ListDoubleClick();
    void LimitTick();
    void FrameTick();
    void PlayerStateChanged(int oldState, int newState);
    void ValidateMin();
    void ValidateMax();
    void TimingClicked();
    // The duration boxes and the two options as the user last left them,
    // read at start and written when the user changes them and at exit.
    void RestoreDurationLimits();
    void RememberDurationLimits();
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
    // The review commands and their keys.
    void ShowReviewKeys();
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
    void ConnectControls();
    void ConnectTiming();
    void ConnectSession();
    void ConnectHelp();
    void ConnectAutosave();
    // An undone or redone rate conversion takes the rate in use along.
    void ConnectFormats();
    void ConnectTable();
    // The count of captions breaking rules on the text file's status line.
    void ShowProblemCount();
    // The held caption's running figures, fed by each frame tick.
    void ShowHeldCaption();
    void ScrollToCaption(int row);
    void ConnectReview();
    // The preview shows the caption on screen at the frame on screen (and in
    // Preview only the list selects it), unless a caption is held; `again`
    // after a change of what the frames show.
    void FollowPlayback(bool again = false);
    // A Recent files item: opened, or forgotten when the file is gone.
    void OpenRecentFile(const QString& path);
    // Opens one file from outside the dialogs; false when it did not open.
    bool OpenFile(const QString& path);
    bool TimingEventFilter(QObject* watched, QEvent* event, bool keyRepeat);
    void ApplyStoredSettings();
    void FormKeyDown(keys::ManualKey key);
    void FormKeyUp(keys::ManualKey key);
    bool VideoLoaded() const;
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
    // A status line that names no file shows the interface text `key`: a
    // welcome text while nothing is open, else the one asking for the file.
    void ShowTextPrompt(int key);
    void ShowVideoPrompt(int key);
    // The welcome leaves the preview once a file is open.
    void LeaveWelcome();
    // A short note at the end of the text file's status line (what a command
    // did, what went wrong in the background); empty for none. A new file or
    // Close all clears it.
    void ShowStatusNote(const QString& note);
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
    // replacing a file the rule's extension names; empty when cancelled. The
    // dialog suggests the text file's name with the rule's extension.
    QString AskSaveName(const QString& filter, const QString& title, QString (*rule)(const QString&));
    // After a save or an export of `written` captions to `path`: the status
    // line says so, and the file joins Recent files.
    void ShowWritten(const QString& path, int written, i18n::OwnKey many, i18n::OwnKey one);
    void RestoreAutosave(const captions::AutosaveContent& content);
    // The export of `format` (0 SubRip, 1 WebVTT) to `path`; told on the
    // status line, remembered for Export again.
    bool RunExport(int format, const QString& path);
    // When the video's rate is not the one the captions' frames stand for,
    // asks whether to convert them to it.
    void OfferRateConversion();
    // Shows lines the document has just taken: the status lines and the
    // control states that follow. True when the list holds a caption.
    bool ShowCaptions(bool hasCaptions);

    std::unique_ptr<Ui::frmMain> ui;
    std::unique_ptr<MainWindowLayout> mLayout;
    RecentFilesMenu* mRecent = nullptr;
    std::unique_ptr<ReadyToTime> mReady;
    CaptionDocument* mDocument = nullptr;
    timing::CaptioningSession* mSession = nullptr;

    // What the window shows, as it last showed it.
    QString mTitle; // the product and the version
    QString mTextFileShown; // the path of the text file the status line names
    QString mTextStatusShown; // the text status line as last set from the file
    QString mStatusNote;      // the note at its end
    QString mVideoFileShown;  // the path of the video the status line names
    QString mVideoStatusShown; // the video status line as last set from the video
    // The interface text a status line shows in place of a file, -1 while it names one.
    int mTextPrompt = 22;
    int mVideoPrompt = 23;
    timing::FrameRate mVideoRate; // the rate of the fifth item

    KeyClassifier* mKeys = nullptr; // held keys told from new presses
    CaptionTableModel* mTable = nullptr;

    // Reviewing what was timed.
    ReviewController* mReview = nullptr;
    OverlayFeed* mOverlay = nullptr;
    captions::CaptionsOnScreen* mOnScreen = nullptr;
    static constexpr int kNothingFollowed = -2;
    int mOnScreenShown = -1; // the row the preview follows, -1 for a gap
    WaveformPane* mWaveform = nullptr;
};
