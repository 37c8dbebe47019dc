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

#include <QBuffer>

namespace {

const QByteArray kMagic = QByteArrayLiteral("CUEWRIGHT-AUTOSAVE-1\n");

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    const QByteArray file = input.startsWith(kMagic) ? input : captions::AutosaveWithHeader(input);
    const auto content = captions::ParseAutosave(file);
    // Read from a file as the start-up scan reads it, the same verdict.
    QBuffer device;
    device.setData(file);
    FUZZ_CHECK(device.open(QIODevice::ReadOnly));
    const auto read = captions::ReadAutosave(device);
    FUZZ_CHECK(read.has_value() == content.has_value());
    if (!content)
        return 0;
    FUZZ_CHECK(read->lines == content->lines && read->textPath == content->textPath);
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
