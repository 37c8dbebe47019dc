// The strip's pointer editing on a real caption document: Ctrl+click and
// Shift+click set the selected caption's start and end, refused where the
// caption table refuses; a dragged edge moves frame by frame and stops a
// frame short of the other edge; each change is one undo step; a plain
// click only seeks; nothing changes while a caption is held.
#include "waveform/StripEditing.h"

#include "captions/CaptionDocument.h"
#include "captions/CaptionHistory.h"
#include "captions/CaptionListModel.h"
#include "i18n/OwnTexts.h"
#include "timing/CaptioningSession.h"

#include <QSignalSpy>
#include <QUndoStack>
#include <gtest/gtest.h>

namespace {

using waveform::Band;
using waveform::StripEditing;
using Edge = StripEditing::Edge;

class StripEditingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // 10 s over 1000 px at 25 fps: frame f starts at x = 4 f.
        window.SetWidth(1000);
        window.SetRate(25);
        window.SetSpan(10);
    }
    void Open(const QList<QByteArray>& lines, int selected)
    {
        doc.Show(lines, QStringLiteral("/tmp/captions.txt"), false, std::nullopt);
        doc.SelectRow(selected);
    }
    // A press and release at the middle of frame `frame`'s pixels.
    void Click(qint32 frame, Qt::KeyboardModifiers modifiers)
    {
        const double x = window.XOfFrame(frame) + 2;
        editing.Press(window, Bands(), x, modifiers);
        editing.Release(window, x);
    }
    std::vector<Band> Bands() const { return waveform::BandsOf(doc.Captions()->lines()); }
    QByteArray Line(int row) const { return doc.Captions()->line(row); }
    int Steps() { return doc.History()->Stack()->count(); }

    CaptionDocument doc;
    timing::CaptioningSession session{&doc};
    waveform::TimeWindow window;
    StripEditing editing{&doc, &session};
    QSignalSpy refused{&editing, &StripEditing::Refused};
    QSignalSpy seeks{&editing, &StripEditing::SeekRequested};
};

struct ClickCase {
    const char* name;
    QByteArray line;
    Qt::KeyboardModifiers modifiers;
    qint32 frame;
    QByteArray after;          // the line as it is afterwards
    i18n::OwnKey refusal;      // Count: none
};
void PrintTo(const ClickCase& c, std::ostream* out) { *out << c.name; }

class ClickWithKeys : public StripEditingTest, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(ClickWithKeys, SetsTheSelectedCaptionOrSaysWhyNot)
{
    const ClickCase& c = GetParam();
    Open({"{10}{20}Before", c.line, "{900}{950}After"}, 1);
    Click(c.frame, c.modifiers);
    EXPECT_EQ(Line(1), c.after);
    EXPECT_EQ(Line(0), "{10}{20}Before");
    EXPECT_EQ(Line(2), "{900}{950}After");
    EXPECT_EQ(seeks.count(), 0) << "a click with Ctrl or Shift also moved the picture";
    if (c.refusal == i18n::OwnKey::Count) {
        EXPECT_EQ(refused.count(), 0);
        ASSERT_EQ(Steps(), 1) << "the change is not one undo step";
        doc.Undo();
        EXPECT_EQ(Line(1), c.line);
    } else {
        ASSERT_EQ(refused.count(), 1);
        const QString reason = refused.front().front().toString();
        const QString text = i18n::OwnText(c.refusal);
        EXPECT_TRUE(reason.startsWith(text.left(text.indexOf(QLatin1Char('%'))))) << reason.toStdString();
        EXPECT_EQ(Steps(), 0);
    }
}

constexpr auto kCtrl = Qt::KeyboardModifiers(Qt::ControlModifier);
constexpr auto kShift = Qt::KeyboardModifiers(Qt::ShiftModifier);
constexpr auto kNone = i18n::OwnKey::Count;

