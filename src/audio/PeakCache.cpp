/*
 * Keeps decoded waveform peaks on disk, one file per media path, and gives them back only while
 * the media file still matches. CacheKey::Of fingerprints the media file; Store serialises that
 * key with the peaks, writes the entry and then trims the folder; Load parses the entry and
 * compares the stored key with the one asked for. Serialise and Parse must agree field by field,
 * since the format has no tags. Modification times carry the order of use: Load renews them and
 * Trim removes from the old end.
 */
#include "audio/PeakCache.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStandardPaths>
#include <QtEndian>

#include <cmath>
#include <cstring>

namespace audio {
namespace {

constexpr char kMagic[8] = {'C', 'W', 'P', 'E', 'A', 'K', 'S', '\n'};
// Parse accepts this number only, so raise it whenever the layout changes; older entries then
// count as misses.
constexpr quint32 kVersion = 1;
constexpr qint64 kEdgeBytes = 1024 * 1024;
constexpr int kHashBytes = 20; // SHA-1
// No entry is larger: a bigger file in the folder is not one of ours.
constexpr qint64 kLargestEntry = 64LL * 1024 * 1024;
constexpr int kLongestText = 64 * 1024;

template <typename T>
void Put(QByteArray& out, T value)
{
    char bytes[sizeof(T)];
    qToLittleEndian(value, bytes);
    out.append(bytes, sizeof(T));
}

void PutText(QByteArray& out, const QString& text)
{
    // The length counts UTF-8 bytes, not characters: "é" is written as 2 and then two bytes.
    const QByteArray utf8 = text.toUtf8();
    Put<quint32>(out, quint32(utf8.size()));
    out.append(utf8);
}

// Reads the fields of an entry in order; once a read runs past the end,
// every later one fails too.
class Reader {
public:
    explicit Reader(const QByteArray& bytes, qsizetype end) : mBytes(bytes), mEnd(end) {}
    template <typename T>
    bool Get(T* value)
    {
        if (mEnd - mAt < qsizetype(sizeof(T)))
            return false;
        *value = qFromLittleEndian<T>(mBytes.constData() + mAt);
        mAt += sizeof(T);
        return true;
    }
    bool GetBytes(qsizetype count, QByteArray* value)
    {
        if (count < 0 || mEnd - mAt < count)
            return false;
        *value = mBytes.mid(mAt, count);
        mAt += count;
        return true;
    }
    // UTF-8 as written: anything else was not written by this program.
    bool GetText(QString* text)
    {
        quint32 size = 0;
        QByteArray utf8;
        if (!Get(&size) || size > quint32(kLongestText) || !GetBytes(qsizetype(size), &utf8))
            return false;
        // Stateless makes a sequence cut off at the end an error instead of keeping it for a later
        // call.
        QStringDecoder decode(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        *text = decode(utf8);
        return !decode.hasError();
    }
    qsizetype Left() const { return mEnd - mAt; }
    const char* Here() const { return mBytes.constData() + mAt; }

private:
    const QByteArray& mBytes;
    qsizetype mEnd;
    qsizetype mAt = 0;
};

} // namespace

std::optional<CacheKey> CacheKey::Of(const QString& path)
{
    const QFileInfo info(path);
    QFile file(path);
    if (!info.isFile() || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    CacheKey key;
    key.path = info.canonicalFilePath().isEmpty() ? info.absoluteFilePath() : info.canonicalFilePath();
    key.size = file.size();
    key.modified = info.lastModified().toMSecsSinceEpoch();
    QCryptographicHash hash(QCryptographicHash::Sha1);
    const QByteArray head = file.read(kEdgeBytes);
    hash.addData(head);
    if (key.size > kEdgeBytes) {
        // The tail does not overlap the head: at 1.5 MiB the seek goes to 1 MiB and the read gets
        // the last 0.5, at 3 MiB it goes to 2 and gets a full one.
        if (!file.seek(std::max<qint64>(key.size - kEdgeBytes, kEdgeBytes)))
            return std::nullopt;
        hash.addData(file.read(kEdgeBytes));
    }
    // read() returns whatever it got, so a failure in either read shows only here.
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    key.edges = hash.result();
    return key;
}

QString PeakCache::DefaultFolder()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::CacheLocation)).filePath(QStringLiteral("waveform"));
}

PeakCache::PeakCache(const QString& folder, qint64 limitBytes)
    : mFolder(folder)
    , mLimit(limitBytes)
{
}

QString PeakCache::EntryPath(const CacheKey& key) const
{
    // Only the path is hashed, so a changed media file overwrites its old entry instead of leaving
    // a second one.
    const QByteArray name = QCryptographicHash::hash(key.path.toUtf8(), QCryptographicHash::Sha1).toHex();
    return QDir(mFolder).filePath(QString::fromLatin1(name) + QStringLiteral(".peaks"));
}

