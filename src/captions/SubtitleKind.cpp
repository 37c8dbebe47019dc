/*
 * Decides which format a subtitle file is in. KindOfContent tries the marks that a first line can
 * carry, then searches the opening lines for timing lines. It answers PlainText when nothing
 * matched, and KindOfFile takes that answer as the signal to ask KindOfName. SubRip timing is
 * tested with the SubRip reader's own function, so detection and reading agree on what a timing
 * line is.
 */
#include "captions/SubtitleKind.h"

#include "captions/CueText.h"
#include "captions/SubRipReader.h"

#include <QFileInfo>

namespace captions {
namespace {

constexpr int kLinesLooked = 20;

bool IsSection(QByteArrayView line, std::initializer_list<const char*> names)
{
    for (const char* name : names)
        if (line.compare(QByteArrayView(name), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// "{digits}{digits}" at the start, either field possibly empty.
bool IsMicroDvdLine(QByteArrayView line)
{
    // "{0}{25}Hi" and "{}{}Hi" pass. "{1}Hi" fails because the second round finds no '{', and a
    // sign or a space between the braces fails too.
    qsizetype at = 0;
    for (int field = 0; field < 2; ++field) {
        if (at >= line.size() || line[at] != '{')
            return false;
        ++at;
        while (at < line.size() && line[at] >= '0' && line[at] <= '9')
            ++at;
        if (at >= line.size() || line[at] != '}')
            return false;
        ++at;
    }
    return true;
}

// "00:00:01.00,00:00:02.00", the whole line.
bool IsSubViewerTimingLine(QByteArrayView line)
{
    const TimeSyntax syntax{".", 2, true, false};
    qsizetype used = 0;
    // The first time must stop exactly at the comma; the second, below, must use up all that is
    // left.
    if (!ReadTime(line, syntax, &used) || used >= line.size() || line[used] != ',')
        return false;
    const QByteArrayView end = line.sliced(used + 1);
    return ReadTime(end, syntax, &used) && used == end.size();
}

} // namespace

SubtitleKind KindOfContent(QByteArrayView text)
{
    QList<QByteArrayView> lines;
    for (const QByteArrayView line : TextLines(text)) {
        // Lines are kept trimmed because the tests below compare from the first character or the
        // whole line, and indentation would defeat them.
        if (!IsBlank(line))
            lines.append(line.trimmed());
        if (lines.size() == kLinesLooked)
            break;
    }
    if (lines.isEmpty())
        return SubtitleKind::PlainText;
    const QByteArrayView first = lines.front();
    // "WEBVTT" must stand alone or be followed by a space or tab, so "WEBVTTX" is refused.
    // first[6] is read only when the line is longer than 6.
    if (first.startsWith("WEBVTT") && (first.size() == 6 || first[6] == ' ' || first[6] == '\t'))
        return SubtitleKind::WebVtt;
    // The whole line has to equal a section name, in any case, so text after the bracket rules it
    // out.
    if (IsSection(first, {"[Script Info]", "[V4+ Styles]", "[V4 Styles]", "[V4 Styles+]", "[Events]"}))
        return SubtitleKind::SubStation;
    if (IsSection(first, {"[INFORMATION]", "[TITLE]", "[SUBTITLE]"}) || first.startsWith("**START SCRIPT**"))
        return SubtitleKind::SubViewer;
    if (IsMicroDvdLine(first))
        return SubtitleKind::MicroDvd;
    // Looks beyond the first line, since a cue number usually stands above the timing. This loop
    // finishes before the SubViewer one starts, so a SubRip timing line wins even when a SubViewer
    // one comes earlier.
    for (const QByteArrayView line : lines)
        if (IsSubRipTimingLine(line))
            return SubtitleKind::SubRip;
    for (const QByteArrayView line : lines)
        if (IsSubViewerTimingLine(line))
            return SubtitleKind::SubViewer;
    return SubtitleKind::PlainText;
}

std::optional<SubtitleKind> KindOfName(const QString& fileName)
{
    // suffix() is what follows the last dot: "film.en.SRT" gives "srt".
    const QString extension = QFileInfo(fileName).suffix().toLower();
    if (extension == QLatin1String("txt"))
        return SubtitleKind::PlainText;
    if (extension == QLatin1String("sub"))
        return SubtitleKind::MicroDvd;
    if (extension == QLatin1String("srt"))
        return SubtitleKind::SubRip;
    if (extension == QLatin1String("vtt"))
        return SubtitleKind::WebVtt;
    if (extension == QLatin1String("ass") || extension == QLatin1String("ssa"))
        return SubtitleKind::SubStation;
    return std::nullopt;
}

SubtitleKind KindOfFile(const QString& fileName, QByteArrayView text)
{
    const SubtitleKind content = KindOfContent(text);
    if (content != SubtitleKind::PlainText)
        return content;
    const auto named = KindOfName(fileName);
    // An empty optional equals none of these kinds, so `named` is dereferenced only when it holds
    // a value. A .sub name without MicroDVD content ends up as plain text.
    if (named == SubtitleKind::SubRip || named == SubtitleKind::WebVtt || named == SubtitleKind::SubStation)
        return *named;
    return SubtitleKind::PlainText;
}

QString KindName(SubtitleKind kind)
{
    switch (kind) {
    case SubtitleKind::PlainText: return {};
    case SubtitleKind::MicroDvd: return QStringLiteral("MicroDVD");
    case SubtitleKind::SubRip: return QStringLiteral("SubRip");
    case SubtitleKind::WebVtt: return QStringLiteral("WebVTT");
    case SubtitleKind::SubStation: return QStringLiteral("ASS/SSA");
    case SubtitleKind::SubViewer: return QStringLiteral("SubViewer");
    }
    // Reached only by a value outside the enumerators, as the switch returns for each of them.
    return {};
}

} // namespace captions
