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

    // True when `componentPath` names an existing regular file.
    static bool ComponentPresent(const QString& componentPath);

    // Runs the check for `componentPath`: shows the main window through
    // `showMain` at once when the file exists, otherwise shows this dialog.
    // Returns true when the main window was shown.
    bool Check(const QString& componentPath, std::function<void()> showMain);

    QLabel* lblTitle = nullptr;
    QLabel* lblFile = nullptr;
    QLabel* lblInfo = nullptr;
    QLabel* lblSite = nullptr;
    QPushButton* cmdIgnore = nullptr;
    QPushButton* cmdExit = nullptr;

    static const char* DownloadAddress();

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SetLinkColour(const QColor& colour);
    std::function<void()> mShowMain;
};
