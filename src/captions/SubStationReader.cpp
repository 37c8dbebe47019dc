/*
 * Reads a SubStation script in one pass, with Script holding what earlier lines have set up for
 * later ones. Format lines name the fields by which the following Style and Dialogue lines are
 * split, and Style lines fill the table that events look their styles up in, so a style has to
 * come before the events that use it. For each Dialogue line, ReadSubStation checks the fields and
 * times, picks the line's style, and lets CaptionText turn the text into styled runs and breaks
 * before AddCue receives it.
 */
#include "captions/SubStationReader.h"

#include "captions/OverrideTags.h"
#include "captions/StyleCodes.h"

#include <QHash>

namespace captions {
namespace {

QByteArrayView Trimmed(QByteArrayView text)
{
    return text.trimmed();
}

// "Key: value" when the line starts with `key` in any case.
std::optional<QByteArrayView> Value(QByteArrayView line, QByteArrayView key)
{
    // The size test comes first so that the colon can be looked up at key.size(). The colon must
    // follow the key at once, so "Styles: x" does not match "Style".
    if (line.size() <= key.size() || line[key.size()] != ':'
        || line.first(key.size()).compare(key, Qt::CaseInsensitive) != 0)
        return std::nullopt;
    return Trimmed(line.sliced(key.size() + 1));
}

// The names of a Format line, in lower case.
QList<QByteArray> FieldNames(QByteArrayView format)
{
    QList<QByteArray> names;
    // Lower case here lets the lookups use lower-case literals however the file spells its names.
    for (const QByteArray& name : format.toByteArray().split(','))
        names.append(name.trimmed().toLower());
    return names;
}

// A line's fields: as many as there are names, the last taking the rest.
QList<QByteArrayView> Fields(QByteArrayView values, qsizetype count)
{
    QList<QByteArrayView> fields;
    qsizetype start = 0;
    // Stops one field short so that the last keeps its commas: "a,b,c,d" with count 3 gives "a",
    // "b" and "c,d". Too few commas give fewer fields than `count`, which callers have to check.
    while (fields.size() + 1 < count) {
        const qsizetype comma = values.indexOf(',', start);
        if (comma < 0)
            break;
        fields.append(values.sliced(start, comma - start));
        start = comma + 1;
    }
    fields.append(values.sliced(start));
    return fields;
}

// A style's name as events use it: SubStation Alpha marks the default style
// with a leading "*".
QByteArray StyleName(QByteArrayView name)
{
    name = Trimmed(name);
    // Applied both when a style is stored and when it is looked up, so "*Default" and "Default"
    // meet under one key.
    while (name.startsWith('*'))
        name = name.sliced(1);
    return name.toByteArray();
}

// Bold, Italic and Underline are -1 for true and 0 for false; Bold may be a weight.
bool IsOn(QByteArrayView value, bool weighted)
{
    bool ok = false;
    const int number = Trimmed(value).toByteArray().toInt(&ok);
    // With `weighted`, 700 is on and 400 is off; without it, only -1 and 1 are on. Empty or
    // non-numeric text fails toInt and counts as off.
    return ok && (number == -1 || number == 1 || (weighted && number >= 700));
}

const char* const kStyleFormat = "name, fontname, fontsize, primarycolour, secondarycolour, outlinecolour, backcolour, "
                                 "bold, italic, underline, strikeout, scalex, scaley, spacing, angle, borderstyle, "
                                 "outline, shadow, alignment, marginl, marginr, marginv, encoding";
const char* const kEventFormat = "layer, start, end, style, name, marginl, marginr, marginv, effect, text";

// What the script has declared so far. The field lists start with the usual order, so Style and
// Dialogue lines can be split even when no Format line came before them.
struct Script {
    bool wrapStyle2 = false;
    QList<QByteArray> styleFields = FieldNames(kStyleFormat);
    QList<QByteArray> eventFields = FieldNames(kEventFormat);
    QHash<QByteArray, int> styles; // StyleFlag bits by name
};

void ReadStyle(Script& script, QByteArrayView values)
{
    const QList<QByteArrayView> fields = Fields(values, script.styleFields.size());
    const auto field = [&](const char* name) -> QByteArrayView {
        const qsizetype at = script.styleFields.indexOf(name);
        // A field that the Format line does not name, or that the line is too short for, comes
        // back empty, which IsOn reads as off.
        return at >= 0 && at < fields.size() ? fields[at] : QByteArrayView();
    };
    int flags = 0;
    if (IsOn(field("bold"), true))
        flags |= Bold;
    if (IsOn(field("italic"), false))
        flags |= Italic;
    if (IsOn(field("underline"), false))
        flags |= Underline;
    // A later style with the same name replaces the earlier one.
    script.styles.insert(StyleName(field("name")), flags);
}

// The Text field as a caption's text, starting in the line's own style.
QByteArray CaptionText(QByteArrayView text, int lineStyle, const Script& script, const ReadOptions& options)
{
    CueTextBuilder builder(options);
    OverrideState state;
    state.styles = lineStyle;
    // Gives the styles for a name found in an override tag. An empty or unknown name falls back to
    // the line's own style.
    const auto styleOf = [&](QByteArrayView name) {
        const QByteArray style = StyleName(name);
        return style.isEmpty() ? lineStyle : script.styles.value(style, lineStyle);
    };
    // Collects text until the styles may change. flush uses `state` as it stands, so it has to run
    // before ApplyOverrideTags alters it, and before a break so that the text lands on the right
    // side.
    QByteArray run;
    const auto flush = [&] {
        if (state.drawing == 0)
            builder.Append(run, state.styles);
        run.clear();
    };
    for (qsizetype at = 0; at < text.size();) {
        const char c = text[at];
        if (c == '{') {
            qsizetype close = at;
            // Moves by whole steps, so a '}' byte within a longer character does not end the
            // block.
            while (close < text.size() && text[close] != '}')
                close += options.steps.Length(text, close);
            // Without a closing brace the '{' is added to the run as ordinary text.
            if (close < text.size()) {
                flush();
                ApplyOverrideTags(text.sliced(at + 1, close - at - 1), state, styleOf, options.steps);
                at = close + 1;
                continue;
            }
        } else if (c == '\\' && at + 1 < text.size()) {
            const char next = text[at + 1];
            if (next == 'N' || (next == 'n' && script.wrapStyle2)) {
                flush();
                // Breaks inside a drawing go the way of its text.
                if (state.drawing == 0)
                    builder.Break();
                at += 2;
                continue;
            }
            // Reached by 'n' only when WrapStyle is not 2. A backslash before other letters is
            // kept as text by the code below.
            if (next == 'n' || next == 'h') {
                run += ' ';
                at += 2;
                continue;
            }
        }
        const qsizetype length = options.steps.Length(text, at);
        run += text.sliced(at, length);
        at += length;
    }
    flush();
    return builder.Text();
}

} // namespace

CueReadResult ReadSubStation(QByteArrayView text, const ReadOptions& options)
{
    CueReadResult result;
    const QByteArray clean = ReaderText(text, options);
    Script script;
    QByteArray section;
    const TimeSyntax timeSyntax{".", 0, true, false};
    for (const QByteArrayView raw : TextLines(clean)) {
        const QByteArrayView line = Trimmed(raw);
        if (line.startsWith('[') && line.endsWith(']')) {
            section = line.sliced(1, line.size() - 2).toByteArray().trimmed().toLower();
            // SubStation Alpha's styles have no Underline; its events the same order.
            if (section == "v4 styles")
                script.styleFields = FieldNames("name, fontname, fontsize, primarycolour, secondarycolour, "
                                                "tertiarycolour, backcolour, bold, italic, borderstyle, outline, "
                                                "shadow, alignment, marginl, marginr, marginv, alphalevel, encoding");
            continue;
        }
        if (section == "script info") {
            // A value that is not a number converts to 0 and so leaves the flag off.
            if (const auto wrap = Value(line, "WrapStyle"))
                script.wrapStyle2 = wrap->toByteArray().toInt() == 2;
            continue;
        }
        if (const auto format = Value(line, "Format")) {
            if (section == "events")
                script.eventFields = FieldNames(*format);
            else if (section.startsWith("v4"))
                script.styleFields = FieldNames(*format);
            continue;
        }
        if (const auto style = Value(line, "Style")) {
            ReadStyle(script, *style);
            continue;
        }
        const auto dialogue = Value(line, "Dialogue");
        if (!dialogue)
            continue;
        // The value was trimmed; the text field keeps its own spaces, which
        // the caption drops anyway.
        const QList<QByteArrayView> fields = Fields(*dialogue, script.eventFields.size());
        const auto at = [&](const char* name) { return script.eventFields.indexOf(name); };
        const qsizetype startAt = at("start"), endAt = at("end"), textAt = at("text");
        // Text has to be the last field, as only that one keeps its commas. Demanding the full
        // number of fields also means that each index found by name, the style's included, lies
        // within `fields`.
        if (startAt < 0 || endAt < 0 || textAt != script.eventFields.size() - 1 || fields.size() != script.eventFields.size()) {
            ++result.leftOutTiming;
            continue;
        }
        qsizetype used = 0;
        const QByteArrayView startText = Trimmed(fields[startAt]);
        const QByteArrayView endText = Trimmed(fields[endAt]);
        const auto start = ReadTime(startText, timeSyntax, &used);
        // Worked out before the second ReadTime, which overwrites `used`. The time must fill its
        // field, so trailing characters make the line count as broken timing.
        const bool startWhole = start && used == startText.size();
        const auto end = ReadTime(endText, timeSyntax, &used);
        if (!startWhole || !end || used != endText.size()) {
            ++result.leftOutTiming;
            continue;
        }
        const qsizetype styleAt = at("style");
        // An unknown style name takes the styles of "Default", and 0 if the script has not defined
        // that either.
        const int lineStyle = styleAt >= 0 ? script.styles.value(StyleName(fields[styleAt]),
                                                                 script.styles.value("Default", 0))
                                           : script.styles.value("Default", 0);
        AddCue(result, *start, *end, CaptionText(fields[textAt], lineStyle, script, options), options.rate);
    }
    return result;
}

} // namespace captions
