#pragma once
// The per-user settings store and the conversions its readers apply to the
// stored texts. Every value is kept as text in group [Settings] of Tavrel.ini
// under the user's configuration folder (read and written as text only, see
// SettingsFormat.h); readers convert, writers format.
#include <QString>
#include <QtGlobal>
#include <optional>

namespace settings {

// The settings file: Tavrel.ini in the user's configuration folder.
QString StoreFile();
// True when the settings file exists but is no regular file, nor a link to
// one (a pipe would hold the reader forever, a device or a link to one would
// be replaced by the first write): then nothing is read from it or written
// to it, and every setting keeps its design value.
bool StoreRefused();

// The stored text of `key`, or `defaultText` when the key is absent or the
// store is refused.
QString Read(const QString& key, const QString& defaultText = QString());
// Creates or replaces the value of `key`; nothing while the store is refused. Not verified.
void Save(const QString& key, const QString& text);

// Conversions of stored text. nullopt means "does not convert": the caller
// then keeps its design value.

// The leading decimal number of `text` ("." point, optional leading blanks,
// sign, digits, fraction, exponent), 0 when the text does not start with one.
// A number too large for a double also gives 0.
double Val(const QString& text);
// A whole number 0..255 from numeric text, rounded half to even.
std::optional<int> ToByte(const QString& text);
// Numeric text rounded half to even into the signed 16-bit range.
std::optional<qint16> ToInt16(const QString& text);
// Numeric text rounded half to even into the signed 32-bit range.
std::optional<qint32> ToInt32(const QString& text);
// "True"/"False" (any case, blanks around ignored) or a number, 0 being false.
std::optional<bool> ToBool(const QString& text);
// The whole text (blanks around ignored) as a number.
std::optional<double> ToNumber(const QString& text);

// The double-click response: Val rounded half to even, 0 outside 0..255.
int DoubleClickResponse(const QString& text);
// A number in the general format: no thousands separator, "." as the point,
// a fraction only when there is one (12 -> "12", 12.5 -> "12.5").
QString FormatGeneralNumber(double v);
// "True" or "False".
QString BoolText(bool value);
// A colour in the stored layout: red + 256 x green + 65536 x blue.
qint32 ColourValue(int red, int green, int blue);
// Writes the preview font as the font command stores it: FontName, FontSize,
// FontBold and FontColor, in that order.
void SavePreviewFont(const QString& name, double points, bool bold, qint32 colour);
// `path` cut after its last "/" (the "/" kept); empty when it has none.
QString FolderOf(const QString& path);

// The preview font, the language, the character set and the window state as
// stored, each checked as the window applies it: nullopt (and the failure
// recorded in gFailure(), the last one kept) where a stored value cannot be
// applied, so that the design value stays.
struct StoredLook {
    QString fontName;
    std::optional<double> fontSize;
    std::optional<bool> fontBold;
    std::optional<qint32> fontColour; // 0xBBGGRR
    QString language;
    std::optional<qint16> charset;
    bool maximized = false;
};
StoredLook ReadStoredLook();
// The folder the file dialogs start in: LastFolder, or the user's home folder
// before any file was chosen (the program's own folder holds no user files).
QString DialogFolder();
// The folder the save dialogs start in: LastFolder, else the folder of
// `besideFile` (the text file the captions came from), else the home folder.
QString SaveDialogFolder(const QString& besideFile);

// The last export, which Export again runs again: its format's name
// ("SubRip", "WebVTT") and its file; both empty before any export.
struct LastExport {
    QString format;
    QString path;
};
LastExport ReadLastExport();
void SaveLastExport(const LastExport& last);
// Table/Shown: the captions shown as a table (the first start shows the
// table) or as lines; any stored text settings::ToBool cannot read keeps the table.
bool ReadTableShown();
void SaveTableShown(bool shown);

} // namespace settings
