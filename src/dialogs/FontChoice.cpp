/*
 * Plain value rules for the preview font, with no state but a constant palette: sizes are clamped,
 * bold maps to one weight, and the default character set is looked up from the system's code page.
 */
#include "dialogs/FontChoice.h"

#include "i18n/Charsets.h"

#include <algorithm>

namespace modDialog {

FontChoice InitialFontChoice(const QString& face, double points, bool bold, qint32 colour, int charset)
{
    FontChoice choice;
    choice.face = face;
    choice.points = ClampPreviewPoints(points);
    // IsBoldWeight turns these two values back into the same bold flag, so an unchanged choice
    // keeps it.
    choice.weight = bold ? kBoldWeight : 400;
    choice.colour = colour;
    choice.charset = charset;
    return choice;
}

bool IsBoldWeight(int weight)
{
    return weight == kBoldWeight;
}

double ClampPreviewPoints(double points)
{
    // 8 becomes 10, 48 becomes 36, and 12 stays.
    return std::clamp(points, kMinPreviewPoints, kMaxPreviewPoints);
}

int ResolveCharset(int charset)
{
    if (charset != kDefaultCharset)
        return charset;
    return i18n::CharsetForCodePage(i18n::SystemCodePage());
}

const std::array<PaletteColour, 16>& FontPalette()
{
    using i18n::OwnKey;
    // Red is the lowest byte, so 0x000080 is maroon and 0x800000 navy.
    static const std::array<PaletteColour, 16> palette{{
        {OwnKey::ColourBlack, 0x000000},  {OwnKey::ColourMaroon, 0x000080}, {OwnKey::ColourGreen, 0x008000},
        {OwnKey::ColourOlive, 0x008080},  {OwnKey::ColourNavy, 0x800000},   {OwnKey::ColourPurple, 0x800080},
        {OwnKey::ColourTeal, 0x808000},   {OwnKey::ColourGray, 0x808080},   {OwnKey::ColourSilver, 0xC0C0C0},
        {OwnKey::ColourRed, 0x0000FF},    {OwnKey::ColourLime, 0x00FF00},   {OwnKey::ColourYellow, 0x00FFFF},
        {OwnKey::ColourBlue, 0xFF0000},   {OwnKey::ColourFuchsia, 0xFF00FF}, {OwnKey::ColourAqua, 0xFFFF00},
        {OwnKey::ColourWhite, 0xFFFFFF},
    }};
    return palette;
}

} // namespace modDialog
