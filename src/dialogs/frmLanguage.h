#pragma once
// The Language and Encoding dialog: the interface language, applied to the
// whole interface while the dialog is open, and the working subtitles
// character set, stored with OK.
#include <QDialog>
#include <QPointer>
#include <QString>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class TranslatedWindow;

class frmLanguage : public QDialog {
    Q_OBJECT
public:
    explicit frmLanguage(QWidget* parent = nullptr);

    // The Load handler: fills the language list and selects the saved language.
    void Load();
    // The main window that a change of language or character set applies to.
    void SetMainWindow(TranslatedWindow* form);
    // Puts the interface texts of the current language on the dialog.
    void ApplyTexts();
    // Fits the fixed size to the texts and centres the dialog on the screen.
    void CentreOnScreen();

    // Handlers (public so that tests can drive them like the events do).
    void Poll();
    void ResetClicked();
    void OKClicked();
    void WhatsThisClicked();
    void MoreClicked();

    // The product website that "More..." opens.
    static QString WebsiteAddress();

    // ---- controls (object names as given) ----
    QLabel* imgLanguage = nullptr;
    QLabel* lblLanguage = nullptr;
    QComboBox* comLanguage = nullptr;
    QLabel* lblMore = nullptr;
    QLabel* lblTranslator = nullptr;
    QLabel* imgCharset = nullptr;
    QLabel* lblCharset = nullptr;
    QComboBox* comCharset = nullptr;
    QLabel* lblWhatsThis = nullptr;
    QLabel* lblCustomCharset = nullptr;
    QLineEdit* txtCharset = nullptr;
    QFrame* Line1 = nullptr;
    QPushButton* cmdReset = nullptr;
    QPushButton* cmdOK = nullptr;
    QTimer* tmrMain = nullptr;

    // The language name that the poll last applied; empty when loaded.
    QString mAppliedLanguage;

public slots:
    // OK is the only way out: Escape and the desktop's close do nothing.
    void reject() override {}

protected:
    void showEvent(QShowEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls();
    void SetLinkHover(QLabel* link, bool hover);
    // Lets the subtitles follow a new working character set at once.
    void SubtitleCharsetChanged();

    // The main window, while it lives.
    TranslatedWindow* MainWindow() const;
    TranslatedWindow* mMain = nullptr;
    QPointer<QWidget> mMainWidget;
};
