#pragma once
// The readme in a window of the program's own, so that "View readme file"
// shows it whatever the desktop has (or lacks) to open text files: read-only,
// searchable with Ctrl+F, in the texts and font of the interface language.
// One window per owner, shown again on each opening.
#include <QDialog>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class frmReadme : public QDialog {
    Q_OBJECT
public:
    explicit frmReadme(QWidget* parent = nullptr);

    // Shows the readme at `path` in the window of `owner` (made on first use)
    // and brings that window up; a file that cannot be read is reported, and
    // then no window opens.
    static frmReadme* Show(QWidget* owner, const QString& path);

    // Reads `path` (UTF-8); false with the reason in `error` when it cannot.
    bool Load(const QString& path, QString* error);
    // The interface texts of the current language, and the interface font's
    // character set as the translated controls of the main window carry it.
    void ApplyTexts();
    // Opens the search bar, its field focused with its text selected.
    void StartFind();
    // Selects the field's text next after the selection (before it, going
    // backwards), from the other end once past the last; false when the
    // text is nowhere, which the bar then says.
    bool FindNext(bool backwards = false);

    QPlainTextEdit* txtReadme = nullptr;
    QWidget* fraFind = nullptr;
    QLabel* lblFind = nullptr;
    QLineEdit* txtFind = nullptr;
    QPushButton* cmdPrevious = nullptr;
    QPushButton* cmdNext = nullptr;
    QLabel* lblNotFound = nullptr;

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Searches from `from` in the direction given, wrapping round once.
    bool Find(int from, bool backwards);
    void ShowFound(bool found);
    // The window's size for `text`.
    void FitTo(const QString& text);

    QString mPath;
};
