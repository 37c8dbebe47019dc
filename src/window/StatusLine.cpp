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
    return fontMetrics().horizontalAdvance(text()) > TextWidth();
}

void StatusLine::SetField(const QString& field)
{
    if (field == mField)
        return;
    mField = field;
    update();
}

int StatusLine::TextWidth() const
{
    const int width = contentsRect().width();
    if (mField.isEmpty())
        return width;
    QFont bold = font();
    bold.setBold(true);
    return std::max(0, width - QFontMetrics(bold).horizontalAdvance(mField) - fontMetrics().horizontalAdvance(QStringLiteral("  ")));
}

void StatusLine::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect area = contentsRect();
    const QString shown = fontMetrics().elidedText(text(), Qt::ElideRight, TextWidth());
    style()->drawItemText(&painter, area, int(alignment()), palette(), isEnabled(), shown, foregroundRole());
    if (!mField.isEmpty()) {
        QFont bold = font();
        bold.setBold(true);
        painter.setFont(bold);
        painter.setPen(QColor(0xa0, 0x30, 0x00)); // the marks' colour, darkened to read as text
        painter.drawText(area, int(Qt::AlignRight | Qt::AlignVCenter), mField);
    }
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
