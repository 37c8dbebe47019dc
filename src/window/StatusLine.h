#pragma once
// One of the main window's status lines: a label that shows a text too long
// for it cut with an ellipsis, and the whole text as a tooltip under the
// pointer. text() stays the whole text.
#include <QLabel>

class StatusLine : public QLabel {
    Q_OBJECT
public:
    StatusLine(const QString& text, QWidget* parent);

    // The text is wider than the line, so it shows cut.
    bool IsCut() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;
};
