// The autosave reader on any file left in the autosave folder, and what the
// program then does with an autosave it accepts: show its rate, time with it,
// save it and export it.
//
// An input that starts with the autosave's magic is a whole file. Any other
// input is taken as the payload of a file with a right header, so that the
// fuzzer gets past the size and the checksum to the fields.
#include "FuzzSupport.h"

#include "captions/Autosave.h"
#include "captions/CaptionFile.h"
#include "captions/SubRip.h"
#include "timing/FrameMath.h"

#include <array>

namespace {

const QByteArray kMagic = QByteArrayLiteral("CUEWRIGHT-AUTOSAVE-1\n");

quint32 Crc32(const QByteArray& bytes)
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
    for (const char byte : bytes)
        crc = table[(crc ^ quint8(byte)) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

QByteArray WithHeader(const QByteArray& payload)
{
    QByteArray header = kMagic;
    const quint64 size = quint64(payload.size());
    for (int shift = 56; shift >= 0; shift -= 8)
        header += char((size >> shift) & 0xFF);
    const quint32 crc = Crc32(payload);
    for (int shift = 24; shift >= 0; shift -= 8)
        header += char((crc >> shift) & 0xFF);
    return header + payload;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    const QByteArray file = input.startsWith(kMagic) ? input : WithHeader(input);
    const auto content = captions::ParseAutosave(file);
    if (!content)
        return 0;
    FUZZ_CHECK(content->fps.IsValid());

    // Written again, it reads back the same.
    const auto again = captions::ParseAutosave(captions::SerialiseAutosave(*content, content->lines));
    FUZZ_CHECK(again);
    FUZZ_CHECK(again->textPath == content->textPath && again->videoPath == content->videoPath);
    FUZZ_CHECK(again->fps.num == content->fps.num && again->fps.den == content->fps.den);
    FUZZ_CHECK(again->utf8 == content->utf8 && again->lines == content->lines);

    // Restored: the rate is shown and the limits are worked out in frames.
    const timing::FrameRate rate = content->fps;
    (void)timing::MenuRate(rate);
    (void)timing::RateText(rate);
    for (const double milliseconds : {0.0, 1000.0, 7000.0, 99999.0})
        (void)timing::DurationToFrames(milliseconds, rate);
    // Saved and exported at that rate.
    const int n = captions::FirstUntimedLine(content->lines);
    const QByteArray saved = captions::SubtitleFileBytes(content->lines, n < 0 ? int(content->lines.size()) : n, rate);
    FUZZ_CHECK(saved.startsWith("{1}{1}"));
    const captions::SubRipResult exported = captions::SubRipBytes(
        content->lines, rate, [](const QByteArray& bytes) { return QString::fromLatin1(bytes); });
    FUZZ_CHECK(exported.written + exported.leftOut == content->lines.size());
    return 0;
}
