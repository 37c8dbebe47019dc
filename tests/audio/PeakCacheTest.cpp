// The cache of peaks on disk, without a decoder: which file an entry stands
// for, entries that cannot be trusted, and the limit on the folder.
#include "audio/PeakCache.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QCryptographicHash>
#include <QStandardPaths>
#include <QtEndian>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

using audio::CachedPeaks;
using audio::CacheKey;
using audio::PeakBin;
using audio::PeakCache;

constexpr qint64 kMiB = 1024 * 1024;

// Builds bins that are the same on each call, at 100 to the second: 3000 bins make 30 s. Bins 0,
// 7, 14 and so on are empty; bin 8 with seed 1 gets -8 and 9. The remainders keep the minimum
// within -119 to 0 and the maximum within 0 to 126 for a positive seed, so the bins are valid
// ones.
CachedPeaks SomePeaks(int count, int seed = 1)
{
    CachedPeaks peaks;
    peaks.info = audio::SoundInfo{count / 100.0, 48000, 2, QStringLiteral("aac")};
    for (int i = 0; i < count; ++i)
        peaks.bins.push_back(i % 7 == 0 ? PeakBin() : PeakBin{qint8(-((i * seed) % 120)), qint8((i + seed) % 127)});
    return peaks;
}

// Replaces what the file held. A short write counts as failure; the file is closed on return.
bool WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The i / 977 term shifts the sequence by one each 977 bytes; without it the same 256 bytes would
// repeat throughout.
QByteArray Pattern(qint64 size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (qint64 i = 0; i < size; ++i)
        bytes[i] = char((i * 131 + i / 977) & 0xFF);
    return bytes;
}

// Media files and cache entries live in separate temporary folders, so counting the files in
// mFolder counts entries alone. Both folders go away with the test.
class PeakCacheFolder : public ::testing::Test {
protected:
    // EXPECT is used because an ASSERT cannot return from a function that gives back a value. The
    // default of 3 MiB leaves a middle part that belongs to neither the first nor the last MiB.
    QString Media(const QString& name, qint64 size = 3 * kMiB)
    {
        const QString path = mMedia.filePath(name);
        EXPECT_TRUE(WriteFile(path, Pattern(size)));
        return path;
    }
    QTemporaryDir mMedia;
    QTemporaryDir mFolder;
};

TEST_F(PeakCacheFolder, AnEntryReadsBackForItsFileOnly)
{
    const PeakCache cache(mFolder.path());
    // Both files hold the same bytes and have the same size, so a key made from content alone
    // would confuse them.
    const auto first = CacheKey::Of(Media(QStringLiteral("a.mkv")));
    const auto second = CacheKey::Of(Media(QStringLiteral("b.mkv")));
    ASSERT_TRUE(first && second);
    const CachedPeaks peaks = SomePeaks(3000);
    ASSERT_TRUE(cache.Store(*first, peaks));
    const auto loaded = cache.Load(*first);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->bins, peaks.bins);
    EXPECT_EQ(loaded->info.seconds, peaks.info.seconds);
    EXPECT_EQ(loaded->info.codec, peaks.info.codec);
    EXPECT_EQ(loaded->info.channels, 2);
    EXPECT_FALSE(cache.Load(*second));
    // Under the cache folder the tests point XDG_CACHE_HOME at, never the user's.
    EXPECT_TRUE(PeakCache::DefaultFolder().startsWith(
        QStandardPaths::writableLocation(QStandardPaths::CacheLocation)));
    EXPECT_TRUE(PeakCache::DefaultFolder().startsWith(qEnvironmentVariable("XDG_CACHE_HOME")));
}

// A change must leave a file at the path, because the test asks for a second key there and insists
// on getting one.
struct ChangeCase {
    const char* name;
    std::function<void(const QString& path)> change;
};
void PrintTo(const ChangeCase& c, std::ostream* out) { *out << c.name; }

// The fixture already derives from Test, so the parameter comes through WithParamInterface;
// TestWithParam would bring in Test a second time.
class ChangedMediaFile : public PeakCacheFolder, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(ChangedMediaFile, IsNotTakenForTheFileThatWasCached)
{
    const PeakCache cache(mFolder.path());
    const QString path = Media(QStringLiteral("film.mp4"));
    const auto before = CacheKey::Of(path);
    ASSERT_TRUE(before);
    ASSERT_TRUE(cache.Store(*before, SomePeaks(500)));
    // Proves that the entry is readable before the change, so the miss at the end can be put down
    // to the change.
    ASSERT_TRUE(cache.Load(*before));
    GetParam().change(path);
    const auto after = CacheKey::Of(path);
    ASSERT_TRUE(after);
    EXPECT_FALSE(cache.Load(*after));
}

