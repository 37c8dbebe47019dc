// The review commands on the fake player and a real document: replays play
// the frames about an edge or the whole caption, the speed keeps to its
// range in quarters, nudges and "here" change one edge as one undo step and
// show it, refusals say why and change nothing; the captions over the
// picture follow the list once per turn of the event loop.
#include "window/OverlayFeed.h"
#include "window/ReviewController.h"

#include "captions/CaptionDocument.h"
#include "captions/CaptionListModel.h"
#include "i18n/OwnTexts.h"
#include "support/EventWait.h"
#include "support/FakePlayer.h"

#include <QTemporaryFile>
#include <gtest/gtest.h>

namespace {

using captions::Edge;

// The members' order matters: review is built from the addresses of player and document, so both
// are declared before it and outlive it. Its last argument captures this, which ties each Rig to
// the place where it was built.
struct Rig {
    // Row is the caption selected at the start; -1 leaves none selected, which the refusal test
    // uses.
    explicit Rig(const QList<QByteArray>& lines, int row = 0)
    {
        document.Show(lines, QStringLiteral("/tmp/review.txt"), false, std::nullopt);
        document.SelectRow(row);
        // The frame numbers expected from the replays rest on this rate: one second is 25 frames.
        player.setFrameRate(25);
        video.open(); // the fake player loads any file that is there
        // EXPECT rather than ASSERT, because a fatal assertion returns from its function and
        // GoogleTest does not allow that in a constructor.
        EXPECT_TRUE(player.SetMediaFile(video.fileName()));
        // Connected before a test can give a command, so refusals holds each reason in the order
        // it was given.
        QObject::connect(&review, &ReviewController::Refused, [this](const QString& why) { refusals << why; });
    }
    QTemporaryFile video;
    FakePlayer player;
    CaptionDocument document;
    qint32 onScreen = 0;
    // The frame is read through the callback when a command asks for it, so a test may set
    // onScreen after the Rig is built.
    ReviewController review{&player, &document, [this] { return onScreen; }};
    QStringList refusals;
};

TEST(ReviewControllerTest, ReplaysPlayTheFramesAboutAnEdgeOrTheWholeCaption)
{
    const struct {
        const char* name;
        QByteArray line;
        double seconds;
        std::function<void(ReviewController&)> command;
        // From and to, in frames; an empty list marks a case that has to be refused.
        QList<QPair<double, double>> ranges;
    } cases[] = {
        {"around the start", "{100}{150}Text", 1, [](ReviewController& r) { r.ReplayAround(Edge::Start); }, {{87, 113}}},
        {"around the end", "{100}{150}Text", 1, [](ReviewController& r) { r.ReplayAround(Edge::End); }, {{137, 163}}},
        {"two seconds", "{100}{150}Text", 2, [](ReviewController& r) { r.ReplayAround(Edge::End); }, {{125, 175}}},
        {"near the first frame", "{5}{50}Text", 1, [](ReviewController& r) { r.ReplayAround(Edge::Start); }, {{0, 18}}},
        {"the whole caption", "{100}{150}Text", 1, [](ReviewController& r) { r.PlayCaption(); }, {{100, 150}}},
        {"an untimed caption", "{}{}Text", 1, [](ReviewController& r) { r.PlayCaption(); }, {}},
        {"an open caption's end", "{100}{}Text", 1, [](ReviewController& r) { r.ReplayAround(Edge::End); }, {}},
    };
    // Half the replay time falls on either side of the edge, with a broken half widened to a whole
    // frame: 1 s is 25 frames, so 12.5 becomes 13 and an edge at 100 plays 87 to 113. Two seconds
    // give 25 each side, 125 to 175 about 150. An edge at 5 would begin at -8 and is held at 0,
    // while its far side stays at 18.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig({c.line});
        rig.review.SetReplaySeconds(c.seconds);
        c.command(rig.review);
        EXPECT_EQ(rig.player.ranges(), c.ranges);
        // Playing and refusing exclude each other: a case without a range gives exactly one
        // reason, the others none.
        EXPECT_EQ(rig.refusals.size(), c.ranges.isEmpty() ? 1 : 0);
    }
}

TEST(ReviewControllerTest, TheSpeedMovesInQuartersBetweenHalfAndDouble)
{
    Rig rig({"{}{}Text"});
    QList<double> speeds;
    // Four steps lead from 1 to 2; the last two presses show that the speed stays there.
    for (int i = 0; i < 6; ++i) {
        rig.review.Faster();
        speeds << rig.player.Speed();
    }
    rig.review.NormalSpeed();
    speeds << rig.player.Speed();
    for (int i = 0; i < 4; ++i) {
        rig.review.Slower();
        speeds << rig.player.Speed();
    }
    // Quarters are exact in binary floating point, so the doubles can be compared for equality.
    EXPECT_EQ(speeds, (QList<double>{1.25, 1.5, 1.75, 2, 2, 2, 1, 0.75, 0.5, 0.5, 0.5}));
}

