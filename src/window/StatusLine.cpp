#include "window/StatusLine.h"

#include <QHelpEvent>
#include <QPainter>
#include <QStyle>
#include <QToolTip>

StatusLine::StatusLine(const QString& text, QWidget* parent) : QLabel(text, parent)
{
    // Paths are shown as they are: "<b>" in a file name is no markup.
    setTextFormat(Qt::PlainText);
}

bool StatusLine::IsCut() const
{
    return fontMetrics().horizontalAdvance(text()) > contentsRect().width();
}

void StatusLine::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect area = contentsRect();
    const QString shown = fontMetrics().elidedText(text(), Qt::ElideRight, area.width());
    style()->drawItemText(&painter, area, int(alignment()), palette(), isEnabled(), shown, foregroundRole());
}

bool StatusLine::event(QEvent* event)
{
    // Asked for whenever the pointer rests on the line, so the tooltip
    // follows the text and the width of that moment.
    if (event->type() == QEvent::ToolTip) {
        if (IsCut()) {
            QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), text(), this);
        } else {
            QToolTip::hideText();
            event->ignore();
        }
        return true;
    }
    return QLabel::event(event);
}
