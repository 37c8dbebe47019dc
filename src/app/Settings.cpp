/*
 * Keeps the program's settings as texts in one ini file and turns those texts back into values.
 * Read and Save open the store anew, so a saved text is there for the next Read. Val takes the
 * number a text starts with, while ToNumber and the conversions built on it want the whole text to
 * be one; both rest on scanNumber. ReadStoredLook carries on past a bad value and leaves word of
 * it in gFailure().
 */
#include "app/Settings.h"

#include "app/FailureRecord.h"
#include "app/SettingsFormat.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QVariant>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace settings {
namespace {

// These two make up the file's name and the prefix of the keys in it; changing either leaves
// values already saved unread.
const QString kStoreName = QStringLiteral("Tavrel");
const QString kGroup = QStringLiteral("Settings/");

bool isAsciiDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// A number found in a text: where it ends, and its value.
struct NumberScan {
    qsizetype end = 0;    // just past the number; the start position when there is none
    double value = 0;
    bool overflow = false; // too large for a double
};

// Scans [sign] (digits [. [digits]] | . digits) [(e|E) [sign] digits] from `pos`.
// An exponent marker without digits is not part of the number ("1e" is 1).
NumberScan scanNumber(QStringView text, qsizetype pos)
{
    NumberScan scan;
    scan.end = pos;
    const qsizetype n = text.size();
    qsizetype i = pos;
    bool negative = false;
    if (i < n && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    const qsizetype mantissaStart = i;
    qsizetype intDigits = 0;
    while (i < n && isAsciiDigit(text[i])) {
        ++i;
        ++intDigits;
    }
    qsizetype fracDigits = 0;
    if (i < n && text[i] == u'.') {
        qsizetype j = i + 1;
        while (j < n && isAsciiDigit(text[j])) {
            ++j;
            ++fracDigits;
        }
        // The point is taken only with a digit on at least one side: "5." and ".5" are numbers,
        // "." is not.
        if (intDigits > 0 || fracDigits > 0)
            i = j;
    }
    // `end` is still the start position here, even when a sign was passed, and that is how callers
    // see that there is no number.
    if (intDigits == 0 && fracDigits == 0)
        return scan;
    const qsizetype mantissaEnd = i;

    // Saturated so that an absurd exponent cannot overflow the integer itself.
    long long exponent = 0;
    if (i < n && (text[i] == u'e' || text[i] == u'E')) {
        qsizetype j = i + 1;
        bool expNegative = false;
        if (j < n && (text[j] == u'+' || text[j] == u'-')) {
            expNegative = text[j] == u'-';
            ++j;
        }
        const qsizetype expDigitsStart = j;
        while (j < n && isAsciiDigit(text[j])) {
            exponent = std::min(exponent * 10 + (text[j].unicode() - u'0'), 1'000'000'000LL);
            ++j;
        }
        if (j > expDigitsStart) {
            i = j;
            if (expNegative)
                exponent = -exponent;
        }
    }
    scan.end = i;

    // The sign is left out because from_chars accepts no "+"; it is put back at the end.
    // from_chars also ignores the locale, so the decimal mark stays a point.
    const std::string ascii = text.sliced(mantissaStart, i - mantissaStart).toLatin1().toStdString();
    double value = 0;
    const auto result = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value);
    if (result.ec == std::errc::result_out_of_range) {
        // Tell overflow from underflow by the decimal magnitude of the number.
        const QStringView mantissa = text.sliced(mantissaStart, mantissaEnd - mantissaStart);
        // Counts the digits before the point without leading zeros or, when there are none, the
        // zeros right after the point as a negative number.
        long long magnitude = 0;
        qsizetype k = 0;
        while (k < mantissa.size() && mantissa[k] == u'0')
            ++k;
        if (k < mantissa.size() && isAsciiDigit(mantissa[k])) {
            while (k < mantissa.size() && isAsciiDigit(mantissa[k])) {
                ++magnitude;
                ++k;
            }
        } else {
            ++k; // the point
            while (k < mantissa.size() && mantissa[k] == u'0') {
                --magnitude;
                ++k;
            }
        }
        // "12e400" gives 2 + 400, above zero, so it is too large; "0.001e-400" gives -2 - 400, so
        // it is merely tiny and becomes 0.
        scan.overflow = magnitude + exponent > 0;
        value = 0;
    }
    scan.value = negative ? -value : value;
    return scan;
}

// Nearest whole number, a half going to the even neighbour.
double roundHalfEven(double v)
{
    const double down = std::floor(v);
    const double diff = v - down; // exact for every double
    if (diff < 0.5)
        return down;
    if (diff > 0.5)
        return down + 1;
    // 2.5 has the even 2 below it and stays 2, 3.5 goes up to 4, and -2.5 has -3 below it and goes
    // up to -2.
    return std::fmod(down, 2.0) == 0 ? down : down + 1;
}

template <typename T>
std::optional<T> toWhole(const QString& text, double low, double high)
{
    const std::optional<double> number = ToNumber(text);
    if (!number)
        return std::nullopt;
    const double whole = roundHalfEven(*number);
    // The range is tested after rounding and before the cast, which is undefined for a value T
    // cannot hold. For ToByte "255.4" passes as 255, while "255.5" rounds to 256 and is refused.
    if (!(whole >= low && whole <= high))
        return std::nullopt;
    return static_cast<T>(whole);
}

} // namespace

QString StoreFile()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + u'/' + kStoreName +
           QStringLiteral(".ini");
}