// Changes the bytes at `offset` and gives the file back its old time.
void Overwrite(const QString& path, qint64 offset)
{
    // Taken before the write, which would otherwise replace the very time that has to be restored.
    const QDateTime modified = QFileInfo(path).lastModified();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.seek(offset));
    ASSERT_EQ(file.write("changed"), 7);
    ASSERT_TRUE(file.flush()); // else the write on closing gives it a new time
    ASSERT_TRUE(file.setFileTime(modified, QFileDevice::FileModificationTime));
}

INSTANTIATE_TEST_SUITE_P(
    Changes, ChangedMediaFile,
    ::testing::Values(
        ChangeCase{"ModificationTime",
                   [](const QString& path) {
                       QFile file(path);
                       ASSERT_TRUE(file.open(QIODevice::ReadWrite));
                       // A minute is far more than any rounding of file times, and the content and
                       // size stay as they were.
                       ASSERT_TRUE(file.setFileTime(QFileInfo(path).lastModified().addSecs(-60),
                                                    QFileDevice::FileModificationTime));
                   }},
        ChangeCase{"Size",
                   [](const QString& path) {
                       // The time is put back after appending one byte, so the size differs while
                       // the modification time does not.
                       const QDateTime modified = QFileInfo(path).lastModified();
                       QFile file(path);
                       ASSERT_TRUE(file.open(QIODevice::Append));
                       ASSERT_EQ(file.write("x"), 1);
                       ASSERT_TRUE(file.flush());
                       ASSERT_TRUE(file.setFileTime(modified, QFileDevice::FileModificationTime));
                   }},
        // Same size and time: only the hash of the ends tells.
        ChangeCase{"FirstMiB", [](const QString& path) { Overwrite(path, 100); }},
        ChangeCase{"LastMiB", [](const QString& path) { Overwrite(path, 3 * kMiB - 20); }},
        ChangeCase{"ReplacedByAnotherFile",
                   [](const QString& path) {
                       const QDateTime modified = QFileInfo(path).lastModified();
                       QByteArray other = Pattern(3 * kMiB);
                       // Reversing keeps the size, and the old time is set below, so neither of
                       // them gives the replacement away.
                       std::reverse(other.begin(), other.end());
                       ASSERT_TRUE(QFile::remove(path));
                       ASSERT_TRUE(WriteFile(path, other));
                       QFile file(path);
                       ASSERT_TRUE(file.open(QIODevice::ReadWrite));
                       ASSERT_TRUE(file.setFileTime(modified, QFileDevice::FileModificationTime));
                   }}),
    [](const auto& info) { return std::string(info.param.name); });

// The function gets this file's good entry and that of another file, and returns the bytes to put
// in place of the first.
struct DamageCase {
    const char* name;
    std::function<QByteArray(const QByteArray& entry, const QByteArray& otherFilesEntry)> damage;
};
void PrintTo(const DamageCase& c, std::ostream* out) { *out << c.name; }

class DamagedEntry : public PeakCacheFolder, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(DamagedEntry, IsIgnoredAndAStoreReplacesIt)
{
    const PeakCache cache(mFolder.path());
    const auto key = CacheKey::Of(Media(QStringLiteral("film.mkv")));
    const auto otherKey = CacheKey::Of(Media(QStringLiteral("other.mkv")));
    ASSERT_TRUE(key && otherKey);
    const CachedPeaks peaks = SomePeaks(4000);
    const QByteArray entry = PeakCache::Serialise(*key, peaks);
    ASSERT_TRUE(PeakCache::Parse(entry)); // the undamaged entry is good
    // Written straight to the entry's path, past Store, so that Load meets exactly these bytes.
    ASSERT_TRUE(WriteFile(cache.EntryPath(*key), GetParam().damage(entry, PeakCache::Serialise(*otherKey, peaks))));
    EXPECT_FALSE(cache.Load(*key));
    // A damaged entry must not block its place: the same key is stored again and has to read back
    // whole.
    ASSERT_TRUE(cache.Store(*key, peaks));
    const auto loaded = cache.Load(*key);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->bins, peaks.bins);
}

