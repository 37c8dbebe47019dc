// Which files' containers list each keyframe, on files ffmpeg writes: the
// player's exact seeks start at the keyframe itself only in those.
#include "player/KeyframeIndex.h"
#include "support/TestVideo.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using TestVideo::Format;

QString Video(Format format)
{
    QString error;
    const QString path = TestVideo::Video(format, 25, 300, &error);
    EXPECT_FALSE(path.isEmpty()) << error.toStdString();
    return path;
}

TEST(KeyframeIndex, ListedWhereTheContainerNamesEachKeyframe)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QString error;
    // The same streams written as a live recording is: Matroska without Cues.
    const QString live = TestVideo::Generated(QStringLiteral("live.mkv"),
                                              {QStringLiteral("-i"), Video(Format::H264Mkv), QStringLiteral("-c"),
                                               QStringLiteral("copy"), QStringLiteral("-live"), QStringLiteral("1")},
                                              &error);
    ASSERT_FALSE(live.isEmpty()) << error.toStdString();
    const QString text = dir.filePath(QStringLiteral("notes.mkv"));
    {
        QFile file(text);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The Cues' seek entry, but no Matroska header before it.
        file.write(QByteArray("not a video \x53\xAB\x84\x1C\x53\xBB\x6B", 19));
    }
    struct Case {
        const char* name;
        QByteArray format;
        QString path;
        bool listed;
    };
    const Case cases[] = {
        {"MP4", "mov,mp4,m4a,3gp,3g2,mj2", Video(Format::H264Mp4), true},
        {"AVI", "avi", Video(Format::Mpeg4Avi), true},
        {"Matroska with Cues", "mkv", Video(Format::H264Mkv), true},
        {"Matroska with Cues, FFmpeg's name", "matroska,webm", Video(Format::H264Mkv), true},
        {"Matroska written live", "mkv", live, false},
        {"text named .mkv", "mkv", text, false},
        {"missing Matroska", "mkv", dir.filePath(QStringLiteral("gone.mkv")), false},
        {"Ogg", "ogg", Video(Format::TheoraOgg), false},
        {"MPEG-TS", "mpegts", Video(Format::H264Mkv), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(keyframeindex::Lists(c.format, c.path), c.listed);
    }
}

} // namespace
