#include "player/VideoSurface.h"

#include <QPainter>
#include <QResizeEvent>

VideoSurface::VideoSurface(QWidget* parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    // Every pixel is painted on each paint event, so Qt need not clear first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(16, 16);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void VideoSurface::setImage(const QImage& image, bool newFrame)
{
    mImage = image;
    mFrameUnpainted = !image.isNull() && (newFrame || mFrameUnpainted);
    update();
}

void VideoSurface::setMessage(const QString& message)
{
    mMessage = message;
    update();
}

QSize VideoSurface::renderSize() const
{
    const qreal ratio = devicePixelRatioF();
    return QSize(qMax(1, qRound(width() * ratio)), qMax(1, qRound(height() * ratio)));
}

void VideoSurface::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (!mImage.isNull()) {
        // The image is rendered at renderSize() and covers every pixel; while
        // a resize is pending a stale size is stretched rather than leaving a hole.
        painter.drawImage(rect(), mImage);
        if (mFrameUnpainted) {
            mFrameUnpainted = false;
            ++mFramesPainted;
        }
        return;
    }
    painter.fillRect(rect(), Qt::black);
    if (!mMessage.isEmpty()) {
        painter.setPen(Qt::white);
        painter.drawText(rect().adjusted(8, 8, -8, -8), Qt::AlignCenter | Qt::TextWordWrap, mMessage);
    }
}

void VideoSurface::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    emit resized();
}
