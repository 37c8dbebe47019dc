// The duration boxes and the options of the automatic limit remembered across
// starts: the design's values for a new user, the last saved values after a
// restart, and a damaged or hand-edited value falling back on its own.
#include "app/DurationLimits.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <gtest/gtest.h>

namespace settings {
// Found by GoogleTest's printer beside the type.
std::ostream& operator<<(std::ostream& out, const DurationLimits& l)
{
    // The two flags print as 1 or 0, so a new user's values read "800/3000 limit 1 immediate 1" in
    // a failure message or trace.
    return out << l.minText.toStdString() << "/" << l.maxText.toStdString() << " limit " << l.limitOn << " immediate "
               << l.immediate;
}
} // namespace settings

namespace {

using settings::DurationLimits;

// Gives each test an empty store, and lets it reach the ini file directly as well as through the
// settings functions.
class DurationLimitsStore : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Clearing through QSettings also drops values Qt may hold in memory for this file. The
        // temporary object writes its change out when it is destroyed, at the end of this line, so
        // the file has to be removed afterwards, not before.
        QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Tavrel")).clear();
        QFile::remove(iniPath);
    }

    QString fileText() const
    {
        // A file that is absent or cannot be opened reads as empty text.
        QFile file(iniPath);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    void writeFile(const QByteArray& text) const
    {
        QFile file(iniPath);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
        // The bytes have to be on disk before the time is set; a later write, on closing, would
        // put the present time back.
        file.flush();
        // QSettings reads a file again only when its size or time changed.
        ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(++edits), QFileDevice::FileModificationTime));
    }
    // Counts up so that two writes within one second still get different times: the first is dated
    // one second ahead, the second two. Mutable because writeFile is const.
    mutable int edits = 0;

    const QString iniPath = QDir(qEnvironmentVariable("XDG_CONFIG_HOME")).filePath(QStringLiteral("Tavrel.ini"));
};

TEST_F(DurationLimitsStore, ANewUserStartsWithTheDesignValues)
{
    const DurationLimits limits = settings::ReadDurationLimits();
    EXPECT_EQ(limits.minText, QStringLiteral("800"));
    EXPECT_EQ(limits.maxText, QStringLiteral("3000"));
    EXPECT_TRUE(limits.limitOn);
    EXPECT_TRUE(limits.immediate);
    EXPECT_FALSE(QFile::exists(iniPath)); // reading writes nothing
}

TEST_F(DurationLimitsStore, TheLastSavedValuesComeBack)
{
    // The last row follows 900 and a switched-off limit, so a save that skipped values equal to
    // the defaults would leave those behind and fail here.
    const DurationLimits saved[] = {
        {QStringLiteral("1200"), QStringLiteral("7000"), false, false},
        {QStringLiteral("250"), QStringLiteral("10000"), true, false},
        {QStringLiteral("900"), QStringLiteral("3000"), false, true},
        {QStringLiteral("800"), QStringLiteral("3000"), true, true}, // back to the design values
    };
    for (const DurationLimits& limits : saved) {
        SCOPED_TRACE(testing::Message() << limits);
        settings::SaveDurationLimits(limits);
        EXPECT_EQ(settings::ReadDurationLimits(), limits);
    }
    // This row differs from the defaults in all four values, so each must appear in the file. The
    // round trip above would pass with any spelling of the keys and flags.
    settings::SaveDurationLimits(saved[0]);
    const QString text = fileText();
    for (const char* line : {"MinDuration=1200", "MaxDuration=7000", "TimingLimit=False", "ImmediateChange=False"})
        EXPECT_TRUE(text.contains(QLatin1String(line))) << line << "\n" << text.toStdString();
}

TEST_F(DurationLimitsStore, AValueTheControlCouldNotHoldKeepsItsDefaultAlone)
{
    // Each value falls back by itself: "abc" gives 3000 while the 1500 beside it is kept. Spaces
    // around 600 are dropped, but 0900 keeps its leading zero, as the limits are held as text.
    const struct {
        const char* file;
        DurationLimits read;
    } cases[] = {
        {"MinDuration=1500\nMaxDuration=abc\n", {QStringLiteral("1500"), QStringLiteral("3000"), true, true}},
        {"MinDuration=12.5\nMaxDuration=-4000\n", {QStringLiteral("800"), QStringLiteral("3000"), true, true}},
        {"MinDuration=\nMaxDuration=1234567890\n", {QStringLiteral("800"), QStringLiteral("3000"), true, true}},
        {"MinDuration=\" 600 \"\nMaxDuration=0900\n", {QStringLiteral("600"), QStringLiteral("0900"), true, true}},
        {"TimingLimit=maybe\nImmediateChange=0\n", {QStringLiteral("800"), QStringLiteral("3000"), true, false}},
        {"TimingLimit=false\nImmediateChange=yes\n", {QStringLiteral("800"), QStringLiteral("3000"), false, true}},
        {"TimingLimit=-1\nImmediateChange= FALSE \n", {QStringLiteral("800"), QStringLiteral("3000"), true, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        // Replaces the whole file, so a key the case leaves out is absent and reads as its
        // default.
        writeFile(QByteArray("[Settings]\n") + c.file);
        EXPECT_EQ(settings::ReadDurationLimits(), c.read);
    }
}

} // namespace
