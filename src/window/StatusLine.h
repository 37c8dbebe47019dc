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
    // A short text of its own at the line's right end (empty for none); the
    // line's text is cut before it. text() stays the line's text alone.
    void SetField(const QString& field);
    QString Field() const { return mField; }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    // The width left to the text beside the field.
    int TextWidth() const;

    QString mField;
};