// Works on its own copy, so the caller's entry stays good. An exclusive or with one bit changes
// the byte whatever its value was.
QByteArray Flipped(QByteArray bytes, qsizetype at)
{
    bytes[at] = char(bytes[at] ^ 0x10);
    return bytes;
}

// The 4000 bins take two bytes each, 8000 in all, ahead of a 20-byte checksum, so 500 from the end
// falls among the bins. Offset 12 is past the 8-byte magic and 4-byte version, in the
// bins-a-second field.
INSTANTIATE_TEST_SUITE_P(
    Damages, DamagedEntry,
    ::testing::Values(
        DamageCase{"Empty", [](const QByteArray&, const QByteArray&) { return QByteArray(); }},
        DamageCase{"Truncated", [](const QByteArray& e, const QByteArray&) { return e.left(e.size() / 2); }},
        DamageCase{"LastByteGone", [](const QByteArray& e, const QByteArray&) { return e.chopped(1); }},
        DamageCase{"ByteAppended", [](const QByteArray& e, const QByteArray&) { return e + '\0'; }},
        DamageCase{"BitFlippedInThePeaks", [](const QByteArray& e, const QByteArray&) { return Flipped(e, e.size() - 500); }},
        DamageCase{"BitFlippedInTheHeader", [](const QByteArray& e, const QByteArray&) { return Flipped(e, 12); }},
        // Another file's entry, whole and sound, under this file's name.
        DamageCase{"OtherFilesEntry", [](const QByteArray&, const QByteArray& other) { return other; }},
        DamageCase{"ForeignFile",
                   [](const QByteArray& e, const QByteArray&) { return QByteArray("<html>").append(Pattern(e.size())); }}),
    [](const auto& info) { return std::string(info.param.name); });

// An entry with one field changed and its checksum made right again: what a
// writer other than this program could leave.
struct ForgedCase {
    const char* name;
    // `body` is the entry without its checksum; `afterPath` is the offset of the first byte behind
    // the path, from which the later fields are reached.
    std::function<void(QByteArray& body, qsizetype afterPath)> forge;
};
void PrintTo(const ForgedCase& c, std::ostream* out) { *out << c.name; }

// Serialise and Parse work on bytes in memory, so no folder or media file is needed.
class ForgedEntry : public ::testing::TestWithParam<ForgedCase> {};

TEST_P(ForgedEntry, IsNotTrusted)
{
    // The path is plain ASCII, so its length in characters equals its length in UTF-8 bytes; the
    // offset computed below relies on that. Its 15 characters put afterPath at 35.
    CacheKey key{QStringLiteral("/media/film.mkv"), 1000, 1766740000000, QByteArray(20, '\x5a')};
    const CachedPeaks peaks = SomePeaks(50);
    const QByteArray entry = PeakCache::Serialise(key, peaks);
    ASSERT_TRUE(PeakCache::Parse(entry));
    // Magic, version, bins a second, the path's length and the path.
    const qsizetype afterPath = 8 + 4 + 4 + 4 + key.path.size();
    // Cuts off the SHA-1 at the end, 20 bytes long, which is computed afresh after the forging.
    QByteArray body = entry.chopped(20);
    GetParam().forge(body, afterPath);
    // The checksum fits the forged body, so a refusal has to come from the checks on the fields
    // themselves.
    EXPECT_FALSE(PeakCache::Parse(body + QCryptographicHash::hash(body, QCryptographicHash::Sha1)));
}

// T decides how many bytes are overwritten, so callers name it: a bare 51 would be an int and fill
// only four bytes of the eight-byte count.
template <typename T>
void Put(QByteArray& body, qsizetype at, T value)
{
    qToLittleEndian(value, body.data() + at);
}

// After the path: size and time (16), the hash (20), then the track's length.
constexpr qsizetype kSeconds = 16 + 20;
// The three fours are the rate, the channels and the length of the codec's name, then come its
// three letters: 36 + 8 + 12 + 3 = 59. Another codec name in SomePeaks would move this offset.
constexpr qsizetype kCount = kSeconds + 8 + 4 + 4 + 4 + 3; // rate, channels, codec "aac"
// The count takes 8 bytes; behind it each bin is its minimum, then its maximum, one byte each.
constexpr qsizetype kBins = kCount + 8;

