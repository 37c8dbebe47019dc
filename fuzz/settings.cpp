// The settings file as the user may leave it, and the conversions of its
// values: any text converts to a number in range or to nothing, a settings
// file of any bytes reads as the program reads it at start-up, and what the
// file's format writes of what it read reads back the same.
#include "FuzzSupport.h"

#include "app/RecentFiles.h"
#include "app/Settings.h"
#include "app/SettingsFormat.h"
#include "i18n/Charsets.h"
#include "i18n/LanguageDialogRules.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cmath>
#include <memory>

namespace {

// Removed when the run ends, as a static.
std::unique_ptr<QTemporaryDir> gConfigHome;

void Convert(const QString& text)
{
    const std::optional<double> number = settings::ToNumber(text);
    if (number) {
        FUZZ_CHECK(std::isfinite(*number));
        FUZZ_CHECK(settings::Val(text) == *number);
    }
    FUZZ_CHECK(std::isfinite(settings::Val(text)));

    const std::optional<int> byte = settings::ToByte(text);
    const std::optional<qint16> int16 = settings::ToInt16(text);
    const std::optional<qint32> int32 = settings::ToInt32(text);
    if (byte)
        FUZZ_CHECK(*byte >= 0 && *byte <= 255 && int16 == *byte);
    if (int16)
        FUZZ_CHECK(int32 == *int16);
    if (int32)
        FUZZ_CHECK(number.has_value());

    const std::optional<bool> flag = settings::ToBool(text);
    if (number)
        FUZZ_CHECK(flag == (*number != 0));
    const int response = settings::DoubleClickResponse(text);
    FUZZ_CHECK(response >= 0 && response <= 255);

    // The character set as the language dialog takes it from its number box.
    if (const auto charset = i18n::SelectedCharset(i18n::kUserDefinedPosition, text))
        (void)i18n::ShowCharset(*charset);
    (void)i18n::ClampedCharsetText(text);
    (void)settings::FolderOf(text);
}

// The values the program reads at start-up, converted as it converts them.
void ReadAtStartUp()
{
    using settings::Read;
    (void)settings::DoubleClickResponse(Read(QStringLiteral("DoubleClickEdit")));
    (void)Read(QStringLiteral("FontName"), QStringLiteral("Arial"));
    (void)settings::Val(Read(QStringLiteral("FontSize"), QStringLiteral("12")));
    (void)settings::ToBool(Read(QStringLiteral("FontBold"), QStringLiteral("True")));
    (void)settings::ToInt32(Read(QStringLiteral("FontColor"), QStringLiteral("16777215")));
    (void)Read(QStringLiteral("Language"), QStringLiteral("---"));
    if (const auto charset = settings::ToInt16(Read(QStringLiteral("Charset"), QStringLiteral("0")))) {
        (void)i18n::ShowCharset(*charset);
        (void)i18n::EncodingForCharset(*charset);
    }
    (void)settings::ToByte(Read(QStringLiteral("WindowState"), QStringLiteral("0")));
    (void)settings::DialogFolder();
    FUZZ_CHECK(files::ReadRecentFiles().size() <= files::kMostRecentFiles);
}

// The texts read from any bytes, written and read again, are the same texts.
void RoundTrip(const QByteArray& bytes)
{
    const settings::TextMap read = settings::ParseIni(bytes);
    const QByteArray written = settings::IniBytes(read);
    FUZZ_CHECK(settings::ParseIni(written) == read);
    FUZZ_CHECK(settings::IniBytes(settings::ParseIni(written)) == written);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // Before the first QSettings: the store's folder is fixed from then on.
    gConfigHome = std::make_unique<QTemporaryDir>(ScratchFolderTemplate());
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(gConfigHome->path()));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    Convert(QString::fromUtf8(bytes));
    Convert(QString(reinterpret_cast<const QChar*>(bytes.constData()), bytes.size() / 2));
    RoundTrip(bytes);

    // The whole input as the settings file.
    static qint64 run = 0;
    const QString path = gConfigHome->filePath(QStringLiteral("Tavrel.ini"));
    {
        QFile file(path);
        FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        FUZZ_CHECK(file.write(bytes) == bytes.size());
        // QSettings reads a file again only when its size or time has changed;
        // the time is set once the bytes are written, which would change it again.
        FUZZ_CHECK(file.flush());
        FUZZ_CHECK(file.setFileTime(QDateTime::fromSecsSinceEpoch(++run, Qt::UTC), QFileDevice::FileModificationTime));
    }
    ReadAtStartUp();
    // The store reads what the format reads, every value as text.
    const settings::TextMap texts = settings::ParseIni(bytes);
    for (auto it = texts.cbegin(); it != texts.cend(); ++it) {
        const QString key = it.key().mid(9);
        if (it.key().startsWith(QLatin1String("Settings/")) && !key.isEmpty() && !key.contains(u'/'))
            FUZZ_CHECK(settings::Read(key, QStringLiteral("absent")) == it.value());
    }
    return 0;
}