QByteArray PeakCache::Serialise(const CacheKey& key, const CachedPeaks& peaks)
{
    QByteArray out;
    // Two bytes a bin, at most three UTF-8 bytes per UTF-16 unit of the path, and 256 for the
    // rest: fixed fields and checksum take 104, the codec name has what remains.
    out.reserve(qsizetype(peaks.bins.size() * 2 + 256 + key.path.size() * 3));
    out.append(kMagic, sizeof kMagic);
    Put<quint32>(out, kVersion);
    Put<quint32>(out, quint32(Peaks::kBinsPerSecond));
    PutText(out, key.path);
    Put<qint64>(out, key.size);
    Put<qint64>(out, key.modified);
    out.append(key.edges.leftJustified(kHashBytes, '\0', true));
    Put<double>(out, peaks.info.seconds);
    Put<qint32>(out, peaks.info.sampleRate);
    Put<qint32>(out, peaks.info.channels);
    PutText(out, peaks.info.codec);
    Put<qint64>(out, qint64(peaks.bins.size()));
    for (const PeakBin& bin : peaks.bins) {
        out.append(char(bin.min));
        out.append(char(bin.max));
    }
    out.append(QCryptographicHash::hash(out, QCryptographicHash::Sha1));
    return out;
}

std::optional<CacheEntry> PeakCache::Parse(const QByteArray& bytes)
{
    const qsizetype body = bytes.size() - kHashBytes;
    // A 10-byte input gives a body of -10; the cast keeps the comparison signed, so it is refused
    // before memcmp reads anything.
    if (body < qsizetype(sizeof kMagic) || std::memcmp(bytes.constData(), kMagic, sizeof kMagic) != 0)
        return std::nullopt;
    if (QCryptographicHash::hash(QByteArrayView(bytes.constData(), body), QCryptographicHash::Sha1)
        != bytes.right(kHashBytes))
        return std::nullopt;
    Reader in(bytes, body);
    QByteArray magic;
    quint32 version = 0, binsPerSecond = 0;
    CacheEntry entry;
    CacheKey& key = entry.key;
    SoundInfo& info = entry.peaks.info;
    qint64 count = 0;
    if (!in.GetBytes(sizeof kMagic, &magic) || !in.Get(&version) || version != kVersion || !in.Get(&binsPerSecond)
        || binsPerSecond != quint32(Peaks::kBinsPerSecond) || !in.GetText(&key.path) || !in.Get(&key.size)
        || !in.Get(&key.modified) || !in.GetBytes(kHashBytes, &key.edges) || !in.Get(&info.seconds)
        || !in.Get(&info.sampleRate) || !in.Get(&info.channels) || !in.GetText(&info.codec) || !in.Get(&count))
        return std::nullopt;
    // The negated test also refuses NaN. Matching count to the bytes left, before the resize,
    // bounds the allocation by the input: 6 bytes left need a count of 3.
    if (key.size < 0 || !(info.seconds >= 0) || std::isinf(info.seconds) || info.sampleRate < 0 || info.channels < 0
        || in.Left() % 2 != 0 || count != in.Left() / 2)
        return std::nullopt;
    std::vector<PeakBin>& bins = entry.peaks.bins;
    bins.resize(std::size_t(count));
    const char* at = in.Here();
    for (PeakBin& bin : bins) {
        bin.min = qint8(*at++);
        bin.max = qint8(*at++);
        // A bin is either empty or holds min <= max, both in -127..127.
        if (bin.HasSound() ? bin.min < -127 : !(bin == PeakBin()))
            return std::nullopt;
    }
    return entry;
}

std::optional<CachedPeaks> PeakCache::Load(const CacheKey& key) const
{
    QFile file(EntryPath(key));
    if (!file.open(QIODevice::ReadOnly) || file.size() > kLargestEntry)
        return std::nullopt;
    auto entry = Parse(file.readAll());
    // Another file's entry under this name (the names are hashes of paths) is not this file's.
    if (!entry || !(entry->key == key))
        return std::nullopt;
    file.setFileTime(QDateTime::currentDateTimeUtc(), QFileDevice::FileModificationTime);
    return std::move(entry->peaks);
}

bool PeakCache::Store(const CacheKey& key, const CachedPeaks& peaks) const
{
    if (!QDir().mkpath(mFolder))
        return false;
    const QString path = EntryPath(key);
    QSaveFile file(path);
    // Until commit() succeeds, an earlier entry at this path stays as it was; returning early
    // discards the new data.
    if (!file.open(QIODevice::WriteOnly) || file.write(Serialise(key, peaks)) < 0 || !file.commit())
        return false;
    Trim(path);
    return true;
}

// Any plain file in the folder counts and can be removed, whatever its name, so the folder must
// hold entries only.
void PeakCache::Trim(const QString& keep) const
{
    // Newest first: whatever lies past the limit is the least recently used.
    const QFileInfoList entries = QDir(mFolder).entryInfoList(QDir::Files | QDir::Hidden, QDir::Time);
    qint64 total = 0;
    for (const QFileInfo& entry : entries) {
        // Removed files still count, so whatever is older than the first one over the limit goes
        // too, except `keep`: with a limit of 500 and sizes 300, 150, 100 and 40, the running
        // totals 300, 450, 550 and 590 remove the last two.
        total += entry.size();
        if (total > mLimit && entry.absoluteFilePath() != QFileInfo(keep).absoluteFilePath())
            QFile::remove(entry.absoluteFilePath());
    }
}

} // namespace audio
