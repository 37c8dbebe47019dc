// The caption line operations on any line: stamping a start and an end, reading
// the start back, the text, untiming, and the list's Remove all timing and its
// undo, and showing and typing a line in a character set, and in the boxes;
// the caption table's reading of the timing fields and of a typed time, and
// the timing rules check over the lines.
#include "FuzzSupport.h"

#include "captions/CaptionLine.h"
#include "captions/CaptionListModel.h"
#include "captions/ReaderText.h"
#include "captions/RuleCheck.h"
#include "captions/TypedCaption.h"
#include "timing/TimeText.h"

#include <QRegularExpression>

namespace {

const char* const kEncodings[] = {"windows-1252", "windows-1253", "windows-1251", "UTF-8",
                                  "Shift_JIS",    "GBK",          "Big5",         "windows-874"};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput in(data, size);
    const auto start = qint32(quint32(in.Number(4)));
    const auto end = qint32(quint32(in.Number(4)));
    const size_t encoding = in.Number(1) % std::size(kEncodings);
    const QByteArray text = in.Rest();

    using namespace captions;
    (void)ReadStartFrame(text);
    (void)IsZeroLength(text, end);
    (void)IsUntimedLine(text);
    (void)IsHalfTimedLine(text);
    (void)EndsBeforeStart(text);
    const QByteArray caption = CaptionText(text);
    FUZZ_CHECK(!caption.contains('}'));
    FUZZ_CHECK(PreviewText(caption).size() == caption.size() + caption.count('|'));
    FUZZ_CHECK(MarkUntimed(text).startsWith('{'));

    // A caption's text holds no "}", so stamping a start and an end keeps it whole.
    const QByteArray open = OpenCaptionLine(start, caption);
    FUZZ_CHECK(ReadStartFrame(open) == start);
    FUZZ_CHECK(CaptionText(open) == caption);
    FUZZ_CHECK(IsHalfTimedLine(open) == (start >= 0));
    const QByteArray closed = CloseCaptionLine(open, end);
    FUZZ_CHECK(closed == '{' + QByteArray::number(start) + "}{" + QByteArray::number(end) + '}' + caption);
    FUZZ_CHECK(ReadStartFrame(closed) == start);
    FUZZ_CHECK(CaptionText(closed) == caption);
    FUZZ_CHECK(IsZeroLength(closed, end) == (start == end));
    if (start >= 0 && end >= 0)
        FUZZ_CHECK(LastsNoFrame(closed, end) == (end <= start) && !IsHalfTimedLine(closed));
    const QByteArray reset = ResetCaptionLine(caption);
    FUZZ_CHECK(IsUntimedLine(reset) && CaptionText(reset) == caption);
    (void)CloseCaptionLine(text, end);

    // Remove all timing leaves each line untimed with its text, and its undo
    // gives every line back byte for byte.
    const QList<QByteArray> lines = SplitLines(text);
    CaptionListModel model;
    model.setLines(lines);
    QList<QByteArray> stripped;
    model.resetAllTiming(&stripped);
    for (int i = 0; i < model.count(); ++i)
        FUZZ_CHECK(model.line(i) == ResetCaptionLine(CaptionText(lines.at(i))));
    model.restoreTiming(stripped);
    FUZZ_CHECK(model.lines() == lines);

    // What the list shows of a line, typed back, is accepted as the same bytes
    // or refused. One list for each set: opening a converter costs more than a run.
    static CaptionListModel* const shown = [] {
        static CaptionListModel models[std::size(kEncodings)];
        for (size_t i = 0; i < std::size(kEncodings); ++i)
            FUZZ_CHECK(models[i].setEncoding(kEncodings[i]));
        return models;
    }();
    const CaptionListModel& list = shown[encoding];
    for (const QByteArray& line : lines) {
        const QString text = list.decode(line);
        if (const auto typed = list.encode(text))
            FUZZ_CHECK(list.decode(*typed) == text);
        // The same text typed into a box: what it accepts is one line without
        // a control character, and what it refuses names one that is there.
        static const QRegularExpression control(QStringLiteral("\\p{Cc}"));
        const captions::TypedCaption box = captions::CaptionFromTyped(text);
        FUZZ_CHECK(!box.text.contains(u'\r') && !box.text.contains(u'\n'));
        if (box.badAt >= 0) {
            FUZZ_CHECK(box.badAt < box.text.size() && box.text[box.badAt].category() == QChar::Other_Control);
            FUZZ_CHECK(!box.text.first(box.badAt).contains(control));
        } else {
            FUZZ_CHECK(!box.text.contains(control));
        }
    }

    // New frames in a line's fields read back, and its text stays byte for byte.
    const CaptionTiming fields = ReadTiming(text);
    const std::optional<qint32> newStart = start >= 0 ? std::optional<qint32>(start) : std::nullopt;
    const std::optional<qint32> newEnd = end >= 0 ? std::optional<qint32>(end) : std::nullopt;
    const QByteArray retimed = RetimedLine(text, newStart, newEnd);
    const CaptionTiming reread = ReadTiming(retimed);
    FUZZ_CHECK(reread.hasFields && reread.start == newStart && reread.end == newEnd);
    FUZZ_CHECK(retimed.mid(reread.textStart) == (fields.hasFields ? text.mid(fields.textStart) : caption));

    // A typed time or frame number names a frame that its shown time and its
    // "#frame" name again.
    for (const timing::FrameRate rate : {timing::FrameRate(25), timing::FrameRate(24000, 1001)}) {
        if (const auto frame = timing::ReadFrameInput(QString::fromLatin1(text), rate)) {
            FUZZ_CHECK(*frame >= 0);
            FUZZ_CHECK(timing::ReadFrameInput(timing::ClockText(timing::FrameToMilliseconds(*frame, rate)), rate) == frame);
            FUZZ_CHECK(timing::ReadFrameInput(QStringLiteral("#%1").arg(*frame), rate) == frame);
        }
    }

    // The rules check over the lines: the count is of the captions it marks,
    // and the next one it finds is one of them.
    const captions::Decoder decode = [&list](const QByteArray& bytes) { return list.decode(bytes); };
    const timing::TimingRules rules = timing::PresetRules(timing::RulePreset::Streaming);
    const RuleReport report = CheckCaptions(lines, 25, rules, decode);
    int marked = 0;
    for (const CaptionCheck& check : report.captions) {
        marked += check.broken != 0;
        FUZZ_CHECK(check.longestLine <= check.characters);
    }
    FUZZ_CHECK(marked == report.breaking);
    const int next = NextBreakingCaption(lines, int(quint32(start) % quint32(lines.size() + 1)) - 1, 25, rules, decode);
    FUZZ_CHECK(next == -1 ? report.breaking == 0 : report.captions[size_t(next)].broken != 0);
    const ReaderCount count = CountReaderCharacters(list.decode(text));
    FUZZ_CHECK(count.characters <= list.decode(text).size());
    return 0;
}
