// The autosave's bytes and files: what is written reads back exactly, what
// is damaged is refused, and a live program's autosave is never taken for one
// left behind.
#include "captions/Autosave.h"
#include "captions/AutosaveWriter.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <QSemaphore>

namespace {

using captions::AutosaveContent;
using captions::AutosaveFiles;

const AutosaveFiles kFiles{QStringLiteral("/films/é caption.sub"), QStringLiteral("/films/film.mkv"),
                           timing::FrameRate(24000, 1001), true};
const QList<QByteArray> kLines{"{10}{20}One", "{}{}", QByteArray("\xC3\xA9|\x00\xFF", 6), "{30}{40}Four"};

TEST(AutosaveBytesTest, ReadsBackWhatWasWritten)
{
    struct Case {
        const char* name;
        AutosaveFiles files;
        QList<QByteArray> lines;
    };
    const Case cases[] = {
        {"full", kFiles, kLines},
        {"no video, no lines", {QStringLiteral("a.txt"), QString(), 25, false}, {}},
        {"many lines", {QStringLiteral("b.sub"), QString(), 30, false}, QList<QByteArray>(32767, "{1}{2}x")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto read = captions::ParseAutosave(captions::SerialiseAutosave(c.files, c.lines));
        ASSERT_TRUE(read.has_value());
        EXPECT_EQ(read->textPath, c.files.textPath);
        EXPECT_EQ(read->videoPath, c.files.videoPath);
        EXPECT_EQ(read->fps.num, c.files.fps.num);
        EXPECT_EQ(read->fps.den, c.files.fps.den);
        EXPECT_EQ(read->utf8, c.files.utf8);
        EXPECT_EQ(read->lines, c.lines);
        // The header alone, put around the payload, makes the same file.
        const QByteArray bytes = captions::SerialiseAutosave(c.files, c.lines);
        const qsizetype header = captions::AutosaveWithHeader({}).size();
        EXPECT_EQ(captions::AutosaveWithHeader(bytes.sliced(header)), bytes);
    }
}

TEST(AutosaveBytesTest, RefusesDamagedBytes)
{
    const QByteArray good = captions::SerialiseAutosave(kFiles, kLines);
    QByteArray flipped = good;
    flipped[flipped.size() - 3] = char(flipped[flipped.size() - 3] ^ 0x20);
    QByteArray otherMagic = good;
    otherMagic[0] = 'X';
    const auto withRate = [](timing::FrameRate rate) {
        return captions::SerialiseAutosave({kFiles.textPath, kFiles.videoPath, rate, false}, kLines);
    };
    const std::pair<const char*, QByteArray> cases[] = {
        {"empty", QByteArray()},
        {"header only", good.left(20)},
        {"truncated by one byte", good.chopped(1)},
        {"cut in half", good.left(good.size() / 2)},
        {"a byte more", good + 'x'},
        {"a byte changed", flipped},
        {"another file's magic", otherMagic},
        {"garbage", QByteArray(4096, '\xA5')},
        {"an invalid rate", withRate({25, 0})},
        // Rates no video has, whose header text or frame times would not fit in 64 bits.
        {"a rate too fine", withRate({1, qint64(1) << 53})},
        {"a rate too fast", withRate({qint64(1) << 62, 1})},
        {"a subtitle file", QByteArray("{1}{1}25.000\r\n{10}{20}One\r\n")},
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(captions::ParseAutosave(bytes).has_value());
    }
}

class AutosaveFileTest : public ::testing::Test {
protected:
    QString Folder() const { return dir.filePath(QStringLiteral("autosave")); }
    QTemporaryDir dir;
};

TEST_F(AutosaveFileTest, LiveAutosaveIsNeverClaimed)
{
    captions::AutosaveFile mine(Folder());
    ASSERT_TRUE(mine.IsLocked());
    ASSERT_TRUE(mine.Write(captions::SerialiseAutosave(kFiles, kLines)));
    ASSERT_TRUE(QFile::exists(mine.Path()));
    // A second instance starting now, in this process or another, leaves it alone.
    EXPECT_TRUE(captions::ClaimLeftAutosaves(Folder()).empty());
    captions::AutosaveFile second(Folder());
    EXPECT_NE(second.Path(), mine.Path());
    EXPECT_TRUE(captions::ClaimLeftAutosaves(Folder()).empty());
    EXPECT_TRUE(QFile::exists(mine.Path()));
}

TEST_F(AutosaveFileTest, AutosaveOfADeadProgramIsClaimedOnce)
{
    // A lock left by a process that has ended: its id names no running program.
    QProcess child;
    child.start(QStringLiteral("true"));
    ASSERT_TRUE(child.waitForStarted());
    const qint64 deadPid = child.processId();
    ASSERT_TRUE(child.waitForFinished());
    QDir().mkpath(Folder());
    const QString base = Folder() + QStringLiteral("/left");
    {
        // Written as this process's lock would be, with the dead child's id in its place.
        QByteArray owner;
        {
            QLockFile real(dir.filePath(QStringLiteral("real.lock")));
            ASSERT_TRUE(real.tryLock(0));
            QFile written(dir.filePath(QStringLiteral("real.lock")));
            ASSERT_TRUE(written.open(QIODevice::ReadOnly));
            owner = written.readAll();
        }
        owner = QByteArray::number(deadPid) + owner.mid(owner.indexOf('\n'));
        QFile lock(base + QStringLiteral(".lock"));
        ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
        lock.write(owner);
        QFile data(base + QStringLiteral(".autosave"));
        ASSERT_TRUE(data.open(QIODevice::WriteOnly));
        data.write(captions::SerialiseAutosave(kFiles, kLines));
    }
    auto left = captions::ClaimLeftAutosaves(Folder());
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].content.lines, kLines);
    EXPECT_EQ(left[0].content.textPath, kFiles.textPath);
    // While it is being offered here, another instance does not offer it too.
    EXPECT_TRUE(captions::ClaimLeftAutosaves(Folder()).empty());
    left[0].Remove();
    EXPECT_FALSE(QFile::exists(base + QStringLiteral(".autosave")));
    EXPECT_TRUE(captions::ClaimLeftAutosaves(Folder()).empty());
}

