// The SubRip export of any caption list at any rate the program can be set
// to: every line is a cue or left out, and the file is UTF-8.
#include "FuzzSupport.h"

#include "captions/CaptionListModel.h"
#include "captions/SubRip.h"

#include <QStringDecoder>

#include <bit>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput in(data, size);
    // The menu's rates, or one read from a video as a real number.
    const quint64 choice = in.Number(1);
    const double fps = std::bit_cast<double>(in.Number(8));
    const timing::FrameRate rate = choice % 2 ? timing::FrameRate(int(15 + 5 * (choice / 2 % 4)))
                                              : timing::FrameRate::FromFps(fps);
    const QList<QByteArray> lines = SplitLines(in.Rest());

    // Decoded as the list shows them, in a single-byte or a double-byte set.
    CaptionListModel model;
    FUZZ_CHECK(model.setEncoding(choice & 0x80 ? "Shift_JIS" : "windows-1253"));
    const captions::SubRipResult result =
        captions::SubRipBytes(lines, rate, [&](const QByteArray& bytes) { return model.decode(bytes); });
    FUZZ_CHECK(result.written + result.leftOut == lines.size());
    FUZZ_CHECK(result.written >= 0 && result.leftOut >= 0);
    FUZZ_CHECK(result.bytes.isEmpty() == (result.written == 0));

    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded = utf8.decode(result.bytes); // decode() converts only when taken as a QString
    FUZZ_CHECK(!utf8.hasError());
    return 0;
}
