// The caption table's marks: the cell that breaks a timing rule coloured and
// naming the rule and the value, the marks and the count following the
// captions, the rules and the rate, and the count and next problem kept row
// by row agreeing with a check of the whole list after any edits.
#include "captions/CaptionTableFixture.h"
#include "captions/RuleCheck.h"

#include <gtest/gtest.h>
#include <random>

using namespace tabletest;

namespace {

// At 25 fps; each caption after the first breaks one of the streaming rules.
const QList<QByteArray> kEachRuleOnce = Lines({
    "{0}{50}Fine",
    "{100}{115}Short",
    "{200}{400}Long",
    "{500}{550}Close",
    "{551}{601}This caption is far too wordy to read",
    "{700}{850}This single line is longer than forty-two chars",
    "{}{}Untimed",
});

TEST_F(CaptionTable, TheCellThatBreaksARuleIsMarkedAndNamesIt)
{
    list.setLines(kEachRuleOnce);
    table.SetFrameRate(25);
    table.SetRules(timing::PresetRules(timing::RulePreset::Streaming));
    const struct {
        int row;
        int column;
        int rule;
        const char* tooltip;
    } marks[] = {
        {1, Table::Duration, captions::MinDuration, "Shorter than the minimum duration: 0.600 s, at least 0.833 s"},
        {2, Table::Duration, captions::MaxDuration, "Longer than the maximum duration: 8.000 s, at most 7.000 s"},
        {3, Table::End, captions::MinGap, "Too close to the next caption: 1 frames apart, at least 2"},
        {4, Table::Cps, captions::MaxCps, "Faster than the maximum reading speed: 18.5 characters per second, at most 17"},
        {5, Table::Text, captions::MaxLineLength, "A line longer than the maximum: 47 characters, at most 42"},
    };
    for (int row = 0; row < table.rowCount(); ++row) {
        int rowRules = 0;
        for (int column = 0; column < Table::ColumnCount; ++column) {
            SCOPED_TRACE(testing::Message() << "row " << row << " column " << column);
            const QModelIndex cell = table.index(row, column);
            const auto mark = std::find_if(std::begin(marks), std::end(marks),
                                           [&](const auto& m) { return m.row == row && m.column == column; });
            const bool marked = mark != std::end(marks);
            if (column != Table::Number) {
                EXPECT_EQ(cell.data(Table::BrokenRulesRole).toInt(), marked ? mark->rule : 0);
                EXPECT_EQ(cell.data(Table::WarningColourRole).toString(),
                          marked ? QString::fromLatin1(Table::kWarningColour) : QString());
                EXPECT_EQ(cell.data(Qt::ToolTipRole).toString().toStdString(), marked ? mark->tooltip : "");
                if (marked)
                    rowRules |= mark->rule;
            }
        }
        // The number carries the whole caption's rules, uncoloured.
        EXPECT_EQ(table.index(row, Table::Number).data(Table::BrokenRulesRole).toInt(), rowRules) << row;
        EXPECT_TRUE(table.index(row, Table::Number).data(Table::WarningColourRole).isNull());
    }
    EXPECT_EQ(table.ProblemCount(), 5);
    EXPECT_EQ(table.NextProblem(-1), 1);
    EXPECT_EQ(table.NextProblem(3), 4);
    EXPECT_EQ(table.NextProblem(5), 1);
}

TEST_F(CaptionTable, TheMarksAndTheCountFollowTheCaptionsTheRulesAndTheRate)
{
    list.setLines(kEachRuleOnce);
    table.SetFrameRate(25);
    table.SetRules(timing::PresetRules(timing::RulePreset::Streaming));
    ASSERT_EQ(table.ProblemCount(), 5);
    int problemSignals = 0;
    QObject::connect(&table, &Table::ProblemsChanged, [&] { ++problemSignals; });
    ModelSignals spy(&table);
    const auto rules = [this](int row, int column) { return table.index(row, column).data(Table::BrokenRulesRole).toInt(); };

    // The next caption moves away: the caption before it is no longer too close.
    list.replaceLine(4, "{560}{610}This caption is far too wordy to read");
    EXPECT_EQ(spy.changed, (QList<std::pair<int, int>>{{3, 4}}));
    EXPECT_EQ(rules(3, Table::End), 0);
    EXPECT_EQ(rules(4, Table::Cps), captions::MaxCps); // still 37 characters in 2 s
    EXPECT_EQ(table.ProblemCount(), 4);
    EXPECT_EQ(problemSignals, 1);

    // Only the design's durations: a 6 s caption is now too long, speed and lines are free.
    spy.changed.clear();
    table.SetRules(timing::PresetRules(timing::RulePreset::ProgramDefaults));
    EXPECT_EQ(spy.changed, (QList<std::pair<int, int>>{{0, 6}}));
    EXPECT_EQ(rules(5, Table::Duration), captions::MaxDuration);
    EXPECT_EQ(rules(5, Table::Text), 0);
    EXPECT_EQ(rules(4, Table::Cps), 0);
    EXPECT_EQ(table.ProblemCount(), 3);
    EXPECT_EQ(problemSignals, 2);

    // 21 frames last 840 ms at 25 fps and 700 ms at 30.
    list.setLines(Lines({"{0}{21}a"}));
    EXPECT_EQ(table.ProblemCount(), 0);
    table.SetFrameRate(30);
    EXPECT_EQ(rules(0, Table::Duration), captions::MinDuration);
    EXPECT_EQ(table.ProblemCount(), 1);
    EXPECT_EQ(table.NextProblem(0), 0);
}

// The count and the next problem are kept up to date row by row; after any
// sequence of edits they must be what checking the whole list gives.
TEST(CaptionTableProblems, WhatIsKeptRowByRowIsTheWholeListsCheck)
{
    std::mt19937 random(20);
    const auto pick = [&random](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    // Captions close enough to one another to break every rule now and then.
    const auto randomLine = [&]() {
        QByteArray line;
        const int start = pick(0, 3000);
        switch (pick(0, 5)) {
        case 0: line = "{}{}"; break;
        case 1: line = "{" + QByteArray::number(start) + "}{}"; break;
        default: line = "{" + QByteArray::number(start) + "}{" + QByteArray::number(start + pick(-5, 250)) + "}";
        }
        if (pick(0, 4) == 0)
            line += "{y:i}";
        // "é" in UTF-8: one character in UTF-8, two in windows-1252.
        for (int i = pick(0, 70); i > 0; --i)
            line += pick(0, 12) == 0 ? QByteArray("|") : pick(0, 3) ? QByteArray(1, char('a' + pick(0, 25))) : QByteArray("\xC3\xA9");
        return line;
    };
    CaptionListModel list;
    QList<QByteArray> lines;
    for (int i = 0; i < 300; ++i)
        lines.append(randomLine());
    list.setLines(lines);
    Table table(&list);
    const timing::TimingRules ruleSets[] = {timing::PresetRules(timing::RulePreset::Streaming),
                                            timing::PresetRules(timing::RulePreset::Children),
                                            timing::PresetRules(timing::RulePreset::ProgramDefaults),
                                            {0, 0, 3, 0, 0}};
    const FrameRate rates[] = {25, kFilm, 30};
    const captions::Decoder decode = [&list](const QByteArray& bytes) { return list.decode(bytes); };
    table.SetRules(ruleSets[0]);
    QList<QByteArray> stripped;
    for (int step = 0; step < 600; ++step) {
        const int count = list.count();
        const int op = pick(0, 99);
        std::string what;
        if (op < 30) {
            what = "replace";
            list.replaceLine(pick(0, count - 1), randomLine());
        } else if (op < 50) {
            what = "insert";
            list.insertLine(pick(0, count), randomLine());
        } else if (op < 70 && count > 1) {
            what = "remove";
            list.removeLine(pick(0, count - 1));
        } else if (op < 74) {
            what = "rate";
            table.SetFrameRate(rates[pick(0, 2)]);
        } else if (op < 78) {
            what = "rules";
            table.SetRules(ruleSets[pick(0, 3)]);
        } else if (op < 80) {
            what = "encoding";
            list.setEncoding(list.encoding() == "UTF-8" ? "windows-1252" : "UTF-8");
        } else if (op < 81) {
            what = "remove all timing";
            list.resetAllTiming(&stripped);
        } else if (op < 82) {
            what = "restore the timing";
            list.restoreTiming(stripped);
        } else if (op < 83) {
            what = "new lines";
            list.setLines(lines);
        } else {
            what = "read only";
        }
        SCOPED_TRACE(testing::Message() << "step " << step << ": " << what);
        // Asked after each step, so the record is kept and not just rebuilt.
        const captions::RuleReport whole = captions::CheckCaptions(list.lines(), table.FrameRate(), table.Rules(), decode);
        ASSERT_EQ(table.ProblemCount(), whole.breaking);
        const int after = pick(-1, list.count() - 1);
        ASSERT_EQ(table.NextProblem(after),
                  captions::NextBreakingCaption(list.lines(), after, table.FrameRate(), table.Rules(), decode))
            << "after " << after;
    }
}

} // namespace
