// The peaks of sound tracks decoded before, kept on disk under the user's
// cache folder so that a file opened again shows its waveform at once. An
// entry is used only when it names the same file, unchanged; a damaged or
// foreign entry is ignored and replaced. The folder is kept under a limit,
// the entries used least recently removed first. Qt Core only.
#pragma once

#include "audio/Peaks.h"
#include "audio/SoundInfo.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

namespace audio {

// What tells a media file from any other and from itself changed: its path,
// size, modification time and a hash of its first and last MiB.
struct CacheKey {
    QString path;
    qint64 size = 0;
    qint64 modified = 0; // ms since the epoch
    QByteArray edges;    // SHA-1 of the first and the last MiB

    // Nothing when the file cannot be read.
    static std::optional<CacheKey> Of(const QString& path);
    friend bool operator==(const CacheKey&, const CacheKey&) = default;
};

struct CachedPeaks {
    SoundInfo info;
    std::vector<PeakBin> bins;
};

// An entry as read: which file it stands for, and its peaks.
struct CacheEntry {
    CacheKey key;
    CachedPeaks peaks;
};

class PeakCache {
public:
    static constexpr qint64 kDefaultLimit = 500LL * 1024 * 1024;
    // The "waveform" folder in QStandardPaths::CacheLocation.
    static QString DefaultFolder();

    explicit PeakCache(const QString& folder = DefaultFolder(), qint64 limitBytes = kDefaultLimit);

    // The entry's peaks, or nothing when there is none for the key or it
    // cannot be trusted. A hit counts as a use.
    std::optional<CachedPeaks> Load(const CacheKey& key) const;
    // Written whole or not at all; the oldest entries go while the folder
    // is over its limit.
    bool Store(const CacheKey& key, const CachedPeaks& peaks) const;
    // Where the entry of `key` is kept.
    QString EntryPath(const CacheKey& key) const;
    QString Folder() const { return mFolder; }

    // An entry's bytes, and the entry in bytes when they are a whole one,
    // every field as this program writes it.
    static QByteArray Serialise(const CacheKey& key, const CachedPeaks& peaks);
    static std::optional<CacheEntry> Parse(const QByteArray& bytes);

private:
    void Trim(const QString& keep) const;

    QString mFolder;
    qint64 mLimit;
};

} // namespace audio