TEST(ReviewControllerTest, AnEdgeMovesAsOneUndoStepAndThePictureShowsIt)
{
    const struct {
        const char* name;
        std::function<void(ReviewController&)> command;
        QByteArray line;
        // A nudge seeks to the edge's new frame. The "here" commands take the frame already on
        // screen, so no seek is expected from them.
        QList<double> seeks;
    } cases[] = {
        {"start earlier", [](ReviewController& r) { r.Nudge(Edge::Start, -1); }, "{99}{150}Text", {99}},
        {"end later", [](ReviewController& r) { r.Nudge(Edge::End, +1); }, "{100}{151}Text", {151}},
        {"start here", [](ReviewController& r) { r.SetEdgeHere(Edge::Start); }, "{120}{150}Text", {}},
        {"end here", [](ReviewController& r) { r.SetEdgeHere(Edge::End); }, "{100}{120}Text", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig({"{100}{150}Text", "{200}{250}Other"});
        // Frame 120 lies between 100 and 150, so it is valid both as a new start and as a new end.
        rig.onScreen = 120;
        c.command(rig.review);
        EXPECT_EQ(rig.document.Line(0), c.line);
        EXPECT_EQ(rig.document.Line(1), "{200}{250}Other");
        EXPECT_EQ(rig.player.seeks(), c.seeks);
        EXPECT_TRUE(rig.refusals.isEmpty());
        // A single undo has to restore the line and the unmodified state together; an edge change
        // split into two steps would fail here.
        rig.document.Undo();
        EXPECT_EQ(rig.document.Line(0), "{100}{150}Text");
        EXPECT_FALSE(rig.document.IsModified());
    }
}

TEST(ReviewControllerTest, ARefusedEdgeChangesNothingAndSaysWhy)
{
    const struct {
        const char* name;
        QByteArray line;
        std::function<void(ReviewController&)> command;
        i18n::OwnKey why;
    } cases[] = {
        {"start onto its end", "{100}{101}Text", [](ReviewController& r) { r.Nudge(Edge::Start, +1); },
         i18n::OwnKey::CaptionKeepsAFrame},
        {"end onto its start", "{100}{101}Text", [](ReviewController& r) { r.Nudge(Edge::End, -1); },
         i18n::OwnKey::CaptionKeepsAFrame},
        {"start here after the end", "{10}{20}Text", [](ReviewController& r) { r.SetEdgeHere(Edge::Start); },
         i18n::OwnKey::CaptionKeepsAFrame},
        {"no end to move", "{100}{}Text", [](ReviewController& r) { r.Nudge(Edge::End, +1); },
         i18n::OwnKey::NoEdgeToMove},
    };
    // A caption must keep at least one frame: moving either edge of {100}{101} by one would make
    // start and end equal. With 120 on screen, a start set there would pass the end at 20.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig({c.line});
        rig.onScreen = 120;
        c.command(rig.review);
        EXPECT_EQ(rig.document.Line(0), c.line);
        EXPECT_FALSE(rig.document.IsModified());
        EXPECT_TRUE(rig.player.seeks().isEmpty());
        // Comparing the whole list also proves that the reason is given only once.
        EXPECT_EQ(rig.refusals, QStringList{i18n::OwnText(c.why)});
    }
    // Nothing selected: nothing to do, nothing to say.
    Rig none({"{100}{150}Text"}, -1);
    none.review.Nudge(Edge::Start, -1);
    none.review.PlayCaption();
    EXPECT_EQ(none.document.Line(0), "{100}{150}Text");
    EXPECT_TRUE(none.refusals.isEmpty());
}

TEST(OverlayFeedTest, ShownTheCaptionsFollowTheListOncePerTurn)
{
    Rig rig({"{10}{20}One", "{}{}Two"});
    // Declared after rig, so the feed is destroyed before the player and the document's captions
    // it points to.
    OverlayFeed feed(&rig.player, rig.document.Captions());
    rig.document.ReplaceCaption(1, "{30}{40}Two");
    Settle(20);
    EXPECT_FALSE(rig.player.OverlayVisible());
    EXPECT_EQ(rig.player.overlayUpdates(), 0); // hidden: nothing given

    // Showing hands over the current list at once: the checks below run without a Settle between,
    // and already include the change made while hidden.
    feed.SetShown(true);
    EXPECT_TRUE(rig.player.OverlayVisible());
    EXPECT_EQ(rig.player.overlayCaptions(),
              (QList<OverlayCaption>{{10, 20, QStringLiteral("One")}, {30, 40, QStringLiteral("Two")}}));
    // Later checks count from here, so they don't depend on how many updates showing itself took.
    const int given = rig.player.overlayUpdates();
    // Three changes in one command are given once, after it.
    rig.document.ReplaceCaption(0, "{11}{20}One");
    rig.document.ReplaceCaption(1, "{31}{40}Two|two");
    rig.document.RemoveAllTiming();
    // Takes back only the removal of the timing; both replacements stay, as the captions expected
    // below show.
    rig.document.Undo();
    // Still the old count, since the event loop has not run since the changes; an update made
    // directly from a change would show up here.
    EXPECT_EQ(rig.player.overlayUpdates(), given);
    Settle(20);
    EXPECT_EQ(rig.player.overlayUpdates(), given + 1);
    // The "|" in a caption line reaches the overlay as a line break.
    EXPECT_EQ(rig.player.overlayCaptions(),
              (QList<OverlayCaption>{{11, 20, QStringLiteral("One")}, {31, 40, QStringLiteral("Two\ntwo")}}));

    feed.SetShown(false);
    EXPECT_FALSE(rig.player.OverlayVisible());
    rig.document.ReplaceCaption(0, "{12}{20}One");
    Settle(20);
    // Neither hiding nor a change made while hidden adds an update.
    EXPECT_EQ(rig.player.overlayUpdates(), given + 1);
}

} // namespace
