/*
 * Measures a caption's duration, gap to the next one, reading speed and longest line, and sets a
 * bit for each requested rule it breaks. CheckCaption does the measuring and judging for one row;
 * CheckCaptions runs it over the whole list, and NextBreakingCaption runs it row by row until one
 * breaks, both with the rules that ActiveRules finds switched on. A duration or gap that cannot be
 * measured breaks no rule.
 */
#include "captions/RuleCheck.h"

#include "captions/CaptionLine.h"
#include "captions/ReaderText.h"

namespace captions {

// A limit of zero or less switches its rule off and leaves its bit clear.
int ActiveRules(const timing::TimingRules& rules)
{
    int active = 0;
    active |= rules.minDurationMs > 0 ? MinDuration : 0;
    active |= rules.maxDurationMs > 0 ? MaxDuration : 0;
    active |= rules.minGapFrames > 0 ? MinGap : 0;
    active |= rules.maxCps > 0 ? MaxCps : 0;
    active |= rules.maxLineChars > 0 ? MaxLineLength : 0;
    return active;
}

CaptionCheck CheckCaption(const QList<QByteArray>& lines, int row, timing::FrameRate rate,
                          const timing::TimingRules& rules, const Decoder& decode, int which)
{
    CaptionCheck check;
    if (row < 0 || row >= lines.size())
        return check;
    const QByteArray& line = lines.at(row);
    const CaptionTiming timing = ReadTiming(line);

    // Judged on the times as shown and exported (whole milliseconds), so a
    // caption the table shows as 0.800 s is not too short for 800 ms.
    if (timing.start && timing.end)
        check.durationMs =
            timing::FrameToMilliseconds(*timing.end, rate) - timing::FrameToMilliseconds(*timing.start, rate);
    // The last caption, an open one and one before an untimed line have no gap. Overlapping
    // captions give a negative one: an end at 100 and a next start at 98 make -2, which breaks any
    // minimum above zero. The 64-bit subtraction keeps frames far apart from overflowing.
    if (timing.end && row + 1 < lines.size())
        if (const auto nextStart = ReadTiming(lines.at(row + 1)).start)
            check.gapFrames = qint64(*nextStart) - *timing.end;

    // Without a text rule in `which` nothing is decoded, and the character counts and `cps` keep
    // their defaults.
    if (which & (MaxCps | MaxLineLength)) {
        const ReaderCount count = CountReaderCharacters(decode(line.mid(timing.textStart)));
        check.characters = count.characters;
        check.longestLine = count.longestLine;
        // 40 characters in 2500 ms are 16 per second; a duration of zero or less gives no speed.
        if (check.durationMs && *check.durationMs > 0)
            check.cps = check.characters * 1000.0 / double(*check.durationMs);
    }

    // The calls below test each limit again because `which` may name a rule that is off, as when
    // MaxCps is passed just to get the speed.
    const auto breaks = [&](Rule rule, bool broken) {
        if ((which & rule) && broken)
            check.broken |= rule;
    };
    if (check.durationMs) {
        breaks(MinDuration, rules.minDurationMs > 0 && *check.durationMs < rules.minDurationMs);
        breaks(MaxDuration, rules.maxDurationMs > 0 && *check.durationMs > rules.maxDurationMs);
    }
    if (check.gapFrames)
        breaks(MinGap, rules.minGapFrames > 0 && *check.gapFrames < rules.minGapFrames);
    // characters / seconds > max, without the division's rounding.
    if (check.durationMs && *check.durationMs > 0)
        breaks(MaxCps, rules.maxCps > 0 && check.characters * 1000.0 > rules.maxCps * double(*check.durationMs));
    breaks(MaxLineLength, rules.maxLineChars > 0 && check.longestLine > rules.maxLineChars);
    return check;
}

RuleReport CheckCaptions(const QList<QByteArray>& lines, timing::FrameRate rate, const timing::TimingRules& rules,
                         const Decoder& decode)
{
    RuleReport report;
    report.captions.reserve(lines.size());
    const int active = ActiveRules(rules);
    for (int row = 0; row < lines.size(); ++row) {
        report.captions.push_back(CheckCaption(lines, row, rate, rules, decode, active));
        if (report.captions.back().broken)
            ++report.breaking;
    }
    return report;
}

int NextBreakingCaption(const QList<QByteArray>& lines, int row, timing::FrameRate rate,
                        const timing::TimingRules& rules, const Decoder& decode)
{
    const int count = int(lines.size());
    if (count == 0)
        return -1;
    const int active = ActiveRules(rules);
    if (active == 0)
        return -1;
    // A row past the end counts as the last one, so the search goes on at row 0. The `count` steps
    // cover every row once, the starting row last.
    const int from = row < -1 ? -1 : std::min(row, count - 1);
    for (int step = 1; step <= count; ++step) {
        const int candidate = (from + step) % count;
        if (CheckCaption(lines, candidate, rate, rules, decode, active).broken)
            return candidate;
    }
    return -1;
}

} // namespace captions
