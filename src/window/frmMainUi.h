#pragma once
// The main window's controls and menu items under their given names, in one
// place, as a designer-made form holds them.
#include <QList>

class QAction;

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListView;
class QMainWindow;
class QMenu;
class QPushButton;
class QRadioButton;
class QTimer;
class QWidget;
class MediaPlayer;
class SplitterStrip;
class CaptionTableView;

namespace Ui {

struct frmMain {
    // Makes the controls and menu items on `window`, with `player` as Player1.
    void setupUi(QMainWindow* window, MediaPlayer* player);
    // Puts the interface texts of gInterfaceText on the controls and menus.
    void retranslateUi();
    // A disabled submenu also silences the shortcuts of the items inside it.
    static void SetMenuEnabled(QMenu* menu, bool enabled);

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
    QTimer* tmrLimit = nullptr; // the captioning session's

    QMenu* mnuFile = nullptr;
    QAction* mnuOpenText = nullptr;
    QAction* mnuOpenVideo = nullptr;
    QAction* mnuSave = nullptr;
    QAction* mnuExportSrt = nullptr;
    QAction* mnuExportVtt = nullptr;
    QAction* mnuExportAgain = nullptr; // the last export again, to its file; Ctrl+Shift+E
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
    QAction* mnuChangeRate = nullptr;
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

    // The caption table in List1's place (one of the two is shown), the held
    // caption's running figures over the preview, and their menu items.
    CaptionTableView* tblCaptions = nullptr;
    QLabel* lblHeld = nullptr;
    QAction* mnuTableView = nullptr;
    QAction* mnuTimingRules = nullptr;
    QAction* mnuNextProblem = nullptr;
    // Reviewing what was timed: a submenu of Actions, two Settings items and a Help item.
    QMenu* mnuReview = nullptr;
    QAction* mnuPreviousFrame = nullptr;
    QAction* mnuNextFrame = nullptr;
    QAction* mnuStartEarlier = nullptr;
    QAction* mnuStartLater = nullptr;
    QAction* mnuEndEarlier = nullptr;
    QAction* mnuEndLater = nullptr;
    QAction* mnuSetStartHere = nullptr;
    QAction* mnuSetEndHere = nullptr;
    QAction* mnuFaster = nullptr;
    QAction* mnuSlower = nullptr;
    QAction* mnuNormalSpeed = nullptr;
    QAction* mnuReplayStart = nullptr;
    QAction* mnuReplayEnd = nullptr;
    QAction* mnuPlayCaption = nullptr;
    QAction* mnuOverlay = nullptr;
    QMenu* mnuReplayLength = nullptr; // one checkable item per length
    QAction* mnuReviewKeys = nullptr;
    // The review items in their menu's order.
    QList<QAction*> ReviewActions() const;

private:
    void BuildControls(QMainWindow* window, MediaPlayer* player);
    void BuildMenus(QMainWindow* window);
    void BuildReviewMenus();
    void RetranslateReview();
};

} // namespace Ui
