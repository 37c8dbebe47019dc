#include "captions/Autosave.h"

#include "captions/CaptionFile.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QUuid>

#include <algorithm>
#include <array>
#include <cerrno>
#include <unistd.h>

namespace captions {
namespace {

// Magic, then the payload's size and CRC, then the payload.
constexpr char kMagic[] = "CUEWRIGHT-AUTOSAVE-1\n";
constexpr qsizetype kMagicSize = sizeof(kMagic) - 1;
constexpr qsizetype kHeaderSize = kMagicSize + 8 + 4;
// Far beyond any list of captions (a million lines come to about 50 MB);
// a header that claims more is not believed.
constexpr quint64 kMostPayload = quint64(1) << 30;
constexpr char kDataSuffix[] = ".autosave";
constexpr char kLockSuffix[] = ".lock";
constexpr char kDamagedSuffix[] = ".damaged"; // no longer ends with kDataSuffix

quint32 Crc32(const char* data, qsizetype size)
{
    static const auto table = [] {
        std::array<quint32, 256> t{};
        for (quint32 i = 0; i < 256; ++i) {
            quint32 c = i;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    quint32 crc = 0xFFFFFFFFu;
    for (qsizetype i = 0; i < size; ++i)
        crc = table[(crc ^ quint8(data[i])) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

void PutBigEndian(char* at, quint64 value, int bytes)
{
    for (int i = bytes - 1; i >= 0; --i, value >>= 8)
        at[i] = char(value & 0xFF);
}

quint64 GetBigEndian(const char* at, int bytes)
{
    quint64 value = 0;
    for (int i = 0; i < bytes; ++i)
        value = (value << 8) | quint8(at[i]);
    return value;
}

std::unique_ptr<QLockFile> MakeLock(const QString& path)
{
    auto lock = std::make_unique<QLockFile>(path);
    // Only a dead owner makes a lock stale, never its age: a program may run for days.
    lock->setStaleLockTime(0);
    return lock;
}

// Magic, size and checksum of the `size` bytes at `payload`, written at `at`.
void PutHeader(char* at, const char* payload, qsizetype size)
{
    std::copy_n(kMagic, kMagicSize, at);
    PutBigEndian(at + kMagicSize, quint64(size), 8);
    PutBigEndian(at + kMagicSize + 8, Crc32(payload, size), 4);
}

} // namespace

QByteArray SerialiseAutosave(const AutosaveFiles& files, const QList<QByteArray>& lines)
{
    QByteArray bytes(kHeaderSize, '\0');
    {
        QDataStream out(&bytes, QIODevice::WriteOnly | QIODevice::Append);
        out.setVersion(QDataStream::Qt_6_0);
        out << files.textPath << files.videoPath << qint64(files.fps.num) << qint64(files.fps.den) << files.utf8
            << qint64(lines.size());
        for (const QByteArray& line : lines)
            out << line;
    }
    char* data = bytes.data();
    PutHeader(data, data + kHeaderSize, bytes.size() - kHeaderSize);
    return bytes;
}

QByteArray AutosaveWithHeader(const QByteArray& payload)
{
    QByteArray bytes(kHeaderSize, '\0');
    bytes += payload;
    char* data = bytes.data();
    PutHeader(data, data + kHeaderSize, payload.size());
    return bytes;
}

std::optional<AutosaveContent> ParseAutosave(const QByteArray& bytes)
{
    if (bytes.size() < kHeaderSize || !bytes.startsWith(QByteArrayView(kMagic, kMagicSize)))
        return std::nullopt;
    const quint64 payload = GetBigEndian(bytes.constData() + kMagicSize, 8);
    if (payload != quint64(bytes.size() - kHeaderSize))
        return std::nullopt;
    if (GetBigEndian(bytes.constData() + kMagicSize + 8, 4) != Crc32(bytes.constData() + kHeaderSize, qsizetype(payload)))
        return std::nullopt;

    QDataStream in(bytes.sliced(kHeaderSize));
    in.setVersion(QDataStream::Qt_6_0);
    AutosaveContent content;
    qint64 num = 0, den = 0, count = 0;
    in >> content.textPath >> content.videoPath >> num >> den >> content.utf8 >> count;
    content.fps = timing::FrameRate(num, den);
    // Each line takes at least its 4-byte length.
    if (in.status() != QDataStream::Ok || !content.fps.IsValid() || count < 0 || count > qint64(payload) / 4)
        return std::nullopt;
    content.lines.reserve(count);
    for (qint64 i = 0; i < count; ++i) {
        QByteArray line;
        in >> line;
        content.lines.append(std::move(line));
    }
    if (in.status() != QDataStream::Ok || !in.atEnd())
        return std::nullopt;
    return content;
}

std::optional<AutosaveContent> ReadAutosave(QIODevice& file)
{
    QByteArray bytes = file.read(kHeaderSize);
    if (bytes.size() < kHeaderSize || !bytes.startsWith(QByteArrayView(kMagic, kMagicSize)))
        return std::nullopt;
    const quint64 payload = GetBigEndian(bytes.constData() + kMagicSize, 8);
    const qint64 rest = file.size() - kHeaderSize;
    if (payload > kMostPayload || rest < 0 || payload != quint64(rest))
        return std::nullopt;
    bytes += file.read(qint64(payload));
    return ParseAutosave(bytes);
}

QString AutosaveFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) + QStringLiteral("/autosave");
}

AutosaveFile::AutosaveFile(const QString& folder) : mFolder(folder)
{
    QDir().mkpath(folder);
    // A new name for each start: a process id alone may be the one of a program that died.
    const QString base = folder + QLatin1Char('/') + QString::number(QCoreApplication::applicationPid()) +
                         QLatin1Char('-') + QUuid::createUuid().toString(QUuid::Id128);
    mPath = base + QLatin1String(kDataSuffix);
    mLock = MakeLock(base + QLatin1String(kLockSuffix));
    mLock->tryLock(0);
}

AutosaveFile::~AutosaveFile() = default;

bool AutosaveFile::IsLocked() const
{
    return mLock->isLocked();
}

bool AutosaveFile::HoldLock()
{
    if (mLock->isLocked()) {
        if (QFileInfo::exists(mLock->fileName()))
            return true;
        // Its file went with the folder. Unlocking removes a lock's file, so
        // one is put back first, when the folder takes it.
        QFile placeholder(mLock->fileName());
        if (!placeholder.open(QIODevice::WriteOnly))
            return false;
        placeholder.close();
        mLock->unlock();
    }
    return mLock->tryLock(0);
}

bool AutosaveFile::Write(const QByteArray& bytes)
{
    mError.clear();
    QDir().mkpath(mFolder);
    // The system's own reason: Qt's file classes say only "not writable" of a read-only folder.
    const auto failed = [this](const QString& qtReason) {
        const QByteArray folder = QFile::encodeName(mFolder);
        mError = ::access(folder.constData(), W_OK) != 0 ? qt_error_string(errno) : qtReason;
        return false;
    };
    // Without its lock the file could be taken for one left behind.
    if (!HoldLock()) {
        // The lock says only that it failed; making its file says why.
        QFile probe(mLock->fileName());
        if (!probe.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return failed(probe.errorString());
        probe.remove();
        return failed(QStringLiteral("the lock cannot be taken"));
    }
    // Unbuffered: Qt ignores a failure to write its buffer when a save file
    // is committed, and the autosave of a full disk would be an empty file.
    QSaveFile file(mPath);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return failed(file.errorString());
    if (const QString reason = WriteAndCommit(file, bytes); !reason.isEmpty())
        return failed(reason);
    return true;
}

void AutosaveFile::Remove()
{
    QFile::remove(mPath);
}

void LeftAutosave::Remove()
{
    QFile::remove(path);
    lock.reset(); // unlocks and deletes the lock file
}

std::vector<LeftAutosave> ClaimLeftAutosaves(const QString& folder, std::vector<DamagedAutosave>* damaged)
{
    std::vector<LeftAutosave> found;
    const QDir dir(folder);
    if (damaged) {
        const QDateTime expired = QDateTime::currentDateTimeUtc().addDays(-kDamagedAutosaveDays);
        const QString pattern = QStringLiteral("*") + QLatin1String(kDataSuffix) + QLatin1String(kDamagedSuffix);
        for (const QFileInfo& kept : dir.entryInfoList({pattern}, QDir::Files | QDir::Hidden))
            if (kept.lastModified() < expired)
                QFile::remove(kept.filePath());
    }
    // Each autosave's lock is held by a running program; one whose lock is
    // stale, or gone, was left behind, and its lock is taken over here.
    const QStringList files = dir.entryList({QStringLiteral("*") + QLatin1String(kDataSuffix)}, QDir::Files);
    for (const QString& name : files) {
        const QString data = dir.filePath(name);
        auto lock = MakeLock(data.chopped(qsizetype(std::size(kDataSuffix)) - 1) + QLatin1String(kLockSuffix));
        if (!lock->tryLock(0))
            continue;
        QFile file(data);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        // A damaged file is not offered, and kept for whoever wants to look
        // at it; its week starts now, however old the file is.
        auto content = ReadAutosave(file);
        if (!content) {
            file.close();
            const QString keptAs = data + QLatin1String(kDamagedSuffix);
            if (damaged && QFile::rename(data, keptAs)) {
                QFile kept(keptAs);
                if (kept.open(QIODevice::WriteOnly | QIODevice::Append))
                    kept.setFileTime(QDateTime::currentDateTimeUtc(), QFileDevice::FileModificationTime);
                damaged->push_back({data, keptAs});
            }
            continue;
        }
        found.push_back({data, QFileInfo(data).lastModified(), std::move(*content), std::move(lock)});
    }
    std::sort(found.begin(), found.end(),
              [](const LeftAutosave& a, const LeftAutosave& b) { return a.lastChanged < b.lastChanged; });
    return found;
}

} // namespace captions