TEST_F(AutosaveFileTest, DroppedClaimIsOfferedAgainAndDamagedFilesNever)
{
    QDir().mkpath(Folder());
    {
        QFile data(Folder() + QStringLiteral("/nolock.autosave"));
        ASSERT_TRUE(data.open(QIODevice::WriteOnly));
        data.write(captions::SerialiseAutosave(kFiles, kLines));
        QFile bad(Folder() + QStringLiteral("/bad.autosave"));
        ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
        bad.write(captions::SerialiseAutosave(kFiles, kLines).chopped(5));
    }
    EXPECT_EQ(captions::ClaimLeftAutosaves(Folder()).size(), 1u); // claimed, then dropped
    const auto again = captions::ClaimLeftAutosaves(Folder());
    ASSERT_EQ(again.size(), 1u);
    EXPECT_TRUE(again[0].path.endsWith(QStringLiteral("nolock.autosave")));
    EXPECT_TRUE(QFile::exists(Folder() + QStringLiteral("/bad.autosave")));
}

// Left autosaves that cannot be read are told once and kept a week from
// then, not for ever: each start would otherwise add to them.
TEST_F(AutosaveFileTest, DamagedAutosavesAreKeptAWeekFromWhenTheyWereFound)
{
    QDir().mkpath(Folder());
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const struct {
        const char* name;
        int daysOld;
        bool kept;
    } cases[] = {
        {"found 8 days ago.autosave.damaged", 8, false},
        {"found 6 days ago.autosave.damaged", 6, true},
        {"found a year ago.autosave.damaged", 365, false},
        // Not one of those the scan renamed: not its to remove.
        {"a note of the user.damaged", 30, true},
    };
    for (const auto& c : cases) {
        QFile kept(Folder() + u'/' + QString::fromLatin1(c.name));
        ASSERT_TRUE(kept.open(QIODevice::WriteOnly));
        ASSERT_EQ(kept.write("damaged"), 7);
        ASSERT_TRUE(kept.flush());
        ASSERT_TRUE(kept.setFileTime(now.addDays(-c.daysOld), QFileDevice::FileModificationTime));
    }
    // Damaged a month ago, found only now: its week starts now.
    const QString newlyDamaged = Folder() + QStringLiteral("/left a month ago.autosave");
    {
        QFile left(newlyDamaged);
        ASSERT_TRUE(left.open(QIODevice::WriteOnly));
        left.write(captions::SerialiseAutosave(kFiles, kLines).chopped(5));
        ASSERT_TRUE(left.flush());
        ASSERT_TRUE(left.setFileTime(now.addDays(-30), QFileDevice::FileModificationTime));
    }

    std::vector<captions::DamagedAutosave> damaged;
    EXPECT_TRUE(captions::ClaimLeftAutosaves(Folder(), &damaged).empty());
    ASSERT_EQ(damaged.size(), 1u);
    EXPECT_EQ(damaged[0].keptAs, newlyDamaged + QStringLiteral(".damaged"));
    EXPECT_TRUE(QFile::exists(damaged[0].keptAs));
    EXPECT_GE(QFileInfo(damaged[0].keptAs).lastModified(), now.addSecs(-60));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(QFile::exists(Folder() + u'/' + QString::fromLatin1(c.name)), c.kept);
    }
    // The next start keeps the one just found and tells nothing.
    damaged.clear();
    captions::ClaimLeftAutosaves(Folder(), &damaged);
    EXPECT_TRUE(damaged.empty());
    EXPECT_TRUE(QFile::exists(newlyDamaged + QStringLiteral(".damaged")));
}