// The entry holds 50 bins, so 51 and 49 are each one off. Offsets 40 and 41 are the minimum and
// maximum of bin 20, which SomePeaks fills with -20 and 21. Offset 20 is the first byte of the
// path, 8 the version and 12 the bins a second.
INSTANTIATE_TEST_SUITE_P(
    Forgeries, ForgedEntry,
    ::testing::Values(
        ForgedCase{"PathNotUtf8", [](QByteArray& b, qsizetype) { b[8 + 4 + 4 + 4] = char(0xFF); }},
        ForgedCase{"NegativeLength", [](QByteArray& b, qsizetype p) { Put<double>(b, p + kSeconds, -1.0); }},
        ForgedCase{"LengthNotANumber", [](QByteArray& b, qsizetype p) { Put<double>(b, p + kSeconds, std::nan("")); }},
        ForgedCase{"MoreBinsThanThere", [](QByteArray& b, qsizetype p) { Put<qint64>(b, p + kCount, 51); }},
        // More bins than any file could hold: counted in bytes, the number overflows.
        ForgedCase{"CountBeyondAnyFile", [](QByteArray& b, qsizetype p) { Put<qint64>(b, p + kCount, 0x6400000000000032); }},
        ForgedCase{"FewerBinsThanThere", [](QByteArray& b, qsizetype p) { Put<qint64>(b, p + kCount, 49); }},
        ForgedCase{"MinAboveMax", [](QByteArray& b, qsizetype p) { b[p + kBins + 40] = 5, b[p + kBins + 41] = 4; }},
        ForgedCase{"BelowFullScale", [](QByteArray& b, qsizetype p) { b[p + kBins + 40] = char(-128); }},
        ForgedCase{"EmptyBinNotAsWritten", [](QByteArray& b, qsizetype p) { b[p + kBins + 40] = 127, b[p + kBins + 41] = 100; }},
        ForgedCase{"OtherVersion", [](QByteArray& b, qsizetype) { Put<quint32>(b, 8, 2); }},
        ForgedCase{"OtherBinWidth", [](QByteArray& b, qsizetype) { Put<quint32>(b, 12, 50); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PeakCacheFolder, PastItsLimitTheLeastRecentlyUsedEntriesGo)
{
    const CachedPeaks peaks = SomePeaks(100000); // about 200 KB an entry
    std::vector<CacheKey> keys;
    // The names are equally long and the peaks are shared, so the entries come out equal in size
    // and the limits below can be given in entries.
    for (int i = 0; i < 5; ++i)
        keys.push_back(*CacheKey::Of(Media(QStringLiteral("film%1.mkv").arg(i), 1000 + i)));
    const qint64 entry = PeakCache::Serialise(keys[0], peaks).size();
    // Room for a hundred entries, so storing the first four removes none of them.
    const PeakCache unlimited(mFolder.path(), 100 * entry);
    const QDateTime now = QDateTime::currentDateTimeUtc();
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(unlimited.Store(keys[std::size_t(i)], peaks));
        // Used 40, 30, 20 and 10 minutes ago.
        QFile file(unlimited.EntryPath(keys[std::size_t(i)]));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        // For i = 0 this is 2400 s back, for i = 3 it is 600 s. It has to follow Store, which
        // writes the file and so gives it a new time.
        ASSERT_TRUE(file.setFileTime(now.addSecs(-600 * (4 - i)), QFileDevice::FileModificationTime));
    }
    // Reading the oldest makes it the most recently used.
    ASSERT_TRUE(unlimited.Load(keys[0]));

    // Three and a half entries fit. The fifth makes five, so two must go: after the read of entry
    // 0 the oldest are 1 and 2, used 30 and 20 minutes ago.
    const PeakCache limited(mFolder.path(), 3 * entry + entry / 2);
    ASSERT_TRUE(limited.Store(keys[4], peaks));
    EXPECT_TRUE(limited.Load(keys[4]));
    EXPECT_TRUE(limited.Load(keys[0]));
    EXPECT_TRUE(limited.Load(keys[3]));
    EXPECT_FALSE(limited.Load(keys[2]));
    EXPECT_FALSE(limited.Load(keys[1]));
    EXPECT_EQ(QDir(mFolder.path()).entryList(QDir::Files).size(), 3);

    // An entry larger than the whole limit is still kept: it was just made.
    const PeakCache tiny(mFolder.path(), entry / 2);
    // Entry 1 was dropped above, so it is stored anew. With room for half an entry the three
    // others are removed, and the one just written remains.
    ASSERT_TRUE(tiny.Store(keys[1], peaks));
    EXPECT_TRUE(tiny.Load(keys[1]));
    EXPECT_EQ(QDir(mFolder.path()).entryList(QDir::Files).size(), 1);
}

} // namespace
