#include "player/VideoSurface.h"

#include <QPainter>
#include <QResizeEvent>
#include <QTransform>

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

void VideoSurface::setRotation(int clockwise)
{
    const int turn = ((clockwise % 360 + 360 + 45) / 90 % 4) * 90;
    if (turn == mRotation)
        return;
    mRotation = turn;
    update();
}

QImage VideoSurface::uprightImage() const
{
    return mRotation == 0 ? mImage.copy() : mImage.transformed(QTransform().rotate(mRotation));
}

QSize VideoSurface::renderSize() const
{
    const qreal ratio = devicePixelRatioF();
    const QSize size(qMax(1, qRound(width() * ratio)), qMax(1, qRound(height() * ratio)));
    return mRotation % 180 ? size.transposed() : size;
}

void VideoSurface::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (!mImage.isNull()) {
        // The image is rendered at renderSize() and covers every pixel; while
        // a resize is pending a stale size is stretched rather than leaving a
        // hole. A turned one is drawn turned about the centre, which costs
        // less than turning a copy first.
        if (mRotation == 0) {
            painter.drawImage(rect(), mImage);
        } else {
            const QSizeF unturned = mRotation % 180 ? QSizeF(height(), width()) : QSizeF(size());
            painter.translate(width() / 2.0, height() / 2.0);
            painter.rotate(mRotation);
            painter.drawImage(QRectF(QPointF(-unturned.width() / 2, -unturned.height() / 2), unturned), mImage);
        }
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
