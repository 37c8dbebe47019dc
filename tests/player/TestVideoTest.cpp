// The generated test videos and the frame-number reader the player tests
// (and the window tests) rely on: every frame reads back as its own number,
// wherever and however large the picture is drawn, and nothing else reads.
#include "support/TestVideo.h"

#include <QPainter>
#include <gtest/gtest.h>

namespace {

using TestVideo::Format;

TEST(TestVideo, FfmpegFramesCarryTheirNumbers)
{
    for (const Format format : {Format::H264Mp4, Format::Mpeg4Avi, Format::TheoraOgg, Format::H264Mkv}) {
        SCOPED_TRACE(TestVideo::FormatName(format));
        QString error;
        const QString path = TestVideo::Video(format, 25, 250, &error);
        ASSERT_FALSE(path.isEmpty()) << error.toStdString();
        for (const int frame : {0, 1, 137, 249}) {
            const QImage image = TestVideo::ExtractFrame(path, frame, &error);
            ASSERT_FALSE(image.isNull()) << error.toStdString();
            EXPECT_EQ(TestVideo::FrameNumberIn(image), frame);
        }
    }
}

// The rotated videos mean what the player's tests take them to: ffmpeg, which
// turns a picture as its display matrix says, shows each number upright at
// 320x240, and the picture as stored does not read as that number.
TEST(TestVideo, RotatedVideosReadOnlyWhenTurnedAsTheirMatrixSays)
{
    for (const int clockwise : {90, 180, 270}) {
        SCOPED_TRACE(clockwise);
        QString error;
        const QString path = TestVideo::RotatedVideo(clockwise, 50, &error);
        ASSERT_FALSE(path.isEmpty()) << error.toStdString();
        for (const int frame : {0, 1, 37, 49}) {
            SCOPED_TRACE(frame);
            const QImage turned = TestVideo::ExtractFrame(path, frame, &error);
            ASSERT_FALSE(turned.isNull()) << error.toStdString();
            EXPECT_EQ(turned.size(), QSize(320, 240));
            EXPECT_EQ(TestVideo::FrameNumberIn(turned), frame);
            const auto stored = TestVideo::Ffmpeg({QStringLiteral("-noautorotate"), QStringLiteral("-i"), path,
                                                   QStringLiteral("-vf"), QStringLiteral("select=eq(n\\,%1)").arg(frame),
                                                   QStringLiteral("-frames:v"), QStringLiteral("1"), QStringLiteral("-f"),
                                                   QStringLiteral("image2pipe"), QStringLiteral("-c:v"),
                                                   QStringLiteral("png"), QStringLiteral("-")},
                                                  &error);
            ASSERT_TRUE(stored.has_value()) << error.toStdString();
            const QImage unturned = QImage::fromData(*stored, "PNG");
            ASSERT_FALSE(unturned.isNull());
            EXPECT_EQ(unturned.size(), clockwise == 180 ? QSize(320, 240) : QSize(240, 320));
            EXPECT_NE(TestVideo::FrameNumberIn(unturned), frame);
        }
    }
    QString error;
    EXPECT_TRUE(TestVideo::RotatedVideo(45, 50, &error).isEmpty());
    EXPECT_FALSE(error.isEmpty());
}

TEST(TestVideo, NumbersReadAtAnyScaleAndPlace)
{
    QString error;
    const QImage frame = TestVideo::ExtractFrame(TestVideo::Video(Format::H264Mp4, 25, 250, &error), 201, &error);
    ASSERT_FALSE(frame.isNull()) << error.toStdString();
    struct Case {
        QSize canvas;
        QRect picture;
    };
    const Case cases[] = {
        {{320, 240}, {0, 0, 320, 240}},     // as it is
        {{700, 600}, {30, 50, 640, 480}},   // twice as large, off centre
        {{400, 500}, {0, 170, 400, 300}},   // letterboxed in a tall area
        {{900, 240}, {290, 0, 320, 240}},   // pillarboxed
        {{200, 200}, {10, 10, 96, 72}},     // small
        {{500, 300}, {0, 0, 500, 240}},     // stretched wide
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture.width());
        QImage canvas(c.canvas, QImage::Format_RGB32);
        canvas.fill(Qt::black);
        QPainter painter(&canvas);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(c.picture, frame);
        // Something like transport controls under it.
        painter.fillRect(0, c.canvas.height() - 20, c.canvas.width(), 20, QColor(239, 239, 239));
        painter.fillRect(40, c.canvas.height() - 12, c.canvas.width() / 3, 4, QColor(48, 140, 198));
        painter.end();
        EXPECT_EQ(TestVideo::FrameNumberIn(canvas), 201);
    }
}

TEST(TestVideo, PicturesWithoutAClearNumberReadAsNone)
{
    QString error;
    const QImage frame = TestVideo::ExtractFrame(TestVideo::Video(Format::H264Mp4, 25, 250, &error), 5, &error);
    ASSERT_FALSE(frame.isNull()) << error.toStdString();

    QImage black(320, 240, QImage::Format_RGB32);
    black.fill(Qt::black);
    QImage green(320, 240, QImage::Format_RGB32);
    green.fill(QColor(0, 255, 0));
    // One bit turned over in the first row only: the inverted row disagrees.
    QImage flipped = frame.convertToFormat(QImage::Format_RGB32);
    QPainter(&flipped).fillRect(16 + 18 * 15, 40, 18, 60, Qt::black);
    // Two frames mixed half and half, as a blend between frames would be.
    QImage blended = frame.convertToFormat(QImage::Format_RGB32);
    {
        QPainter painter(&blended);
        painter.setOpacity(0.5);
        painter.drawImage(0, 0, TestVideo::ExtractFrame(TestVideo::Video(Format::H264Mp4, 25, 250), 10));
    }

    EXPECT_EQ(TestVideo::FrameNumberIn(frame), 5);
    EXPECT_EQ(TestVideo::FrameNumberIn(QImage()), -1);
    EXPECT_EQ(TestVideo::FrameNumberIn(black), -1);
    EXPECT_EQ(TestVideo::FrameNumberIn(green), -1);
    EXPECT_EQ(TestVideo::FrameNumberIn(flipped), -1);
    EXPECT_EQ(TestVideo::FrameNumberIn(blended), -1);
}

} // namespace
