#pragma once
// The Change frame rate dialog: the rate the captions' frames are counted at
// now and the rate to count them at, each chosen among the common rates and
// the video's own or typed ("23.976", "24000/1001", "25"). It converts
// nothing itself: the window hands the two rates to the document.
#include "timing/FrameRate.h"

#include <QDialog>

#include <optional>

class QComboBox;
class QLabel;

class frmFrameRate : public QDialog {
    Q_OBJECT
public:
    // `from` and `to` are shown first; `video` is the open video's rate, if any.
    frmFrameRate(QWidget* parent, timing::FrameRate from, timing::FrameRate to, std::optional<timing::FrameRate> video);

    // The rates chosen, valid once the dialog was accepted.
    timing::FrameRate From() const { return mFrom; }
    timing::FrameRate To() const { return mTo; }

    QComboBox* cboFrom = nullptr;
    QComboBox* cboTo = nullptr;

    // The rate a box's text names: an offered item's, else the typed text's.
    static std::optional<timing::FrameRate> RateOf(const QComboBox* box);

    void accept() override;

private:
    timing::FrameRate mFrom, mTo;
};
