#include "captions/OverrideTags.h"

#include "captions/StyleCodes.h"

#include <optional>

namespace captions {
namespace {

bool IsLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// A tag's number: an optional sign and digits, after spaces; nullopt when
// there is none.
std::optional<qint64> Value(QByteArrayView argument)
{
    while (!argument.isEmpty() && argument.front() == ' ')
        argument = argument.sliced(1);
    qsizetype at = 0;
    const bool negative = at < argument.size() && argument[at] == '-';
    if (negative)
        ++at;
    qint64 value = 0;
    const qsizetype digits = at;
    while (at < argument.size() && argument[at] >= '0' && argument[at] <= '9' && value < 1'000'000)
        value = value * 10 + (argument[at++] - '0');
    if (at == digits)
        return std::nullopt;
    return negative ? -value : value;
}

QByteArrayView Trimmed(QByteArrayView text)
{
    while (!text.isEmpty() && text.front() == ' ')
        text = text.sliced(1);
    while (!text.isEmpty() && text.back() == ' ')
        text.chop(1);
    return text;
}

} // namespace

void ApplyOverrideTags(QByteArrayView tags, OverrideState& state,
                       const std::function<int(QByteArrayView style)>& styleOf, const CharacterSteps& steps)
{
    qsizetype at = 0;
    while (at < tags.size()) {
        if (tags[at] != '\\') {
            at += steps.Length(tags, at); // text between tags is a comment
            continue;
        }
        ++at;
        const qsizetype nameStart = at;
        while (at < tags.size() && IsLetter(tags[at]))
            ++at;
        const QByteArrayView name = tags.sliced(nameStart, at - nameStart);
        // The argument runs to the next tag; in parentheses it may hold tags
        // of its own (\t) or a backslash of a drawing (\clip).
        const qsizetype argumentStart = at;
        int depth = 0;
        while (at < tags.size() && (depth > 0 || tags[at] != '\\')) {
            if (tags[at] == '(')
                ++depth;
            else if (tags[at] == ')' && depth > 0)
                --depth;
            at += steps.Length(tags, at);
        }
        const QByteArrayView argument = tags.sliced(argumentStart, at - argumentStart);

        const auto switchStyle = [&](int flag, bool on) { state.styles = on ? state.styles | flag : state.styles & ~flag; };
        const auto styleSwitch = [&](int flag, std::optional<qint64> value, bool weighted) {
            if (!value)
                switchStyle(flag, styleOf({}) & flag);
            else
                switchStyle(flag, *value == 1 || (weighted && *value >= 700));
        };
        if (name == "i")
            styleSwitch(Italic, Value(argument), false);
        else if (name == "b")
            styleSwitch(Bold, Value(argument), true);
        else if (name == "u")
            styleSwitch(Underline, Value(argument), false);
        else if (name == "p")
            state.drawing = int(std::max<qint64>(0, Value(argument).value_or(0)));
        else if (name.startsWith('r'))
            // The style's name runs on from the tag's letters: "\rAlt Sign".
            state.styles = styleOf(Trimmed(tags.sliced(nameStart + 1, at - nameStart - 1)));
    }
}

} // namespace captions