// However large a file left in the folder, the scan refuses it from its
// first bytes: reading a terabyte whole asked for a terabyte of memory.
// The files are sparse and take no room on the disk.
TEST_F(AutosaveFileTest, AFileOfAnySizeIsRefusedFromItsHeader)
{
    constexpr qint64 kTerabyte = qint64(1) << 40;
    const QByteArray header = captions::AutosaveWithHeader(QByteArray()); // magic, size 0, checksum
    const struct {
        const char* name;
        QByteArray start;
        qint64 size;
    } cases[] = {
        {"garbage", QByteArray("not an autosave"), kTerabyte},
        // The size that the rest of the file has, 2^40 - 33, but no list of captions comes near it.
        {"a header claiming a terabyte", header.left(header.size() - 12) + QByteArray::fromHex("000000FFFFFFFFDF") +
                                             QByteArray(4, '\0'),
         kTerabyte},
        {"a header claiming less than the file holds", header, kTerabyte},
    };
    QDir().mkpath(Folder());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = Folder() + u'/' + QString::fromLatin1(c.name) + QStringLiteral(".autosave");
        {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            ASSERT_EQ(file.write(c.start), c.start.size());
            ASSERT_TRUE(file.resize(c.size));
        }
        std::vector<captions::DamagedAutosave> damaged;
        EXPECT_TRUE(captions::ClaimLeftAutosaves(Folder(), &damaged).empty());
        ASSERT_EQ(damaged.size(), 1u);
        EXPECT_EQ(damaged[0].path, path);
        EXPECT_EQ(QFileInfo(damaged[0].keptAs).size(), c.size);
        QFile::remove(damaged[0].keptAs);
    }
}

TEST_F(AutosaveFileTest, RemoveLeavesNoFileAndWriteReplacesWhole)
{
    captions::AutosaveFile mine(Folder());
    ASSERT_TRUE(mine.Write(captions::SerialiseAutosave(kFiles, kLines)));
    const QByteArray shorter = captions::SerialiseAutosave(kFiles, kLines.mid(0, 1));
    ASSERT_TRUE(mine.Write(shorter));
    QFile file(mine.Path());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), shorter);
    file.close();
    mine.Remove();
    EXPECT_FALSE(QFile::exists(mine.Path()));
    EXPECT_EQ(QDir(Folder()).entryList({QStringLiteral("*.autosave")}, QDir::Files).size(), 0);
}

// The window hands the list to the writer inside the event loop; a disk that
// takes its time must not hold the caller, and what lands last is what was
// asked last.
TEST_F(AutosaveFileTest, WriterNeverHoldsTheCallerAndKeepsTheOrder)
{
    QSemaphore started;
    QSemaphore disk;
    auto slowDisk = [&](captions::AutosaveFile& file, const QByteArray& bytes) {
        started.release();
        disk.acquire();
        return file.Write(bytes);
    };
    captions::AutosaveWriter writer(std::make_unique<captions::AutosaveFile>(Folder()), slowDisk);
    QList<QByteArray> lines = kLines;
    writer.Write(kFiles, lines);
    ASSERT_TRUE(started.tryAcquire(1, 10000)) << "the first write never started";
    // The caller is back while the disk still holds the first write, and
    // the list it keeps changing is not the one being written.
    lines[0] = "{11}{21}One";
    writer.Write(kFiles, lines);
    EXPECT_FALSE(QFile::exists(writer.Path()));
    disk.release(2);
    writer.Flush();
    QFile file(writer.Path());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const auto written = captions::ParseAutosave(file.readAll());
    ASSERT_TRUE(written.has_value());
    EXPECT_EQ(written->lines, lines);
    file.close();
    started.acquire(started.available());

    // A removal waits for a write still on its way, which would bring the file back.
    writer.Write(kFiles, lines);
    ASSERT_TRUE(started.tryAcquire(1, 10000));
    QThreadPool::globalInstance()->start([&] { QThread::msleep(50); disk.release(); });
    writer.Remove();
    writer.Flush();
    EXPECT_FALSE(QFile::exists(writer.Path()));
}

} // namespace
