// The waveform cache's reader on any file found in the cache folder, and
// what is done with an entry it accepts: the peaks go into the store that a
// view queries.
//
// An input that starts with the entry's magic is a whole file. Any other
// input gets the magic in front and the checksum behind, so that the fuzzer
// gets past them to the fields.
#include "FuzzSupport.h"

#include "audio/PeakCache.h"
#include "audio/Peaks.h"

#include <QCryptographicHash>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const QByteArray kMagic = QByteArrayLiteral("CWPEAKS\n");
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    QByteArray file = input;
    if (!input.startsWith(kMagic)) {
        file = kMagic + input;
        file += QCryptographicHash::hash(file, QCryptographicHash::Sha1);
    }
    const auto entry = audio::PeakCache::Parse(file);
    if (!entry)
        return 0;
    // Only what this program writes is accepted: written again, it is the same file.
    FUZZ_CHECK(audio::PeakCache::Serialise(entry->key, entry->peaks) == file);

    const std::vector<audio::PeakBin>& bins = entry->peaks.bins;
    audio::Peaks peaks(qint64(bins.size()));
    peaks.Publish(0, bins, qint64(bins.size()));
    FUZZ_CHECK(peaks.IsComplete());
    FUZZ_CHECK(peaks.Bins() == bins);
    const double seconds = peaks.Seconds();
    for (const int columns : {1, 7, 640}) {
        for (const auto& column : peaks.Columns(-1, seconds + 1, columns)) {
            FUZZ_CHECK(!column.pending);
            FUZZ_CHECK(!column.sound || (column.min <= column.max && column.min >= -127));
        }
    }
    return 0;
}
