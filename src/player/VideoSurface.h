#pragma once
// The picture area of a player: paints the last video image it was given,
// letterboxed in black and turned as the video asks, or black with a centred
// message when it has none.
#include <QImage>
#include <QString>
#include <QWidget>

class VideoSurface : public QWidget {
    Q_OBJECT
public:
    explicit VideoSurface(QWidget* parent = nullptr);

    // The image to show; a null image shows black (and the message, if any).
    // `newFrame` marks a new video frame rather than a redraw of the last one.
    void setImage(const QImage& image, bool newFrame = false);
    QImage image() const { return mImage; }

    void setMessage(const QString& message);
    QString message() const { return mMessage; }

    // How far the image is turned clockwise when painted: 0, 90, 180 or 270
    // degrees, as the video's display matrix says (libmpv's software renderer
    // does not turn pictures). Other angles go to the nearest quarter turn.
    void setRotation(int clockwise);
    int rotation() const { return mRotation; }
    // A copy of the image as painted, upright.
    QImage uprightImage() const;

    // The size in device pixels that a picture should be rendered at to fill
    // this widget one to one once turned.
    QSize renderSize() const;

    // New video frames that reached the screen: two given before one paint
    // count once, as only the second was seen.
    qint64 framesPainted() const { return mFramesPainted; }

signals:
    void resized();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QImage mImage;
    QString mMessage;
    int mRotation = 0;
    bool mFrameUnpainted = false;
    qint64 mFramesPainted = 0;
};
