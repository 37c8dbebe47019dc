#pragma once
// The thin vertical strip between the caption list and the video; reports
// pointer moves with the buttons held and x relative to its left edge.
#include <QMouseEvent>
#include <QWidget>

class SplitterStrip : public QWidget {
    Q_OBJECT
public:
    explicit SplitterStrip(QWidget* parent = nullptr) : QWidget(parent)
    {
        setCursor(Qt::SizeHorCursor);
        setMouseTracking(true);
    }

signals:
    void PointerMoved(Qt::MouseButtons buttons, int x);

protected:
    void mouseMoveEvent(QMouseEvent* event) override
    {
        emit PointerMoved(event->buttons(), qRound(event->position().x()));
    }
};
