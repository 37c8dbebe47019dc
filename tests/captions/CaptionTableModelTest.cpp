// The caption table over the caption list: what each cell shows at the rate
// in use, the list's changes passed on row for row with nothing copied, start
// and end edited in place through the document's history, and the times
// agreeing with what ffmpeg reads from the saved file.
#include "captions/CaptionDocument.h"
#include "captions/CaptionFile.h"
#include "captions/CaptionHistory.h"
#include "captions/CaptionTableFixture.h"
#include "support/TestVideo.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tabletest;

namespace {

TEST_F(CaptionTable, EachCellShowsTheCaptionAtTheRateInUse)
{
    // The speed counts neither tags nor line breaks: "Hello|world" is 10 characters over 75
    // frames, 3 s at 25 fps, so 3.3. At the film rate frame 1000 lies at 1000 * 1001 / 24000 =
    // 41.708 s. A zero or negative duration is still shown, but the speed beside it stays empty.
    const struct {
        const char* line;
        FrameRate rate;
        QStringList cells; // start, end, duration, cps, text
    } cases[] = {
        {"{1562}{1637}Hello|world", 25, {"0:01:02.480 (1562)", "0:01:05.480 (1637)", "3.000", "3.3", "Hello" + kMark + "world"}},
        {"{1000}{1024}Film", kFilm, {"0:00:41.708 (1000)", "0:00:42.709 (1024)", "1.001", "4.0", "Film"}},
        {"{0}{25}{y:i}Styled", 25, {"0:00:00.000 (0)", "0:00:01.000 (25)", "1.000", "6.0", "{y:i}Styled"}},
        {"{1562}{}Held", 25, {"0:01:02.480 (1562)", "", "", "", "Held"}}, // half-timed: only what it has
        {"{}{}Untimed", 25, {"", "", "", "", "Untimed"}},
        {"{y:i}No fields", 25, {"", "", "", "", "{y:i}No fields"}},
        {"{100}{90}Backwards", 25, {"0:00:04.000 (100)", "0:00:03.600 (90)", "-0.400", "", "Backwards"}},
        {"{7}{7}", 25, {"0:00:00.280 (7)", "0:00:00.280 (7)", "0.000", "", ""}},
        {"{0}{90000}Long|", 25, {"0:00:00.000 (0)", "1:00:00.000 (90000)", "3600.000", "0.0", "Long" + kMark}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // The tested caption goes in second place, so that its number, 2, differs from its row
        // index, 1.
        list.setLines(Lines({"{}{}first", c.line}));
        table.SetFrameRate(c.rate);
        ASSERT_EQ(table.rowCount(), 2);
        EXPECT_EQ(Row(1), QStringList{"2"} + c.cells);
    }
    EXPECT_EQ(table.columnCount(), 6);
    EXPECT_EQ(table.headerData(Table::Start, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Start"));
}

TEST_F(CaptionTable, TheTextIsDecodedWithTheListsEncodingAndFollowsIt)
{
    ASSERT_TRUE(list.setEncoding("windows-1253"));
    list.setLines({QByteArray("{0}{50}\xCA\xE1\xEB\xDE|\xEC\xDD\xF1\xE1")}); // Καλή|μέρα
    EXPECT_EQ(Cell(0, Table::Text), QString::fromUtf8("Καλή") + kMark + QString::fromUtf8("μέρα"));
    EXPECT_EQ(Cell(0, Table::Cps), QStringLiteral("4.0")); // 8 characters in 2 s, not bytes

    ModelSignals spy(&table);
    // The list reports a change of encoding as changed rows. The table has to pass that on, or a
    // view would go on showing the Greek text.
    ASSERT_TRUE(list.setEncoding("windows-1252"));
    EXPECT_EQ(spy.changed, (QList<std::pair<int, int>>{{0, 0}}));
    EXPECT_EQ(Cell(0, Table::Text), QString::fromLatin1("\xCA\xE1\xEB\xDE") + kMark + QString::fromLatin1("\xEC\xDD\xF1\xE1"));
}

TEST_F(CaptionTable, TheTimesFollowAChangeOfRateAtOnce)
{
    list.setLines(Lines({"{1000}{1024}a", "{2000}{2050}b", "{}{}c"}));
    table.SetFrameRate(25);
    EXPECT_EQ(Cell(0, Table::Start), QStringLiteral("0:00:40.000 (1000)"));

    ModelSignals spy(&table);
    int problems = 0;
    QObject::connect(&table, &Table::ProblemsChanged, [&problems] { ++problems; });
    table.SetFrameRate(kFilm);
    // One signal for every row's times, durations and speeds.
    EXPECT_EQ(spy.changed, (QList<std::pair<int, int>>{{0, 2}}));
    // The range stops before the text column, which does not depend on the rate. It starts at the
    // number because that cell carries the broken rules of the whole caption, and those follow the
    // durations.
    EXPECT_EQ(spy.columns, (QList<std::pair<int, int>>{{Table::Number, Table::Cps}}));
    EXPECT_EQ(problems, 1);
    EXPECT_EQ(Cell(0, Table::Start), QStringLiteral("0:00:41.708 (1000)"));
    // 50 frames last 50 * 1001 / 24000 = 2.085 s, against 2 s at 25 fps.
    EXPECT_EQ(Cell(1, Table::Duration), QStringLiteral("2.085"));
    EXPECT_EQ(table.FrameRate(), kFilm);

    // 48000/2002 reduces to 24000/1001. Rates are compared by value, so setting an equal one sends
    // no further signal.
    table.SetFrameRate(FrameRate(48000, 2002)); // the same rate
    EXPECT_EQ(spy.changed.size(), 1);
}

// Every change of the list reaches the table as the same rows, and the row
// before a changed one is shown again, as its gap to the next one changed.
TEST_F(CaptionTable, TheListsChangesArePassedOnRowForRow)
{
    using Ranges = QList<std::pair<int, int>>;
    constexpr std::pair<int, int> kAll{Table::Number, Table::Text};
    constexpr std::pair<int, int> kNumbers{Table::Number, Table::Number};
    // The cases start from rows 0 to 3. Inserting at 2 moves the old rows 2 and 3 to 3 and 4,
    // where only the number column changes; then row 1 is reported in full, since the caption
    // after it is now the new one. At the top no row comes before and at the bottom none follows,
    // so one of the two signals drops out.
    const struct {
        const char* name;
        std::function<void(CaptionListModel&)> change;
        Ranges inserted, removed, changed, columns;
        int resets;
    } cases[] = {
        // The rows after an inserted or removed one are numbered anew.
        {"insert in the middle", [](CaptionListModel& l) { l.insertLine(2, "{}{}new"); },
         {{2, 2}}, {}, {{3, 4}, {1, 1}}, {kNumbers, kAll}, 0},
        {"insert at the top", [](CaptionListModel& l) { l.insertLine(0, "{}{}new"); },
         {{0, 0}}, {}, {{1, 4}}, {kNumbers}, 0},
        {"insert at the bottom", [](CaptionListModel& l) { l.insertLine(4, "{}{}new"); },
         {{4, 4}}, {}, {{3, 3}}, {kAll}, 0},
        {"remove", [](CaptionListModel& l) { l.removeLine(1); }, {}, {{1, 1}}, {{1, 2}, {0, 0}}, {kNumbers, kAll}, 0},
        {"remove the first", [](CaptionListModel& l) { l.removeLine(0); }, {}, {{0, 0}}, {{0, 2}}, {kNumbers}, 0},
        {"remove the last", [](CaptionListModel& l) { l.removeLine(3); }, {}, {{3, 3}}, {{2, 2}}, {kAll}, 0},
        {"replace", [](CaptionListModel& l) { l.replaceLine(2, "{300}{340}c"); }, {}, {}, {{1, 2}}, {kAll}, 0},
        {"replace the first", [](CaptionListModel& l) { l.replaceLine(0, "{1}{40}a"); }, {}, {}, {{0, 0}}, {kAll}, 0},
        {"remove all timing", [](CaptionListModel& l) { l.resetAllTiming(); }, {}, {}, {{0, 3}}, {kAll}, 0},
        {"new lines", [](CaptionListModel& l) { l.setLines(Lines({"{}{}x"})); }, {}, {}, {}, {}, 1},
        {"close", [](CaptionListModel& l) { l.clear(); }, {}, {}, {}, {}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The list is refilled before the spy exists, so each case starts from the same rows and
        // only the signals of the change itself are recorded.
        list.setLines(Lines({"{0}{40}a", "{50}{90}b", "{100}{140}c", "{150}{190}d"}));
        ModelSignals spy(&table);
        c.change(list);
        EXPECT_EQ(spy.inserted, c.inserted);
        EXPECT_EQ(spy.removed, c.removed);
        EXPECT_EQ(spy.changed, c.changed);
        // Each entry of columns belongs to the entry of changed at the same position, so the order
        // of the signals counts as well as their ranges.
        EXPECT_EQ(spy.columns, c.columns);
        EXPECT_EQ(spy.resets, c.resets);
        // Nothing of the list is kept: every row shows the list's line as it is now.
        ASSERT_EQ(table.rowCount(), list.count());
        for (int row = 0; row < list.count(); ++row) {
            EXPECT_EQ(Cell(row, Table::Number), QString::number(row + 1));
            // The decoded line can be compared directly because no line here holds a "|", which
            // the cell would show as the line-break mark.
            EXPECT_EQ(Cell(row, Table::Text), list.decode(list.line(row).mid(list.line(row).lastIndexOf('}') + 1)));
        }
    }
}

TEST_F(CaptionTable, RowsStayInListOrder)
{
    list.setLines(Lines({"{300}{340}c", "{0}{40}a", "{100}{140}b"}));
    // QAbstractItemModel::sort does nothing unless a model overrides it. Reordering here would
    // break the rule that a table row is the index of its line in the list, on which edits and
    // signals rely.
    table.sort(Table::Start, Qt::AscendingOrder);
    EXPECT_EQ(Cell(0, Table::Text), QStringLiteral("c"));
    EXPECT_EQ(Cell(1, Table::Text), QStringLiteral("a"));
    EXPECT_EQ(list.line(0), QByteArray("{300}{340}c"));
}

// A start or end typed as a time or a frame number, at the rate in use.
TEST_F(CaptionTable, StartAndEndAreEditedInPlace)
{
    QList<std::pair<int, QByteArray>> written;
    // This hook only records the line and does not put it into the list. That lets the last check
    // in the loop tell whether setData writes to the list by itself.
    table.SetReplaceHook([&](int row, const QByteArray& line) { written.append({row, line}); });
    // A typed time is multiplied by the rate and rounded: 62.49 s * 25 = 1562.25 gives 1562. 41.75
    // s is 1043.75 at 25 fps, so 1044, but 1000.999 at the film rate, so 1001. After "#" the
    // number is the frame itself. In the nullptr case 1:08 is 68 * 25 = 1700, the end the caption
    // already has.
    const struct {
        const char* line;
        int column;
        const char* typed;
        FrameRate rate;
        const char* expected; // nullptr: nothing written
    } cases[] = {
        {"{1500}{1700}a", Table::Start, "1:02.48", 25, "{1562}{1700}a"},
        {"{1500}{1700}a", Table::Start, "62.48", 25, "{1562}{1700}a"},
        {"{1500}{1700}a", Table::Start, "0:01:02.480", 25, "{1562}{1700}a"},
        {"{1500}{1700}a", Table::Start, "#1562", 25, "{1562}{1700}a"},
        {"{1500}{1700}a", Table::Start, "62.49", 25, "{1562}{1700}a"},   // rounded to the nearest frame
        {"{1500}{1700}a", Table::End, "1:10", 25, "{1500}{1750}a"},
        {"{1500}{1700}a", Table::End, "1:08", 25, nullptr},             // the frame it has
        {"{1000}{1100}x", Table::Start, "0:00:41.75", kFilm, "{1001}{1100}x"},
        {"{1000}{1100}x", Table::Start, "0:00:41.75", 25, "{1044}{1100}x"},
        {"{}{}a", Table::Start, "#10", 25, "{10}{}a"},                   // untimed: now half-timed
        {"{10}{}a", Table::End, "#20", 25, "{10}{20}a"},
        {"{10}{}a", Table::Start, "#30", 25, "{30}{}a"},                 // no end to come before
        {"{10}{20}{y:i}a}b|c", Table::Start, "#5", 25, "{5}{20}{y:i}a}b|c"}, // the text bytes as they were
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.line << " " << c.typed);
        list.setLines(Lines({"{}{}first", c.line}));
        table.SetFrameRate(c.rate);
        written.clear();
        // The result is true even when the frame stays the same and nothing is written; an edit
        // that changes nothing is not a refused one.
        EXPECT_TRUE(table.setData(table.index(1, c.column), QString::fromLatin1(c.typed)));
        if (c.expected)
            EXPECT_EQ(written, (QList<std::pair<int, QByteArray>>{{1, c.expected}}));
        else
            EXPECT_TRUE(written.isEmpty());
        EXPECT_EQ(list.line(1), QByteArray(c.line)); // written through the hook only
    }
}

TEST_F(CaptionTable, AnEditThatCannotStandIsRefusedWithItsReason)
{
    int writes = 0;
    table.SetReplaceHook([&](int, const QByteArray&) { ++writes; });
    QStringList reasons;
    // The signal names the cell along with the reason. The list holds a single line in each case,
    // so the row is always 0.
    QObject::connect(&table, &Table::EditRefused, [&](int row, int column, const QString& reason) {
        EXPECT_EQ(row, 0);
        EXPECT_TRUE(column == Table::Start || column == Table::End);
        reasons << reason;
    });
    table.SetFrameRate(25);
    // The start has to be strictly less than the end. "#1701" is 1701 / 25 = 68.04 s, past the end
    // at 1700; "1:08" lands on 1700 itself and is refused as well; "59.96" as an end is frame
    // 1499, one before the start. The message quotes the typed text without its outer spaces.
    // Where the reason is nullptr, only the refusal counts and not its wording.
    const struct {
        const char* line;
        int column;
        const char* typed;
        const char* reason;
    } cases[] = {
        {"{1500}{1700}a", Table::Start, "#1701",
         "The start must come before the end: the start would be 0:01:08.040 (1701) and the end 0:01:08.000 (1700)."},
        {"{1500}{1700}a", Table::Start, "1:08", // a caption of no frame
         "The start must come before the end: the start would be 0:01:08.000 (1700) and the end 0:01:08.000 (1700)."},
        {"{1500}{1700}a", Table::End, "59.96",
         "The start must come before the end: the start would be 0:01:00.000 (1500) and the end 0:00:59.960 (1499)."},
        {"{1500}{1700}a", Table::End, " soon ",
         "\"soon\" is not a time. Type a time such as 1:02.48, 62.48 or 0:01:02.480, or a frame number such as #1562."},
        {"{1500}{1700}a", Table::Start, "",
         "\"\" is not a time. Type a time such as 1:02.48, 62.48 or 0:01:02.480, or a frame number such as #1562."},
        {"{1500}{1700}a", Table::Start, "1:75", nullptr},
        {"{}{}a", Table::End, "#20", "This caption has no start yet: set its start before its end."},
        {"{y:i}a", Table::End, "#20", "This caption has no start yet: set its start before its end."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.line << " " << c.typed);
        list.setLines(Lines({c.line}));
        reasons.clear();
        EXPECT_FALSE(table.setData(table.index(0, c.column), QString::fromLatin1(c.typed)));
        // Each refused edit gives exactly one reason. The assertion also guards the access to
        // reasons[0] below.
        ASSERT_EQ(reasons.size(), 1);
        if (c.reason)
            EXPECT_EQ(reasons[0].toStdString(), c.reason);
        // The counter is not reset between cases, so it must stay at zero through all of them.
        EXPECT_EQ(writes, 0);
    }
}

TEST_F(CaptionTable, OnlyStartAndEndAreEditableAndOnlyWithAHook)
{
    list.setLines(Lines({"{10}{20}a"}));
    for (int column = 0; column < Table::ColumnCount; ++column)
        EXPECT_FALSE(table.flags(table.index(0, column)) & Qt::ItemIsEditable) << column;
    // Code can call setData without asking for the flags first, so without a hook it has to refuse
    // by itself.
    EXPECT_FALSE(table.setData(table.index(0, Table::Start), QStringLiteral("#5")));

    int writes = 0;
    table.SetReplaceHook([&](int, const QByteArray&) { ++writes; });
    for (int column = 0; column < Table::ColumnCount; ++column) {
        const bool time = column == Table::Start || column == Table::End;
        EXPECT_EQ(bool(table.flags(table.index(0, column)) & Qt::ItemIsEditable), time) << column;
        if (!time)
            EXPECT_FALSE(table.setData(table.index(0, column), QStringLiteral("#5"))) << column;
    }
    // Only the edit role, which setData uses by default, may change a caption. The same text was
    // refused above for want of a hook; here the role alone is the reason.
    EXPECT_FALSE(table.setData(table.index(0, Table::Start), QStringLiteral("#5"), Qt::DisplayRole));
    EXPECT_EQ(writes, 0);
    // The editor starts from the time alone.
    table.SetFrameRate(25);
    // Frame 10 at 25 fps is 0.4 s. The display text would add the frame number in brackets.
    EXPECT_EQ(Cell(0, Table::Start, Qt::EditRole), QStringLiteral("0:00:00.400"));
    list.setLines(Lines({"{}{}a"}));
    // A field that is not set gives a null value, so that it cannot be mistaken for the time
    // 0:00:00.000.
    EXPECT_TRUE(table.data(table.index(0, Table::End), Qt::EditRole).isNull());
}

// Through the document, an edit is one step of its history.
TEST(CaptionTableDocument, AnEditIsOneUndoStep)
{
    CaptionDocument document;
    ASSERT_TRUE(document.Show(Lines({"{1500}{1700}a", "{1800}{1900}b"}), QStringLiteral("/tmp/x.txt"), false, {}));
    Table table(document.Captions());
    table.SetFrameRate(25);
    // This closes the circle: setData hands the row and the new line to the hook, the document
    // changes its list as a step of the history, and the table shows the list's new line. The hook
    // holds a reference to the document, which is declared before the table and so outlives it.
    table.SetReplaceHook([&document](int row, const QByteArray& line) { document.ReplaceCaption(row, line); });
    QUndoStack* history = document.History()->Stack();

    ASSERT_TRUE(table.setData(table.index(0, Table::End), QStringLiteral("1:10")));
    EXPECT_EQ(document.Line(0), QByteArray("{1500}{1750}a"));
    EXPECT_EQ(history->count(), 1);
    EXPECT_TRUE(document.IsModified());
    EXPECT_EQ(table.data(table.index(0, Table::End), Qt::DisplayRole).toString(), QStringLiteral("0:01:10.000 (1750)"));

    // Frame 1900 is the end of that caption, so a start there would leave it no frame.
    EXPECT_FALSE(table.setData(table.index(1, Table::Start), QStringLiteral("#1900")));
    EXPECT_EQ(history->count(), 1); // a refused edit is no step

    // Undo changes the document's list and does not touch the table. The cell shows the old end
    // again because the table reads the list each time it is asked.
    document.Undo();
    EXPECT_EQ(document.Line(0), QByteArray("{1500}{1700}a"));
    EXPECT_EQ(table.data(table.index(0, Table::End), Qt::DisplayRole).toString(), QStringLiteral("0:01:08.000 (1700)"));
    document.Redo();
    EXPECT_EQ(document.Line(0), QByteArray("{1500}{1750}a"));
}

// What the table shows is what ffmpeg reads from the file the program saves.
TEST(CaptionTableFfmpeg, TheTimesAgreeWithFfmpegsReadingOfTheSavedFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // ffmpeg lists the cues in time order; the lines here are in it already.
    const auto cellMs = [](const QString& cell) {
        // "0:01:02.480 (1562)" gives ((0 * 60 + 1) * 60 + 2) * 1000 + 480 = 62480 ms. The pattern
        // runs up to the bracket, so a cell without its frame number fails the check instead of
        // passing as a time.
        const QRegularExpressionMatch m = QRegularExpression("^(\\d+):(\\d\\d):(\\d\\d)\\.(\\d\\d\\d) \\(").match(cell);
        EXPECT_TRUE(m.hasMatch()) << cell.toStdString();
        return ((m.captured(1).toLongLong() * 60 + m.captured(2).toLongLong()) * 60 + m.captured(3).toLongLong()) * 1000
               + m.captured(4).toLongLong();
    };
    // With the header, the last frame, 21600, lies at 900.9 s, where a millionth is 0.9 ms and
    // still within the tolerance below. Frame 215784 lies near 9000 s, where the same error would
    // be about 9 ms, so the late captions need the exact rate.
    const struct {
        const char* name;
        FrameRate rate;
        QList<QByteArray> lines;
        bool header; // false: ffmpeg is told the exact rate instead of reading "23.976"
    } cases[] = {
        {"25", 25, Lines({"{0}{24}a", "{1562}{1637}b", "{}{}x", "{89999}{90000}c"}), true},
        // The header's 23.976 is a millionth off the exact rate: within a
        // millisecond for the first quarter of an hour.
        {"23.976", kFilm, Lines({"{1}{13}a", "{479}{503}b", "{1000}{1024}c", "{21577}{21600}d"}), true},
        {"23.976 exact", kFilm, Lines({"{86313}{86340}late", "{215784}{215800}later"}), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CaptionListModel list;
        list.setLines(c.lines);
        Table table(&list);
        table.SetFrameRate(c.rate);
        // Every case writes over the same file, so its cues are read before the next case begins.
        const QString path = dir.filePath(QStringLiteral("saved.sub"));
        QStringList input{QStringLiteral("-i"), path};
        if (c.header) {
            ASSERT_TRUE(captions::WriteSubtitleFile(path, c.lines, int(c.lines.size()), c.rate).ok);
        } else {
            // The first 14 bytes are cut off the file, which leaves the rate to the command line.
            ASSERT_TRUE(captions::WriteFileSafely(path, captions::SubtitleFileBytes(c.lines, int(c.lines.size()), c.rate).mid(14)).ok);
            // ffmpeg applies input options to the input that follows them, so the format and the
            // rate have to stand in front of "-i". The rate goes in as the fraction 24000/1001,
            // since a rounded decimal would bring the error back.
            input = QStringList{"-f", "microdvd", "-subfps", QStringLiteral("%1/%2").arg(c.rate.num).arg(c.rate.den)} + input;
        }
        QString error;
        const auto cues = TestVideo::FfmpegCues(input, &error);
        ASSERT_TRUE(error.isEmpty()) << error.toStdString();
        size_t cue = 0;
        for (int row = 0; row < table.rowCount(); ++row) {
            // An untimed caption has an empty start and no cue to compare with, so cue moves on
            // only for timed rows. In the first case row 2 is skipped and row 3 is compared with
            // cue 2.
            const QString start = table.index(row, Table::Start).data().toString();
            if (start.isEmpty())
                continue;
            SCOPED_TRACE(c.lines[row].constData());
            // If ffmpeg read fewer cues than the table has timed rows, the test must stop before
            // it reads past the end.
            ASSERT_LT(cue, cues.size());
            // One millisecond either way is allowed, which covers a difference in rounding and, in
            // the case that relies on the header, its slightly different rate.
            EXPECT_LE(std::abs(cellMs(start) - cues[cue].first), 1);
            EXPECT_LE(std::abs(cellMs(table.index(row, Table::End).data().toString()) - cues[cue].second), 1);
            ++cue;
        }
        // The loop ends with the table's rows and would not notice cues left over, so a cue that
        // no row accounts for shows up only here.
        EXPECT_EQ(cue, cues.size());
    }
}

} // namespace
