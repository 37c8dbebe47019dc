#pragma once
// What the preview font dialog is given and gives back, and the rules that
// turn its answer into the preview's font; no widget needed.
#include "i18n/OwnTexts.h"

#include <QString>
#include <QtGlobal>
#include <array>

namespace modDialog {

// Stands for "the character set of the user's locale"; no character set has
// this number, so a working set of 1 (a number of the user's own) stays 1.
constexpr int kDefaultCharset = -1;
constexpr double kMinPreviewPoints = 10;
constexpr double kMaxPreviewPoints = 36;
constexpr int kBoldWeight = 700;
constexpr qint32 kWhite = 16777215;

// A font as the dialog offers and returns it. Colours are red + 256 x green
// + 65536 x blue.
struct FontChoice {
    QString face;
    double points = 12;
    int weight = kBoldWeight;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    qint32 colour = kWhite;
    int charset = kDefaultCharset;
    bool operator==(const FontChoice&) const = default;
};

// The font the dialog opens with: what the preview shows (face, size, bold,
// colour), none of the effects, and the working character set, so that OK
// without a change changes nothing.
FontChoice InitialFontChoice(const QString& face, double points, bool bold, qint32 colour, int charset);

// Only a weight of exactly 700 makes the preview bold; heavier ones do not.
bool IsBoldWeight(int weight);
// A size within 10 to 36 points.
double ClampPreviewPoints(double points);
// The character set the dialog shows for `charset`: kDefaultCharset becomes
// the one of the user's locale, any other stays.
int ResolveCharset(int charset);

// The dialog's palette: the 16 colours a font's text could take on the old
// desktop, each with the own text that names it.
struct PaletteColour {
    i18n::OwnKey name;
    qint32 colour;
};
const std::array<PaletteColour, 16>& FontPalette();

} // namespace modDialog
