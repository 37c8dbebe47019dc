// The timing rules remembered: a new user's rules are the program's defaults,
// a chosen preset and the user's own values come back after a restart, and a
// damaged value falls back on its own.
#include "timing/TimingRules.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <gtest/gtest.h>

namespace timing {
// GoogleTest finds these printers by argument-dependent lookup, so they must stand in the
// namespace of the types they print. With them a failed comparison shows the rules as readable
// values.
std::ostream& operator<<(std::ostream& out, const TimingRules& r)
{
    return out << r.minDurationMs << "/" << r.maxDurationMs << " ms, gap " << r.minGapFrames << ", " << r.maxCps
               << " cps, " << r.maxLineChars << " characters";
}
std::ostream& operator<<(std::ostream& out, const StoredRules& s)
{
    return out << "preset " << int(s.preset) << ", own " << s.own;
}
} // namespace timing

namespace {

using timing::PresetRules;
using timing::RulePreset;
using timing::StoredRules;
using timing::TimingRules;

// Each test starts with no stored rules and reaches them either through the timing functions or by
// writing the settings file by hand.
class TimingRulesStore : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The temporary QSettings is destroyed at the end of this statement, which writes its
        // changes out before the file is removed. In the other order a file could be left behind,
        // and the new user's test expects none.
        QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Tavrel")).clear();
        QFile::remove(iniPath);
    }
    // Replaces the whole file, so nothing from an earlier case remains. A failed assertion here
    // leaves only this helper, not the test that called it.
    void writeFile(const QByteArray& text) const
    {
        QFile file(iniPath);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("[Settings]\n" + text);
        // The text must reach the file before its time is set, since a later write would change
        // the time again.
        file.flush();
        // QSettings reads a file again only when its size or time changed.
        ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(++edits), QFileDevice::FileModificationTime));
    }
    // Grows with each write, so two texts of equal length written within the same second still get
    // different file times.
    mutable int edits = 0;
    // This is the path QSettings uses only if XDG_CONFIG_HOME is set before the fixture is built.
    const QString iniPath = QDir(qEnvironmentVariable("XDG_CONFIG_HOME")).filePath(QStringLiteral("Tavrel.ini"));
};

TEST_F(TimingRulesStore, ANewUserChecksTheDurationBoxesDesignValuesOnly)
{
    const StoredRules stored = timing::ReadTimingRules();
    EXPECT_EQ(stored.preset, RulePreset::ProgramDefaults);
    EXPECT_EQ(stored.InUse(), (TimingRules{800, 3000, 0, 0, 0}));
    EXPECT_EQ(stored.own, stored.InUse());
    // Reading alone must not create the settings file.
    EXPECT_FALSE(QFile::exists(iniPath));
}

TEST_F(TimingRulesStore, ThePresetInUseAndTheOwnValuesComeBack)
{
    // Each value differs from its counterpart in the presets below, so a mix-up between own and
    // preset values shows in any field.
    const TimingRules mine{1000, 6000, 3, 15.5, 40};
    const struct {
        StoredRules saved;
        TimingRules inUse;
    } cases[] = {
        {{RulePreset::Streaming, mine}, {833, 7000, 2, 17, 42}},
        {{RulePreset::Children, mine}, {1500, 7000, 2, 13, 37}},
        {{RulePreset::Own, mine}, mine},
        {{RulePreset::Own, {0, 0, 0, 0, 0}}, {0, 0, 0, 0, 0}}, // every rule off
        {{RulePreset::ProgramDefaults, mine}, {800, 3000, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.saved);
        timing::SaveTimingRules(c.saved);
        const StoredRules read = timing::ReadTimingRules();
        EXPECT_EQ(read, c.saved); // the own values are kept while a preset is in use
        EXPECT_EQ(read.InUse(), c.inUse);
    }
}

TEST_F(TimingRulesStore, AValueThatCannotBeARuleKeepsTheDefaultAlone)
{
    // A bad value costs only its own key: with "abc" as the maximum, the minimum of 1200 stays and
    // the maximum is 3000 again. The limits are tested from both sides: a maximum duration of
    // 600000 is taken and 600001 is not, a line length of 1000 is taken and 1001 is not.
    const struct {
        const char* file;
        StoredRules read;
    } cases[] = {
        {"TimingRules=streaming\n", {RulePreset::Streaming, PresetRules(RulePreset::Own)}},
        {"TimingRules=Broadcast\n", {RulePreset::ProgramDefaults, PresetRules(RulePreset::Own)}},
        {"RuleMinDuration=1200\nRuleMaxDuration=abc\n", {RulePreset::ProgramDefaults, {1200, 3000, 0, 0, 0}}},
        {"RuleMinGap=-2\nRuleMaxCps=20.5\n", {RulePreset::ProgramDefaults, {800, 3000, 0, 20.5, 0}}},
        {"RuleMinGap=2.5\nRuleMaxLineLength=1001\n", {RulePreset::ProgramDefaults, {800, 3000, 0, 0, 0}}},
        {"RuleMaxDuration=600000\nRuleMaxLineLength=1000\n", {RulePreset::ProgramDefaults, {800, 600000, 0, 0, 1000}}},
        {"RuleMaxDuration=600001\nRuleMaxCps=1e9\n", {RulePreset::ProgramDefaults, {800, 3000, 0, 0, 0}}},
        {"TimingRules=Own\nRuleMinDuration= 900 \nRuleMaxCps=\n", {RulePreset::Own, {900, 3000, 0, 0, 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        writeFile(c.file);
        EXPECT_EQ(timing::ReadTimingRules(), c.read);
    }
}

} // namespace
