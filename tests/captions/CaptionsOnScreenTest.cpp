// The caption on screen at a frame: the first in list order whose frames
// cover it, from its start frame up to, not including, its end frame; open,
// untimed and backwards captions never show; the answer follows every change
// of the list, also among 32,767 captions.
#include "captions/CaptionsOnScreen.h"

#include "captions/CaptionListModel.h"

#include <gtest/gtest.h>

namespace {

using captions::CaptionsOnScreen;

// One list of raw caption lines and the frames to ask about. Lines are given unparsed, so a row
// number counts malformed lines too.
struct Case {
    const char* name;
    QList<QByteArray> lines;
    QList<std::pair<qint32, int>> frameRows; // frame, row on screen (-1: none)
};

TEST(CaptionsOnScreenTest, TheFirstCaptionCoveringTheFrameInListOrder)
{
    // Probes sit on both sides of each edge: for {100}{175}, frame 174 still gives row 0 and 175
    // gives -1. In the overlapping case the answer goes from row 1 at frame 49 to row 0 at 50 and
    // back to row 1 at 60, so neither the latest start nor the last answer given can decide it.
    const Case cases[] = {
        {"one caption, its edges",
         {"{100}{175}One"},
         {{99, -1}, {100, 0}, {101, 0}, {174, 0}, {175, -1}, {1000, -1}, {-5, -1}}},
        {"a gap between two",
         {"{10}{20}One", "{30}{40}Two"},
         {{9, -1}, {10, 0}, {19, 0}, {20, -1}, {29, -1}, {30, 1}, {39, 1}, {40, -1}}},
        {"one ending where the next starts", {"{10}{20}One", "{20}{30}Two"}, {{19, 0}, {20, 1}, {29, 1}, {30, -1}}},
        {"overlapping: the earlier row wins, wherever it starts",
         {"{50}{60}Later start", "{10}{100}Long"},
         {{10, 1}, {49, 1}, {50, 0}, {59, 0}, {60, 1}, {99, 1}, {100, -1}}},
        {"a long early caption behind short ones",
         {"{20}{25}A", "{30}{35}B", "{0}{1000}Long"},
         {{5, 2}, {20, 0}, {26, 2}, {30, 1}, {36, 2}, {999, 2}, {1000, -1}}},
        {"out of list order by start", {"{30}{40}Two", "{10}{20}One"}, {{15, 1}, {35, 0}, {25, -1}}},
        {"untimed, open, half-timed, zero-length and backwards lines never show",
         {"{}{}Untimed", "{10}{}Open", "{}{20}Half", "{15}{15}None", "{18}{12}Backwards", "No fields", "{1}{1}25"},
         {{0, -1}, {1, -1}, {10, -1}, {12, -1}, {15, -1}, {19, -1}}},
        {"an empty list", {}, {{0, -1}, {100, -1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CaptionListModel list;
        // The lines are set before the CaptionsOnScreen exists, so this test covers reading a list
        // that is already filled; later changes are the next test's subject.
        list.setLines(c.lines);
        CaptionsOnScreen onScreen(&list);
        for (const auto& [frame, row] : c.frameRows)
            EXPECT_EQ(onScreen.RowAt(frame), row) << "frame " << frame;
    }
}

TEST(CaptionsOnScreenTest, EveryChangeOfTheListIsSeenAndTold)
{
    CaptionListModel list;
    list.setLines({"{10}{20}One", "{30}{40}Two"});
    CaptionsOnScreen onScreen(&list);
    int told = 0;
    QObject::connect(&onScreen, &CaptionsOnScreen::Changed, [&] { ++told; });
    // Asking once before the first change means that an answer kept from this state would show up
    // as stale in the steps below.
    ASSERT_EQ(onScreen.RowAt(15), 0);

    // The steps run in order on one list, each starting from what the last one left. Inserting
    // {0}{100} moves "Two" to row 2, and removing it brings "Two" back to row 1, which is why
    // frame 35 then expects 1.
    const struct Step {
        const char* what;
        std::function<void()> change;
        qint32 frame;
        int row;
    } steps[] = {
        {"retimed", [&] { list.replaceLine(0, "{16}{20}One"); }, 15, -1},
        {"inserted before", [&] { list.insertLine(0, "{0}{100}Zero"); }, 15, 0},
        {"removed", [&] { list.removeLine(0); }, 35, 1},
        {"timing removed", [&] { list.resetAllTiming(); }, 35, -1},
        {"new lines", [&] { list.setLines({"{30}{40}New"}); }, 35, 0},
        {"emptied", [&] { list.clear(); }, 35, -1},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        const int before = told;
        step.change();
        // At least one signal is required, not exactly one, so an edit may announce itself more
        // than once.
        EXPECT_GT(told, before);
        EXPECT_EQ(onScreen.RowAt(step.frame), step.row);
    }
}

TEST(CaptionsOnScreenTest, AmongThirtyTwoThousandCaptionsEachShowsAtItsFrames)
{
    QList<QByteArray> lines;
    // Caption i covers frames i*10 to i*10+7, leaving a gap of two frames before the next.
    for (int i = 0; i < 32767; ++i)
        lines.append(QByteArray("{") + QByteArray::number(i * 10) + "}{" + QByteArray::number(i * 10 + 8) + "}Line");
    CaptionListModel list;
    list.setLines(lines);
    CaptionsOnScreen onScreen(&list);
    for (const int i : {0, 1, 5000, 16383, 32766}) {
        EXPECT_EQ(onScreen.RowAt(i * 10), i);
        EXPECT_EQ(onScreen.RowAt(i * 10 + 7), i);
        EXPECT_EQ(onScreen.RowAt(i * 10 + 8), -1);
    }
    // The last row now covers all the frames probed, yet loses to earlier ones: 50001 lies in row
    // 5000's {50000}{50008}, while 50009 falls in the gap after it and so gives 32766.
    list.replaceLine(32766, "{0}{400000}Over all");
    EXPECT_EQ(onScreen.RowAt(50001), 5000);
    EXPECT_EQ(onScreen.RowAt(50009), 32766);
}

} // namespace