// Nothing at the path yet is accepted, so that Save can create the file. A folder, a device or a
// link to nothing is refused; Read then answers with its default and Save does nothing.
bool StoreRefused()
{
    const QFileInfo info(StoreFile());
    // A link is followed: one to a regular file is used, one to nothing is not.
    if (!info.exists() && !info.isSymLink())
        return false;
    return !info.isFile();
}

QString Read(const QString& key, const QString& defaultText)
{
    if (StoreRefused())
        return defaultText;
    const QSettings store(StoreFile(), TextIniFormat());
    const QVariant value = store.value(kGroup + key);
    // The default stands in only for a value the store does not have; whether a stored text is
    // usable is for the caller to check.
    return value.isValid() ? value.toString() : defaultText;
}

void Save(const QString& key, const QString& text)
{
    if (StoreRefused())
        return;
    QSettings store(StoreFile(), TextIniFormat());
    store.setValue(kGroup + key, text);
}

double Val(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i].isSpace())
        ++i;
    // Whatever follows the number is ignored: " 12pt" gives 12. A text without a number gives 0,
    // as does one too large for a double.
    const NumberScan scan = scanNumber(text, i);
    return scan.overflow ? 0.0 : scan.value;
}

std::optional<double> ToNumber(const QString& text)
{
    const QString trimmed = text.trimmed();
    const NumberScan scan = scanNumber(trimmed, 0);
    // An `end` of 0 means no number, as in an empty text; one short of the size means something
    // follows it, so "12pt" is refused here though Val takes it.
    if (scan.end == 0 || scan.end != trimmed.size() || scan.overflow)
        return std::nullopt;
    return scan.value;
}

std::optional<int> ToByte(const QString& text)
{
    return toWhole<int>(text, 0, 255);
}

std::optional<qint16> ToInt16(const QString& text)
{
    return toWhole<qint16>(text, std::numeric_limits<qint16>::min(), std::numeric_limits<qint16>::max());
}

std::optional<qint32> ToInt32(const QString& text)
{
    return toWhole<qint32>(text, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max());
}

