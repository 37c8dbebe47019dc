#pragma once
// The start-up check: makes sure the video player library is installed before
// the main window, which embeds the player, is created.
#include <QDialog>
#include <functional>

class QLabel;
class QPushButton;

class frmStart : public QDialog {
    Q_OBJECT
public:
    explicit frmStart(QWidget* parent = nullptr);

    // Runs the check of the library file `componentPath`: shows the main
    // window through `showMain` at once when it is `present` (it loaded and
    // has what the player needs), otherwise shows this dialog naming it.
    // Returns true when the main window was shown.
    bool Check(const QString& componentPath, bool present, std::function<void()> showMain);

    QLabel* lblTitle = nullptr;
    QLabel* lblFile = nullptr;
    QLabel* lblInfo = nullptr;
    QLabel* lblSite = nullptr;
    QPushButton* cmdIgnore = nullptr;
    QPushButton* cmdExit = nullptr;

    static const char* DownloadAddress();
    // What a click on the link does with DownloadAddress(): hands it to the
    // desktop unless the program gives a way that also copes with no desktop
    // opener (the dialogs above this folder have it).
    void SetLinkOpener(std::function<void(const QString&)> open);

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SetLinkColour(const QColor& colour);
    std::function<void()> mShowMain;
    std::function<void(const QString&)> mOpenLink;
};
