// The caption list model: editing keeps rows and the signals a view relies on
// in step, Remove all timing keeps only the caption texts, and the working
// encoding decides how bytes are shown and which typed text is accepted.
#include "captions/CaptionListModel.h"

#include <gtest/gtest.h>

namespace {

QList<QByteArray> Lines(std::initializer_list<const char*> texts)
{
    // Each append converts its literal up to the terminating NUL, so a caption with a zero byte
    // inside cannot be written this way.
    QList<QByteArray> out;
    for (const char* t : texts)
        out.append(t);
    return out;
}

// The rows that each of a model's row signals reported, in order.
struct RowSignals {
    explicit RowSignals(QAbstractItemModel* model)
    {
        QObject::connect(model, &QAbstractItemModel::rowsInserted, model,
                         [this](const QModelIndex&, int first, int last) { inserted.append({first, last}); });
        QObject::connect(model, &QAbstractItemModel::rowsRemoved, model,
                         [this](const QModelIndex&, int first, int last) { removed.append({first, last}); });
        QObject::connect(model, &QAbstractItemModel::dataChanged, model,
                         [this](const QModelIndex& a, const QModelIndex& b) { changed.append({a.row(), b.row()}); });
        QObject::connect(model, &QAbstractItemModel::modelReset, model, [this] { ++resets; });
    }
    QList<std::pair<int, int>> inserted, removed, changed;
    int resets = 0;
};

// GoogleTest builds a new fixture for each test, so every test starts from a model with no lines
// and the default encoding.
class CaptionListModelTest : public ::testing::Test {
protected:
    CaptionListModel model;
};

TEST_F(CaptionListModelTest, InsertClampsTheIndexAndReportsTheRow)
{
    model.setLines(Lines({"{}{}b"}));
    RowSignals spy(&model);

    // An index below zero becomes 0 and one past the end becomes the count. From "b" alone, -3
    // puts "a" at row 0, 99 puts "d" at row 2, and 2 then puts "c" in front of "d", which moves to
    // row 3. The signals must carry the clamped rows, hence {2, 2} twice.
    model.insertLine(-3, "{}{}a");
    model.insertLine(99, "{}{}d");
    model.insertLine(2, "{}{}c");

    EXPECT_EQ(model.lines(), Lines({"{}{}a", "{}{}b", "{}{}c", "{}{}d"}));
    const QList<std::pair<int, int>> rows = {{0, 0}, {2, 2}, {2, 2}};
    EXPECT_EQ(spy.inserted, rows);
    EXPECT_EQ(model.rowCount(), 4);
}

TEST_F(CaptionListModelTest, RemoveIgnoresIndicesOutsideTheList)
{
    model.setLines(Lines({"{}{}a", "{}{}b", "{}{}c"}));
    RowSignals spy(&model);

    // With three lines the valid indices are 0 to 2, so -1 and 3 are the nearest values on either
    // side that must do nothing.
    model.removeLine(-1);
    model.removeLine(3);
    EXPECT_TRUE(spy.removed.isEmpty());
    EXPECT_EQ(model.count(), 3);

    model.removeLine(1);
    EXPECT_EQ(model.lines(), Lines({"{}{}a", "{}{}c"}));
    const QList<std::pair<int, int>> rows = {{1, 1}};
    EXPECT_EQ(spy.removed, rows);
}

TEST_F(CaptionListModelTest, ReplaceChangesOneRowInPlace)
{
    model.setLines(Lines({"{}{}a", "{}{}b"}));
    RowSignals spy(&model);

    // Of the three targets only row 1 exists; an index equal to the count must not append a line.
    model.replaceLine(1, "{10}{}b");
    model.replaceLine(2, "{10}{}z");
    model.replaceLine(-1, "{10}{}z");

    EXPECT_EQ(model.lines(), Lines({"{}{}a", "{10}{}b"}));
    const QList<std::pair<int, int>> rows = {{1, 1}};
    EXPECT_EQ(spy.changed, rows);
    // A replacement sent as a removal and an insertion would make a view lose its selection on
    // that row.
    EXPECT_TRUE(spy.inserted.isEmpty() && spy.removed.isEmpty());
    EXPECT_EQ(model.data(model.index(1), Qt::DisplayRole).toString(), QStringLiteral("{10}{}b"));
}

TEST_F(CaptionListModelTest, LineOutOfRangeIsEmpty)
{
    model.setLines(Lines({"{}{}a"}));
    EXPECT_EQ(model.line(0), "{}{}a");
    EXPECT_TRUE(model.line(1).isEmpty());
    EXPECT_TRUE(model.line(-1).isEmpty());
    EXPECT_FALSE(model.data(model.index(0), Qt::ToolTipRole).isValid());
}

TEST_F(CaptionListModelTest, SetLinesAndClearResetTheModelOnce)
{
    RowSignals spy(&model);
    model.setLines(Lines({"{}{}a", "{}{}b"}));
    EXPECT_EQ(spy.resets, 1);
    EXPECT_EQ(model.count(), 2);
    model.clear();
    EXPECT_EQ(spy.resets, 2);
    EXPECT_EQ(model.count(), 0);
}

TEST_F(CaptionListModelTest, ResetAllTimingKeepsOnlyTheCaptionTexts)
{
    // The text kept is what follows the last "}", so "{100}{200}{y:i}Styled" loses its style tag
    // as well and "{5}{9}a}b" keeps only "b". An empty line still comes out with its two empty
    // fields.
    model.setLines(Lines({
        "{1200}{1275}Hello",
        "{1300}{}Open",
        "{}{}Plain",
        "{100}{200}{y:i}Styled",
        "{Music",
        "{}{}",
        "{5}{9}a}b",
        "NoBrace",   // the split rule drops the first byte of a line without "}"
        "",
    }));
    RowSignals spy(&model);

    model.resetAllTiming();

    EXPECT_EQ(model.lines(), Lines({
        "{}{}Hello", "{}{}Open", "{}{}Plain", "{}{}Styled", "{}{}Music", "{}{}", "{}{}b",
        "{}{}oBrace", "{}{}",
    }));
    // The nine changed lines are reported as one range, not as nine signals.
    const QList<std::pair<int, int>> rows = {{0, 8}};
    EXPECT_EQ(spy.changed, rows);
}

TEST_F(CaptionListModelTest, ResetAllTimingOnAnEmptyListSignalsNothing)
{
    RowSignals spy(&model);
    // For an empty list the range would run from row 0 to row -1, which is no valid pair of rows
    // for a view.
    model.resetAllTiming();
    EXPECT_TRUE(spy.changed.isEmpty());
    EXPECT_EQ(model.count(), 0);
}

TEST_F(CaptionListModelTest, HoldsMoreLinesThanSixteenBitIndices)
{
    QList<QByteArray> many;
    // A signed 16-bit index ends at 32767, so row 32768 below is the first that would wrap, and
    // 39999 checks the far end. Each line has its own frame numbers, so a line read from the wrong
    // row shows.
    for (int i = 0; i < 40000; ++i)
        many.append("{" + QByteArray::number(i) + "}{" + QByteArray::number(i + 1) + "}x");
    model.setLines(many);
    ASSERT_EQ(model.rowCount(), 40000);
    EXPECT_EQ(model.line(39999), "{39999}{40000}x");
    model.resetAllTiming();
    EXPECT_EQ(model.line(32768), "{}{}x");
    model.removeLine(39999);
    EXPECT_EQ(model.count(), 39999);
}

TEST_F(CaptionListModelTest, DecodesEveryHighByteInWindows1252)
{
    // The table below holds only for this encoding. Nothing has set it, so this also pins the
    // default.
    ASSERT_EQ(model.encoding(), "windows-1252");
    // The five bytes that code page leaves unassigned decode to the C1 controls.
    const char16_t expected[128] = {
        0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
        0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
        0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
        0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
    };
    QByteArray bytes;
    for (int b = 0x80; b <= 0xFF; ++b)
        bytes.append(char(b));
    const QString text = model.decode(bytes);
    // The loop reads up to index 127, so a shorter text has to stop the test here.
    ASSERT_EQ(text.size(), 128);
    for (int k = 0; k < 128; ++k) {
        // Only the first 32 entries of the array are filled in and the rest are zero, so from k =
        // 32 on the value is computed: k = 0x69 gives 0x80 + 0x69 = 0xE9, "é".
        const char16_t want = k < 32 ? expected[k] : char16_t(0x80 + k); // 0xA0-0xFF equal Latin-1
        EXPECT_EQ(text.at(k).unicode(), want) << "byte 0x" << std::hex << (0x80 + k);
    }
    model.setLines({"{}{}caf\xE9 \x80"});
    EXPECT_EQ(model.data(model.index(0), Qt::DisplayRole).toString(), QString::fromUtf8("{}{}café €"));
}

TEST_F(CaptionListModelTest, EncodeRefusesWhatTheEncodingCannotHold)
{
    struct Case {
        const char* utf8;
        std::optional<QByteArray> expected;
    };
    // std::nullopt means refused, while the empty text is accepted and gives empty bytes. "a?b中"
    // holds a real question mark beside a character that does not fit, and must still be refused.
    const Case cases[] = {
        {"Hello", QByteArray("Hello")},
        {"café €", QByteArray("caf\xE9 \x80")},
        {"", QByteArray()},
        {"Ω", std::nullopt},
        {"中", std::nullopt},
        {"a?b中", std::nullopt},
        {"Ā", std::nullopt}, // must not become a plain "A"
    };
    for (const auto& c : cases)
        EXPECT_EQ(model.encode(QString::fromUtf8(c.utf8)), c.expected) << c.utf8;
}

TEST_F(CaptionListModelTest, SwitchingEncodingChangesDisplayNotBytes)
{
    // These bytes read as "áâã" in windows-1252 and as "αβγ" in windows-1253, so one line shows
    // which encoding is in use.
    const QByteArray greek = "{}{}\xE1\xE2\xE3";
    model.setLines({greek});
    RowSignals spy(&model);

    ASSERT_TRUE(model.setEncoding("windows-1253"));
    EXPECT_EQ(model.encoding(), "windows-1253");
    EXPECT_EQ(spy.changed.size(), 1); // the view must repaint the rows
    EXPECT_EQ(model.data(model.index(0), Qt::DisplayRole).toString(), QString::fromUtf8("{}{}αβγ"));
    EXPECT_EQ(model.line(0), greek);
    EXPECT_EQ(model.encode(QString::fromUtf8("αβγ")), QByteArray("\xE1\xE2\xE3"));
    EXPECT_EQ(model.encode(QString::fromUtf8("é")), std::nullopt);

    // An unknown or empty name is refused, and the encoding chosen before stays in force for
    // decoding as well as in name.
    EXPECT_FALSE(model.setEncoding("no-such-codepage"));
    EXPECT_FALSE(model.setEncoding(""));
    EXPECT_EQ(model.encoding(), "windows-1253");
    EXPECT_EQ(model.decode("\xE1"), QString::fromUtf8("α"));
}

TEST_F(CaptionListModelTest, DoubleByteDecodingDoesNotLeakBetweenLines)
{
    ASSERT_TRUE(model.setEncoding("Shift_JIS"));
    // A line that ends on a lead byte must neither vanish from view nor join
    // the first byte of the next line decoded.
    const QString cut = model.decode("A\x82");
    // The lone lead byte must show as one character; which one is left open.
    EXPECT_EQ(cut.size(), 2);
    EXPECT_EQ(cut.at(0), u'A');
    const QString next = model.decode("\xA0");
    EXPECT_NE(next, QString::fromUtf8("あ")); // what 0x82 0xA0 would be together
    // Decoding the same byte twice must give the same text, which fails if a call leaves state
    // behind for the next.
    EXPECT_EQ(next, model.decode("\xA0"));
    EXPECT_EQ(model.decode("\x82\xA0"), QString::fromUtf8("あ"));
    EXPECT_EQ(model.encode(QString::fromUtf8("あ")), QByteArray("\x82\xA0"));
}

} // namespace
