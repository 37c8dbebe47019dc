#pragma once
// The About box: the program's name and version, the free-memory line kept
// up to date every second, the author, website and donation links. It is
// created for each opening and discarded when closed.
#include <QDialog>

#include <cstdint>
#include <functional>
#include <optional>

class QLabel;
class QPushButton;
class QTimer;

class frmAbout : public QDialog {
    Q_OBJECT
public:
    // The free physical memory in bytes, nullopt when it cannot be read.
    using MemorySource = std::function<std::optional<quint64>()>;

    // Reads the memory that Linux reports free unless `freeMemory` is given
    // (tests). Fills the memory line at once and starts tmrMemo.
    explicit frmAbout(QWidget* parent = nullptr, MemorySource freeMemory = {});

    // Refreshes the free-memory line.
    void Memo();
    // Puts the interface texts of the current language on the box.
    void ApplyTexts();

    // Link handlers, as a click on them runs them.
    void AuthorClicked();
    void WebsiteClicked();
    void DonateClicked();

    QLabel* imgTop = nullptr;
    QLabel* imgCorner = nullptr;
    QLabel* imgBottom = nullptr;
    QLabel* Image1 = nullptr;
    QWidget* shpRight = nullptr;
    QLabel* lblTitle = nullptr;
    QLabel* lblVersion = nullptr;
    QLabel* lblCopyr = nullptr;
    QLabel* lblAuthor = nullptr;
    QLabel* lblFree = nullptr;
    QLabel* lblWebsite = nullptr;
    QLabel* lblDonate1 = nullptr;
    QLabel* lblDonate2 = nullptr;
    QLabel* lblMemo = nullptr;
    QPushButton* cmdOK = nullptr;
    QTimer* tmrMemo = nullptr;

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* MakeLabel(const char* name, const QString& text, int left, int top, int width, int height);
    QLabel* MakeLink(const char* name, int left, int top, int width, int height);

    MemorySource mFreeMemory;
};