std::optional<bool> ToBool(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (trimmed.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return false;
    // Numbers count too: "0" is false, "-1" and "0.5" are true.
    const std::optional<double> number = ToNumber(trimmed);
    if (!number)
        return std::nullopt;
    return *number != 0;
}

int DoubleClickResponse(const QString& text)
{
    // Unlike ToByte this always has an answer: "2.5" gives 2, while "300" and text without a
    // number give 0.
    const double whole = roundHalfEven(Val(text));
    return whole >= 0 && whole <= 255 ? static_cast<int>(whole) : 0;
}

QString FormatGeneralNumber(double v)
{
    if (v == 0)
        return QStringLiteral("0"); // also for -0
    // 15 significant digits, as a double shows in the general format.
    return QString::number(v, 'g', 15).toUpper();
}

QString BoolText(bool value)
{
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

qint32 ColourValue(int red, int green, int blue)
{
    // Red sits in the lowest byte and blue in the third: red 255, green 128, blue 0 gives 255 +
    // 128 * 256 = 33023. The masks keep the result within the 0 to 0xFFFFFF that ReadStoredLook
    // accepts.
    return qint32(red & 0xFF) | qint32(green & 0xFF) << 8 | qint32(blue & 0xFF) << 16;
}

// Writes the keys that ReadStoredLook reads, so both must spell them alike. The limits on size and
// colour are applied there, not here.
void SavePreviewFont(const QString& name, double points, bool bold, qint32 colour)
{
    Save(QStringLiteral("FontName"), name);
    Save(QStringLiteral("FontSize"), FormatGeneralNumber(points));
    Save(QStringLiteral("FontBold"), BoolText(bold));
    Save(QStringLiteral("FontColor"), QString::number(colour));
}

QString FolderOf(const QString& path)
{
    const qsizetype slash = path.lastIndexOf(u'/');
    // The slash is kept, so "/a/b.srt" gives "/a/"; a bare name gives an empty text, which
    // SaveDialogFolder takes as no folder.
    return slash < 0 ? QString() : path.left(slash + 1);
}

QString DialogFolder()
{
    return Read(QStringLiteral("LastFolder"), QDir::homePath());
}

QString SaveDialogFolder(const QString& besideFile)
{
    const QString beside = FolderOf(besideFile);
    // The remembered folder wins, then the one beside the file, then the home folder.
    return Read(QStringLiteral("LastFolder"), beside.isEmpty() ? QDir::homePath() : beside);
}

StoredLook ReadStoredLook()
{
    // A value that fails its check does not stop the rest from being read. The record holds one
    // failure, so a later one replaces an earlier one, and it is not cleared here first.
    StoredLook look;
    look.fontName = Read(QStringLiteral("FontName"), QStringLiteral("Arial"));

    // Val lets "12pt" pass as 12 and turns unreadable text into 0, which the range check then
    // refuses.
    const double size = Val(Read(QStringLiteral("FontSize"), QStringLiteral("12")));
    if (size > 0 && size <= 2048)
        look.fontSize = size;
    else
        gFailure().Set(380, QStringLiteral("Invalid property value"));

    look.fontBold = ToBool(Read(QStringLiteral("FontBold"), QStringLiteral("True")));
    if (!look.fontBold)
        gFailure().Set(13, QStringLiteral("Type mismatch"));

    // The default 16777215 is 0xFFFFFF, white, and also the highest value accepted.
    const auto colour = ToInt32(Read(QStringLiteral("FontColor"), QStringLiteral("16777215")));
    if (colour && *colour >= 0 && *colour <= 0xFFFFFF)
        look.fontColour = colour;
    else
        gFailure().Set(13, QStringLiteral("Type mismatch"));

    look.language = Read(QStringLiteral("Language"), QStringLiteral("---"));

    look.charset = ToInt16(Read(QStringLiteral("Charset"), QStringLiteral("0")));
    // Text that is no number at all ends here too, not just one outside the 16-bit range.
    if (!look.charset)
        gFailure().Set(6, QStringLiteral("Overflow"));

    if (auto state = ToByte(Read(QStringLiteral("WindowState"), QStringLiteral("0")))) {
        // A stored 1 is quietly taken as 0, and 2 means maximized. Anything from 3 to 255 is
        // recorded as a failure and leaves the window not maximized.
        if (*state == 1)
            *state = 0;
        look.maximized = *state == 2;
        if (*state != 0 && *state != 2)
            gFailure().Set(380, QStringLiteral("Invalid property value"));
    } else {
        gFailure().Set(6, QStringLiteral("Overflow"));
    }
    return look;
}

LastExport ReadLastExport()
{
    return {Read(QStringLiteral("Export/LastFormat")), Read(QStringLiteral("Export/LastPath"))};
}

void SaveLastExport(const LastExport& last)
{
    Save(QStringLiteral("Export/LastFormat"), last.format);
    Save(QStringLiteral("Export/LastPath"), last.path);
}

bool ReadTableShown()
{
    // Text that reads as neither true nor false counts as shown, so hiding the table takes a
    // stored "False" or a zero.
    return ToBool(Read(QStringLiteral("Table/Shown"))).value_or(true);
}

void SaveTableShown(bool shown)
{
    Save(QStringLiteral("Table/Shown"), BoolText(shown));
}

} // namespace settings
