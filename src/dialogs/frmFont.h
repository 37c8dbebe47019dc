#pragma once
// The preview font dialog: face, size, bold, text colour and the character
// set of the caption list and the preview. It only reports what was chosen;
// the font command applies it.
#include "dialogs/FontChoice.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frmFont : public QDialog {
    Q_OBJECT
public:
    explicit frmFont(const modDialog::FontChoice& initial, QWidget* parent = nullptr);

    // What the controls show now. Italic, underline and strike-out are never
    // offered, so they are always off.
    modDialog::FontChoice Choice() const;

    // ---- controls ----
    QLabel* lblFace = nullptr;
    QComboBox* comFace = nullptr;
    QLabel* lblSize = nullptr;
    QDoubleSpinBox* txtSize = nullptr;
    QCheckBox* chkBold = nullptr;
    QLabel* lblColour = nullptr;
    QComboBox* comColour = nullptr;
    QLabel* lblCharset = nullptr;
    QComboBox* comCharset = nullptr;
    QLabel* lblCustomCharset = nullptr;
    QLineEdit* txtCharset = nullptr;
    QLabel* lblSampleTitle = nullptr;
    QLabel* lblSample = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

private:
    void BuildControls();
    void ShowInitial(const modDialog::FontChoice& initial);
    void CharsetChanged();
    void UpdateSample();

    int mInitialCharset = 0;
};
