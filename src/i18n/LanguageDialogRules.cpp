/*
 * Works out what the language dialog selects, shows and reads back, as functions that keep no
 * state: they take the widgets' values and return the new ones. An empty optional tells the caller
 * to change nothing or that nothing is selected.
 */
#include "i18n/LanguageDialogRules.h"

#include "app/Settings.h"
#include "i18n/Charsets.h"

#include <cmath>
#include <limits>

namespace i18n {

std::optional<int> SavedLanguagePosition(const QString& language, const std::array<QString, 101>& names,
                                         int lastLanguage)
{
    std::optional<int> position;
    // No early exit: the last name that matches wins.
    for (int i = 0; i <= lastLanguage && i < int(names.size()); ++i)
        if (names[std::size_t(i)].contains(language, Qt::CaseSensitive))
            position = i;
    return position;
}

CharsetShown ShowCharset(qint16 charset)
{
    const int position = CharsetListPosition(charset);
    if (position != kUserDefinedPosition)
        return {position, charset, std::nullopt};
    // Only numbers without an entry are lowered: 300 gives the user-defined position, 255 and the
    // text "255".
    const qint16 lowered = qMin<qint16>(charset, 255);
    return {position, lowered, QString::number(lowered)};
}

std::optional<qint16> SelectedCharset(int position, const QString& numberText)
{
    if (position == kUserDefinedPosition) {
        const double value = std::nearbyint(settings::Val(numberText)); // a half to the even neighbour
        // Bounded while still a double, because converting one out of range is undefined: "40000"
        // gives 32767, and "2.5" has become 2.
        return qint16(qBound<double>(std::numeric_limits<qint16>::min(), value, std::numeric_limits<qint16>::max()));
    }
    if (const std::optional<int> charset = CharsetOfPosition(position))
        return qint16(*charset);
    return std::nullopt;
}

QString CustomCharsetLabel(int position, qint16 charset)
{
    if (position == kUserDefinedPosition)
        return QStringLiteral("Charset #");
    return QStringLiteral("Charset # %1").arg(charset);
}

std::optional<QString> ClampedCharsetText(const QString& text)
{
    if (settings::Val(text) > 255)
        return QStringLiteral("255");
    return std::nullopt;
}

} // namespace i18n
