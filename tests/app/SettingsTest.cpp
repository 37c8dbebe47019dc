// The settings store (where and how values land) and the conversions that
// readers apply to stored texts.
#include "app/Settings.h"

#include "support/FileBytes.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <iostream>
#include <limits>
#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace {

// Starts each case with an empty store in the test's own settings folder.
class SettingsStore : public ::testing::Test {
protected:
    // Leaves no trace of the previous case on disk or in Qt's in-process copy of the settings. The
    // removal must come last, since clear() alone can leave a file behind and some cases check
    // that none exists.
    void SetUp() override
    {
        // The temporary QSettings ends with this statement and syncs its cleared state to disk
        // then, so nothing is left pending that could bring the file back after the removal below.
        QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Tavrel")).clear();
        // Qt on Unix places user-scope INI files under XDG_CONFIG_HOME, so this names the same
        // file that the line above cleared. The variable must already point to the test's own
        // folder when SetUp runs.
        iniPath = QDir(qEnvironmentVariable("XDG_CONFIG_HOME")).filePath(QStringLiteral("Tavrel.ini"));
        QFile::remove(iniPath);
    }

    // Gives the raw file, bypassing the store, so that a case can check the layout on disk. A file
    // that cannot be opened gives an empty text, which makes the caller's contains() checks fail.
    QString fileText() const
    {
        QFile file(iniPath);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    // Replaces the file as a user editing it by hand would.
    void writeFile(const QByteArray& text) const
    {
        // The ASSERT macros return from the enclosing function, which is why this helper returns
        // void. A failure here ends the helper and marks the test as failed, but the caller goes
        // on.
        QFile file(iniPath);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(text), text.size());
        // QSettings reads a file again only when its size or time has changed;
        // the time is set once the bytes are written, which would change it again.
        ASSERT_TRUE(file.flush());
        // Static, so the count runs on across all cases in the process: the first edit is dated 1
        // second after the epoch, the next 2. Two edits of equal size made within one tick of the
        // clock still differ in time.
        static qint64 edits = 0;
        ASSERT_TRUE(file.setFileTime(QDateTime::fromSecsSinceEpoch(++edits, Qt::UTC), QFileDevice::FileModificationTime));
    }

    // Set anew by SetUp for each case. What stands at this path may be a regular file, a link, a
    // folder or nothing, depending on the case.
    QString iniPath;
};

