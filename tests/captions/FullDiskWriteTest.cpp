// The safe writes on a disk that is full: a small file sits whole in the save
// file's buffer, so its writes all succeed and only the buffer's way to the
// disk fails. Each write must say so and leave the old file as it was, not
// an empty one. The disk is a small tmpfs in the test program's own mount
// namespace (PrivateMountsMain), filled up.
#include "captions/CaptionDocument.h"
#include "captions/CaptionFile.h"
#include "support/PrivateMounts.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <sys/mount.h>

namespace {

struct WriteCase {
    const char* name;
    std::function<captions::SaveResult(const QString& path)> write;
};

void PrintTo(const WriteCase& c, std::ostream* out)
{
    *out << c.name;
}

class FullDiskWriteTest : public ::testing::TestWithParam<WriteCase> {
protected:
    void SetUp() override
    {
        if (!PrivateMountsSkipReason().empty())
            GTEST_SKIP() << PrivateMountsSkipReason();
        ASSERT_TRUE(dir.isValid());
        disk = dir.filePath(QStringLiteral("disk"));
        ASSERT_TRUE(QDir().mkpath(disk));
        ASSERT_EQ(::mount("tmpfs", QFile::encodeName(disk).constData(), "tmpfs", 0, "size=64k"), 0);
        mounted = true;
    }
    void TearDown() override
    {
        if (mounted)
            ::umount2(QFile::encodeName(disk).constData(), MNT_DETACH);
    }
    void Fill()
    {
        QFile filler(disk + QStringLiteral("/filler"));
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const QByteArray block(4096, 'x');
        while (filler.write(block) > 0) {
        }
    }

    QTemporaryDir dir;
    QString disk;
    bool mounted = false;
};

TEST_P(FullDiskWriteTest, ASmallFileOnAFullDiskFailsAndLeavesTheOldOne)
{
    const QString path = disk + QStringLiteral("/captions.out");
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        ASSERT_EQ(old.write("old bytes"), 9);
    }
    ASSERT_NO_FATAL_FAILURE(Fill());
    const captions::SaveResult saved = GetParam().write(path);
    EXPECT_FALSE(saved.ok);
    EXPECT_TRUE(saved.error.contains(QStringLiteral("No space left on device"))) << saved.error.toStdString();
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("old bytes"));
    // No temporary file is left beside it.
    EXPECT_EQ(QDir(disk).entryList(QDir::Files | QDir::Hidden), (QStringList{QStringLiteral("captions.out"), QStringLiteral("filler")}));
}

const QList<QByteArray> kLines{"{25}{50}One", "{75}{100}Two"};

INSTANTIATE_TEST_SUITE_P(
    Writes, FullDiskWriteTest,
    ::testing::Values(
        WriteCase{"the subtitle file", [](const QString& path) { return captions::WriteSubtitleFile(path, kLines, 2, 25); }},
        WriteCase{"any bytes", [](const QString& path) { return captions::WriteFileSafely(path, "a few bytes\r\n"); }},
        WriteCase{"the WebVTT export",
                  [](const QString& path) {
                      CaptionDocument doc;
                      doc.Show(kLines, QString(), false, std::nullopt);
                      return doc.Export(CaptionDocument::ExportFormat::WebVtt, path, 25);
                  }}),
    [](const ::testing::TestParamInfo<WriteCase>& info) {
        std::string name = info.param.name;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c)))
                c = '_';
        return name;
    });

} // namespace