INSTANTIATE_TEST_SUITE_P(
    Cases, ClickWithKeys,
    ::testing::Values(
        ClickCase{"CtrlSetsTheStart", "{100}{200}Text", kCtrl, 150, "{150}{200}Text", kNone},
        ClickCase{"CtrlEarlierStart", "{100}{200}Text", kCtrl, 40, "{40}{200}Text", kNone},
        ClickCase{"CtrlOnTheEndIsRefused", "{100}{200}Text", kCtrl, 200, "{100}{200}Text", i18n::OwnKey::EditStartAfterEnd},
        ClickCase{"CtrlAfterTheEndIsRefused", "{100}{200}Text", kCtrl, 230, "{100}{200}Text", i18n::OwnKey::EditStartAfterEnd},
        ClickCase{"CtrlTimesAnUntimedCaption", "{}{}Text", kCtrl, 50, "{50}{}Text", kNone},
        ClickCase{"ShiftSetsTheEnd", "{100}{200}Text", kShift, 250, "{100}{250}Text", kNone},
        ClickCase{"ShiftEndsAnOpenStart", "{100}{}Text", kShift, 101, "{100}{101}Text", kNone},
        ClickCase{"ShiftOnTheStartIsRefused", "{100}{200}Text", kShift, 100, "{100}{200}Text", i18n::OwnKey::EditStartAfterEnd},
        ClickCase{"ShiftWithoutAStartIsRefused", "{}{}Text", kShift, 50, "{}{}Text", i18n::OwnKey::EditEndWithoutStart},
        // Ctrl wins when both are held, as the caption's start is set first.
        ClickCase{"CtrlAndShiftSetTheStart", "{100}{200}Text", kCtrl | kShift, 120, "{120}{200}Text", kNone}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StripEditingTest, APlainClickSeeksToTheFrameUnderThePointerAndChangesNothing)
{
    Open({"{100}{200}Text"}, 0);
    for (const qint32 frame : {0, 150, 201, 249}) {
        seeks.clear();
        Click(frame, Qt::NoModifier);
        ASSERT_EQ(seeks.count(), 1);
        EXPECT_EQ(seeks.front().front().toInt(), frame);
    }
    EXPECT_EQ(Line(0), "{100}{200}Text");
    EXPECT_EQ(Steps(), 0);
}

TEST_F(StripEditingTest, NothingChangesWhileACaptionIsHeld)
{
    Open({"{100}{}Text", "{300}{400}Next"}, 0);
    session.mCaptionOpen = true;
    Click(150, kCtrl);
    Click(150, kShift);
    editing.Press(window, Bands(), window.XOfFrame(400), Qt::NoModifier);
    editing.Move(window, window.XOfFrame(420));
    editing.Release(window, window.XOfFrame(420));
    EXPECT_EQ(Line(0), "{100}{}Text");
    EXPECT_EQ(Line(1), "{300}{400}Next");
    EXPECT_EQ(Steps(), 0);
}

struct DragCase {
    const char* name;
    qint32 grab;    // the edge's frame, where the press lands
    double grabDx;  // pixels off the edge
    double toX;     // where the release is
    QByteArray row0, row1;
};
void PrintTo(const DragCase& c, std::ostream* out) { *out << c.name; }

class DragAnEdge : public StripEditingTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(DragAnEdge, MovesItFrameByFrameInOneUndoStep)
{
    const DragCase& c = GetParam();
    const QList<QByteArray> before{"{100}{200}One", "{200}{240}Two"};
    Open(before, 0);
    editing.Press(window, Bands(), window.XOfFrame(c.grab) + c.grabDx, Qt::NoModifier);
    ASSERT_TRUE(editing.IsDragging());
    // On the way the pointer passes far beyond, and comes back.
    editing.Move(window, 0);
    editing.Move(window, 999);
    editing.Move(window, c.toX);
    ASSERT_TRUE(editing.Dragged().has_value());
    editing.Release(window, c.toX);
    EXPECT_FALSE(editing.IsDragging());
    EXPECT_EQ(Line(0), c.row0);
    EXPECT_EQ(Line(1), c.row1);
    EXPECT_EQ(seeks.count(), 0);
    EXPECT_EQ(refused.count(), 0);
    ASSERT_EQ(Steps(), 1);
    doc.Undo();
    EXPECT_EQ(doc.Captions()->lines(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DragAnEdge,
    ::testing::Values(
        // x 321 is nearest the start of frame 80 (320), 523 that of 131 (524).
        DragCase{"StartEarlier", 100, 2, 321, "{80}{200}One", "{200}{240}Two"},
        DragCase{"StartLater", 100, -3, 523, "{131}{200}One", "{200}{240}Two"},
        DragCase{"StartStopsAFrameBeforeTheEnd", 100, 0, 900, "{199}{200}One", "{200}{240}Two"},
        DragCase{"StartStopsAtZero", 100, 0, -40, "{0}{200}One", "{200}{240}Two"},
        // Where one caption ends and the next starts, the side of the edge
        // tells which, even against the selection (row 0).
        DragCase{"EndLeftOfASharedEdge", 200, -2, 700, "{100}{175}One", "{200}{240}Two"},
        DragCase{"StartRightOfASharedEdge", 200, 2, 900, "{100}{200}One", "{225}{240}Two"},
        DragCase{"EndStopsAFrameAfterTheStart", 240, 1, 0, "{100}{200}One", "{200}{201}Two"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StripEditingTest, APressOffEveryEdgeDragsNothing)
{
    Open({"{100}{200}One"}, 0);
    const double x = window.XOfFrame(150);
    editing.Press(window, Bands(), x, Qt::NoModifier);
    EXPECT_FALSE(editing.IsDragging());
    EXPECT_EQ(StripEditing::EdgeAt(Bands(), window, window.XOfFrame(100) + StripEditing::kEdgePixels + 1, 0).edge,
              Edge::None);
    EXPECT_EQ(StripEditing::EdgeAt(Bands(), window, window.XOfFrame(100) + StripEditing::kEdgePixels, 0),
              (StripEditing::EdgeHit{0, Edge::Start}));
}

TEST_F(StripEditingTest, TheSelectedCaptionsEdgeComesFirst)
{
    Open({"{100}{200}One", "{200}{300}Two"}, 1);
    // Right on the shared edge, the selected caption's start is taken.
    EXPECT_EQ(StripEditing::EdgeAt(Bands(), window, window.XOfFrame(200), 1), (StripEditing::EdgeHit{1, Edge::Start}));
    EXPECT_EQ(StripEditing::EdgeAt(Bands(), window, window.XOfFrame(200), 0), (StripEditing::EdgeHit{0, Edge::End}));
}

TEST(CaptionBands, EveryLineWithAStartIsABand)
{
    const QList<QByteArray> lines{"{}{}Untimed", "{10}{20}Timed", "{30}{}Open", "{}{40}EndOnly", "No fields", "{-5}{3}Sign"};
    const std::vector<Band> bands = waveform::BandsOf(lines);
    const std::vector<Band> expected{{1, 10, 20}, {2, 30, std::nullopt}};
    EXPECT_EQ(bands, expected);
}

} // namespace