TEST_F(SettingsStore, SaveWritesIntoGroupSettingsOfTavrelIniAndReadsBack)
{
    // The order matters: all rows go into one store, and FontName and Language come twice. Six
    // saves therefore leave four keys.
    const struct {
        const char* key;
        QString text;
    } values[] = {
        {"FontName", QStringLiteral("Courier New")},
        {"LastFolder", QStringLiteral("/films/Movie One/")},
        {"Language", QStringLiteral("---")},
        {"FontBold", QStringLiteral("False")},
        {"FontName", QStringLiteral("Times, Bold")},         // replaces the first value
        {"Language", QString::fromUtf8("\xce\x95\xce\xbb")}, // not Latin-1; replaces "---"
    };
    for (const auto& v : values) {
        SCOPED_TRACE(v.key);
        settings::Save(QString::fromLatin1(v.key), v.text);
        // The default differs from every text in the table, so a value that was not stored cannot
        // pass as one that was.
        EXPECT_EQ(settings::Read(QString::fromLatin1(v.key), QStringLiteral("default")), v.text);
    }
    // Reads the file itself, as a value kept in memory alone would also satisfy the reads above.
    const QString text = fileText();
    EXPECT_TRUE(text.contains(QStringLiteral("[Settings]"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("LastFolder=/films/Movie One/"))) << text.toStdString();
    // FontName was saved twice. A single line shows that the second save replaced the first
    // instead of adding to it.
    EXPECT_EQ(text.count(QStringLiteral("FontName=")), 1) << text.toStdString();
}

TEST_F(SettingsStore, AbsentKeyReadsAsItsDefaultButAnEmptyValueDoesNot)
{
    EXPECT_EQ(settings::Read(QStringLiteral("FontName"), QStringLiteral("Arial")), QStringLiteral("Arial"));
    // Without a default the result is an empty text; QString's comparison treats null and empty as
    // equal, so this check does not tell them apart.
    EXPECT_EQ(settings::Read(QStringLiteral("DoubleClickEdit")), QString());
    EXPECT_FALSE(QFile::exists(iniPath)); // reading creates nothing

    // The key now exists with nothing in it. The default stands in for an absent key, not for an
    // empty value, so the read below must not give "Arial".
    settings::Save(QStringLiteral("FontName"), QString());
    EXPECT_EQ(settings::Read(QStringLiteral("FontName"), QStringLiteral("Arial")), QString());
}

TEST_F(SettingsStore, FreshUserReadsTheDefaultsAsTheLoaderConvertsThem)
{
    // An absent key with no default reads as an empty text, which has no leading number and so
    // converts to 0.
    EXPECT_EQ(settings::DoubleClickResponse(settings::Read(QStringLiteral("DoubleClickEdit"))), 0);
    EXPECT_EQ(settings::Val(settings::Read(QStringLiteral("FontSize"), QStringLiteral("12"))), 12.0);
    // Here and below, a conversion that can refuse gives an optional. An empty optional equals no
    // plain value, so the comparison also checks that the conversion succeeded.
    EXPECT_EQ(settings::ToBool(settings::Read(QStringLiteral("FontBold"), QStringLiteral("True"))), true);
    EXPECT_EQ(settings::ToInt32(settings::Read(QStringLiteral("FontColor"), QStringLiteral("16777215"))), 16777215);
    EXPECT_EQ(settings::Read(QStringLiteral("Language"), QStringLiteral("---")), QStringLiteral("---"));
    EXPECT_EQ(settings::ToInt16(settings::Read(QStringLiteral("Charset"), QStringLiteral("0"))), qint16(0));
    EXPECT_EQ(settings::ToByte(settings::Read(QStringLiteral("WindowState"), QStringLiteral("0"))), 0);
}

TEST_F(SettingsStore, HandEditedValuesReadAsWritten)
{
    writeFile("[Settings]\n"
              "FontSize=0\n"
              "FontColor=abc\n"
              "WindowState=3\n"
              "FontName=Times, Bold\n"
              "DoubleClickEdit=1\n");
    // Size 0 converts; it is the font that refuses it.
    EXPECT_EQ(settings::Val(settings::Read(QStringLiteral("FontSize"), QStringLiteral("12"))), 0.0);
    // The default does not stand in for a bad value: the key is present, so "abc" is what gets
    // converted, and the conversion refuses it.
    EXPECT_EQ(settings::ToInt32(settings::Read(QStringLiteral("FontColor"), QStringLiteral("16777215"))), std::nullopt);
    EXPECT_EQ(settings::ToByte(settings::Read(QStringLiteral("WindowState"), QStringLiteral("0"))), 3);
    // Qt's own INI reader splits an unquoted value at its commas into a list. Here the whole line
    // must come back as one text.
    EXPECT_EQ(settings::Read(QStringLiteral("FontName")), QStringLiteral("Times, Bold"));
    EXPECT_EQ(settings::DoubleClickResponse(settings::Read(QStringLiteral("DoubleClickEdit"))), 1);
}

// A settings file that is no regular file is left as it is and read as
// absent: a write would put a regular file in the place of a device or a
// link to one. A link to a regular file is that file.
TEST_F(SettingsStore, AStoreThatIsNoRegularFileIsNeitherReadNorWritten)
{
    QTemporaryDir elsewhere;
    ASSERT_TRUE(elsewhere.isValid());
    const QString nowhere = elsewhere.filePath(QStringLiteral("nowhere.ini"));
    // A device of the test's own, never one of the system's: a write through
    // the link replaces the device itself by a regular file.
    const QString device = elsewhere.filePath(QStringLiteral("null"));
    // Making a device node takes privileges, so the outcome is kept and the case that needs the
    // node is skipped without them, while the others still run.
    const bool haveDevice = ::mknod(QFile::encodeName(device).constData(), S_IFCHR | 0666, makedev(1, 3)) == 0;
    // The lambdas hold references to the paths above, which outlive the loop. Each make() expects
    // iniPath to be free, and each unchanged() looks at both the entry at iniPath and what it
    // leads to.
    const struct {
        const char* name;
        std::function<bool()> make;
        std::function<bool()> unchanged;
        bool needsDevice = false;
    } cases[] = {
        {"a link to a device", [&] { return QFile::link(device, iniPath); },
         [&] {
             // Two things could be replaced, the link or the device behind it, so both are
             // checked: the link must still name the device, and the device must still be a
             // character device.
             struct stat st {};
             return QFileInfo(iniPath).symLinkTarget() == device &&
                    ::stat(QFile::encodeName(device).constData(), &st) == 0 && S_ISCHR(st.st_mode);
         },
         true},
        {"a link to nothing", [&] { return QFile::link(nowhere, iniPath); },
         [&] { return QFileInfo(iniPath).isSymLink() && !QFileInfo::exists(nowhere); }},
        {"a folder", [&] { return QDir().mkdir(iniPath); },
         [&] { return QFileInfo(iniPath).isDir() && QDir(iniPath).isEmpty(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.needsDevice && !haveDevice) {
            std::cout << "[ SKIPPED  ] " << c.name << ": only root makes a device\n";
            continue;
        }
        ASSERT_TRUE(c.make());
        settings::Save(QStringLiteral("FontName"), QStringLiteral("Courier New"));
        // Getting the default back after a save shows that the value was not kept in memory
        // either.
        EXPECT_EQ(settings::Read(QStringLiteral("FontName"), QStringLiteral("Arial")), QStringLiteral("Arial"));
        EXPECT_TRUE(c.unchanged());
        EXPECT_TRUE(settings::StoreRefused());
        // One of these two calls does the work and the other fails without effect: remove() takes
        // away a link, not its target, and rmdir() takes an empty folder. The next case needs the
        // path free.
        QFile::remove(iniPath);
        QDir().rmdir(iniPath);
    }

    const QString target = elsewhere.filePath(QStringLiteral("kept.ini"));
    Write(target, "[Settings]\nFontName=Times\n");
    ASSERT_TRUE(QFile::link(target, iniPath));
    // Asked after three kinds of refused store in the same process, so the answer must follow what
    // is at the path now rather than an earlier refusal.
    EXPECT_FALSE(settings::StoreRefused());
    EXPECT_EQ(settings::Read(QStringLiteral("FontName")), QStringLiteral("Times"));
    settings::Save(QStringLiteral("FontName"), QStringLiteral("Courier New"));
    // Saving by renaming a new file over iniPath would turn the link into a regular file. The link
    // must stay, and the new text must be found under the target's own name.
    EXPECT_TRUE(QFileInfo(iniPath).isSymLink());
    EXPECT_TRUE(ReadAll(target).contains("FontName=Courier New")) << ReadAll(target).toStdString();
}

// What Qt's INI reader would turn into typed data is the text it reads as:
// a typed value converts like any other text, and a count in one asks for nothing.
TEST_F(SettingsStore, TypedValuesReadAsTheirText)
{
    // Doubled backslashes put INI escapes into the file. Near the end, a backslash stands before a
    // real line break, which continues the value on the next line; the 0 there is then a plain
    // digit and not part of the \0 before it, as the expected text below shows.
    const QByteArray asks37Gb("Charset=@Variant(\\0\\0\\0\\tFiles=n4\\rh0\\0\\\n0\\x1)\n");
    const struct {
        const char* name;
        QByteArray line; // in [Settings]
        const char* key;
        QString text;
    } cases[] = {
        {"a number as a variant", "Charset=@Variant(\\0\\0\\0\\x2\\0\\0\\0\\x1)\n", "Charset",
         QStringLiteral("@Variant(") + QString(QChar(0)).repeated(3) + QChar(2) + QString(QChar(0)).repeated(3) +
             QChar(1) + u')'},
        {"a list whose count asks for 37 GB", asks37Gb, "Charset",
         QStringLiteral("@Variant(") + QString(QChar(0)).repeated(3) + QStringLiteral("\tFiles=n4\rh0") + QChar(0) +
             QStringLiteral("0") + QChar(1) + u')'},
        {"bytes", "Language=@ByteArray(ENGLISH)\n", "Language", QStringLiteral("@ByteArray(ENGLISH)")},
        {"a rectangle", "FontName=@Rect(1 2 3 4)\n", "FontName", QStringLiteral("@Rect(1 2 3 4)")},
        {"a size", "FontSize=@Size(12 12)\n", "FontSize", QStringLiteral("@Size(12 12)")},
        {"nothing", "LastFolder=@Invalid()\n", "LastFolder", QStringLiteral("@Invalid()")},
        {"a text Qt wrote with its leading @ doubled", "FontName=@@Variant(1)\n", "FontName",
         QStringLiteral("@Variant(1)")},
    };
    // Each row replaces the whole file with one group and one line, so no value from an earlier
    // row can be read in its place.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile("[Settings]\n" + c.line);
        EXPECT_EQ(settings::Read(QString::fromLatin1(c.key), QStringLiteral("default")), c.text);
    }
    // Converted as text, a typed number is no number: the design value stays.
    writeFile("[Settings]\nCharset=@Variant(\\0\\0\\0\\x2\\0\\0\\0\\x1)\n");
    // The text begins with "@", so it is not numeric as a whole and gives no value, although Qt
    // would read a number from it.
    EXPECT_EQ(settings::ToInt16(settings::Read(QStringLiteral("Charset"), QStringLiteral("0"))), std::nullopt);
}

// The texts of earlier versions, whose files Qt's INI writer wrote, read the
// same; and what is written now reads the same in Qt's INI reader, as text.
TEST_F(SettingsStore, TextsReadTheSameAsQtsIniFormatWritesAndReadsThem)
{
    // The texts hold what INI syntax gives a meaning to: separators, quotes, blanks at the ends,
    // backslashes, line breaks and a leading @. In the NUL row, the "0" and the "f" follow escaped
    // codes and could be taken for further octal or hexadecimal digits of them.
    const QString texts[] = {
        QStringLiteral("Times, Bold"),
        QStringLiteral("a;b=c"),
        QStringLiteral(" blanks around "),
        QStringLiteral("\tat the start"),
        QStringLiteral("say \"cheese\""),
        QStringLiteral("C:\\films\\"),
        QStringLiteral("/films/a.sub\n/films/b.txt"),
        QStringLiteral("cr\rlf\r\n"),
        QString(QChar(0)) + QStringLiteral("0 after a NUL, ") + QChar(1) + QStringLiteral("f after a code"),
        QString::fromUtf8("\xce\x95\xce\xbb\xce\xbb\xce\xb7\xce\xbd\xce\xb9\xce\xba\xce\xac \xe6\xbc\xa2\xe5\xad\x97 \xf0\x9f\x8e\xac"),
        QStringLiteral("@Variant(1)"),
        QStringLiteral("@"),
        QStringLiteral("trailing backslash\\"),
        QString(),
    };
    for (const QString& text : texts) {
        SCOPED_TRACE(text.toStdString());
        QFile::remove(iniPath);
        {
            // The inner block ends the QSettings object, whose destructor writes the file. Without
            // it, the read below could come before anything is on disk.
            QSettings qt(iniPath, QSettings::IniFormat);
            qt.setValue(QStringLiteral("Settings/FontName"), text);
        }
        EXPECT_EQ(settings::Read(QStringLiteral("FontName"), QStringLiteral("default")), text);

        // Removed again so that the second half tests what Save writes, not what Qt left there.
        QFile::remove(iniPath);
        settings::Save(QStringLiteral("FontName"), text);
        const QVariant read = QSettings(iniPath, QSettings::IniFormat).value(QStringLiteral("Settings/FontName"));
        // The type is checked before the text, because toString() could hide a value that Qt's
        // reader had taken for something other than a string.
        EXPECT_EQ(read.typeId(), QMetaType::QString);
        EXPECT_EQ(read.toString(), text);
        EXPECT_EQ(settings::Read(QStringLiteral("FontName"), QStringLiteral("default")), text);
    }
    // A lone surrogate (a file name byte that is no UTF-8) has no UTF-8 form
    // for Qt's writer, but keeps its code in an escape that both readers take.
    const QString unpaired = QStringLiteral("/films/caf") + QChar(0xDCE9) + QStringLiteral("1.txt");
    // The "1" after the surrogate is deliberate input for the escape: it is a hexadecimal digit
    // too, and must not be read as part of the code before it.
    settings::Save(QStringLiteral("RecentFiles"), unpaired);
    EXPECT_EQ(settings::Read(QStringLiteral("RecentFiles")), unpaired);
    EXPECT_EQ(QSettings(iniPath, QSettings::IniFormat).value(QStringLiteral("Settings/RecentFiles")).toString(), unpaired);
}

TEST(SettingsConversion, ValTakesTheLeadingDecimalNumber)
{
    // Reading stops at the first character that cannot continue the number, and an exponent
    // without digits is left out: "2.5E-1x" gives 0.25, "1e+" gives 1. A comma is no decimal sign,
    // so "1,5" gives 1. "1e400" is beyond the range of a double and must give 0, not infinity.
    const struct {
        const char* text;
        double expected;
    } cases[] = {
        {"12", 12},       {"12abc", 12},    {"abc", 0},       {"", 0},          {" 3.5x", 3.5},
        {"\t 7", 7},      {"-2.25", -2.25}, {"+4", 4},        {".5", 0.5},      {"-.5", -0.5},
        {"5.", 5},        {"1e3", 1000},    {"2.5E-1x", 0.25}, {"1e", 1},       {"1e+", 1},
        {"e5", 0},        {".", 0},         {"-", 0},         {"- 5", 0},       {"1,5", 1},
        {"12 34", 12},    {"007", 7},       {"1e400", 0},     {"1e-400", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_DOUBLE_EQ(settings::Val(QString::fromLatin1(c.text)), c.expected);
    }
}

TEST(SettingsConversion, ToNumberNeedsTheWholeTextNumeric)
{
    // An empty pair of braces means that the text is refused. Blanks around the number are
    // accepted, but "12abc", from which Val takes 12, is not. Overflow is refused, while "1e-400"
    // underflows to a valid 0.
    const struct {
        const char* text;
        std::optional<double> expected;
    } cases[] = {
        {"12", 12.0},    {" 12.5 ", 12.5},      {"-3e2", -300.0},     {".5", 0.5},  {"5.", 5.0},
        {"12abc", {}},   {"abc", {}},           {"", {}},             {"  ", {}},   {"1 2", {}},
        {"1e", {}},      {"--1", {}},           {"1e400", {}},        {"1e-400", 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(settings::ToNumber(QString::fromLatin1(c.text)), c.expected);
    }
}

TEST(SettingsConversion, WholeNumbersRoundHalfToEvenAndRefuseOutOfRange)
{
    // Rounding comes before the range check, and a half goes to the even neighbour. So "254.5"
    // becomes 254 and fits a byte, while "255.5" becomes 256 and does not; "-0.5" becomes 0 and
    // fits, "-0.6" becomes -1 and does not. "32767.5" becomes 32768, which needs 32 bits.
    const struct {
        const char* text;
        std::optional<int> byte;
        std::optional<qint16> int16;
        std::optional<qint32> int32;
    } cases[] = {
        {"3", 3, 3, 3},
        {" 2 ", 2, 2, 2},
        {"2.5", 2, 2, 2},
        {"3.5", 4, 4, 4},
        {"254.5", 254, 254, 254},
        {"255.5", {}, 256, 256},
        {"256", {}, 256, 256},
        {"-0.5", 0, 0, 0},
        {"-0.6", {}, -1, -1},
        {"-1", {}, -1, -1},
        {"32767", {}, 32767, 32767},
        {"32767.5", {}, {}, 32768},
        {"-32768.5", {}, -32768, -32768},
        {"-32769", {}, {}, -32769},
        {"16777215", {}, {}, 16777215},
        {"2147483647", {}, {}, 2147483647},
        {"2147483648", {}, {}, {}},
        {"-2147483648", {}, {}, std::numeric_limits<qint32>::min()},
        {"abc", {}, {}, {}},
        {"", {}, {}, {}},
        {"3x", {}, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const QString text = QString::fromLatin1(c.text);
        EXPECT_EQ(settings::ToByte(text), c.byte);
        EXPECT_EQ(settings::ToInt16(text), c.int16);
        EXPECT_EQ(settings::ToInt32(text), c.int32);
    }
}

TEST(SettingsConversion, ToBoolTakesTrueFalseOrANumber)
{
    // The words match in either case and with blanks around them, but only whole: "Truex" is
    // refused. A number counts by its value, so "0.0" is false and "-1" is true.
    const struct {
        const char* text;
        std::optional<bool> expected;
    } cases[] = {
        {"True", true},  {"False", false}, {"true", true}, {" FALSE ", false}, {"0", false},
        {"-1", true},    {"0.0", false},   {"2.5", true},  {"yes", {}},        {"", {}},
        {"Truex", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(settings::ToBool(QString::fromLatin1(c.text)), c.expected);
    }
}

TEST(SettingsConversion, DoubleClickResponseRoundsTheLeadingNumberIntoAByte)
{
    // Unlike ToByte, this has a result for each text: what has no leading number or does not fit
    // becomes 0. "256" is not held at 255, and "-1" does not wrap round to 255. Halves go to even,
    // so "0.5" gives 0 while "1.5" and "2.5" both give 2.
    const struct {
        const char* text;
        int expected;
    } cases[] = {
        {"0", 0},   {"1", 1},     {"", 0},     {"abc", 0},   {"1abc", 1},  {"0.5", 0}, {"1.5", 2},
        {"2.5", 2}, {"255", 255}, {"256", 0},  {"-1", 0},    {"-0.4", 0},  {"1e400", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(settings::DoubleClickResponse(QString::fromLatin1(c.text)), c.expected);
    }
}

TEST(SettingsConversion, FormatGeneralNumberShowsAFractionOnlyWhenThereIsOne)
{
    // The sum 0.1 + 0.2 is slightly more than 0.3 as a double, so "0.3" requires rounding to fewer
    // digits than a double can show. Negative zero loses its sign, and an exponent is written with
    // a capital E and a sign.
    const struct {
        double value;
        const char* expected;
    } cases[] = {
        {12, "12"},           {12.5, "12.5"}, {0.5, "0.5"},     {-3.25, "-3.25"}, {1234567, "1234567"},
        {0.1 + 0.2, "0.3"},   {0, "0"},       {-0.0, "0"},      {1e20, "1E+20"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(settings::FormatGeneralNumber(c.value), QString::fromLatin1(c.expected));
    }
    // What is written reads back as the same size.
    EXPECT_EQ(settings::Val(settings::FormatGeneralNumber(10.75)), 10.75);
}

TEST(SettingsConversion, FolderOfKeepsTheLastSlash)
{
    // The result is the text up to and including the last slash, so folder plus file name gives
    // the path again. A path that ends in a slash comes back unchanged, and one without a slash
    // has an empty folder, not ".".
    const struct {
        const char* path;
        const char* folder;
    } cases[] = {
        {"/films/Movie One/film.avi", "/films/Movie One/"},
        {"/films/Movie One/", "/films/Movie One/"},
        {"/film.avi", "/"},
        {"film.avi", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(settings::FolderOf(QString::fromLatin1(c.path)), QString::fromLatin1(c.folder));
    }
}

} // namespace
