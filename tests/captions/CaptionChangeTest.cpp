// Undoable changes of the caption list: each one, undone, gives back the very
// bytes of before and, redone, those of after; Remove all timing keeps only
// what it strips.
#include "captions/CaptionChange.h"
#include "captions/CaptionListModel.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

using captions::CaptionChange;

const QList<QByteArray> kStart{"{10}{20}Zero", "{30}{}One", "{}{}Two", "{5}{9}{y:i}Three", "{Laughs} Four", ""};

TEST(CaptionChangeTest, UndoGivesBackTheLinesAndRedoTheChangedOnes)
{
    struct Case {
        const char* name;
        std::function<void(CaptionChange&, CaptionListModel&)> make;
        QList<QByteArray> after;
        int row;
    } cases[] = {
        {"replace", [](CaptionChange& c, CaptionListModel& m) { c.Replace(m, 2, "{40}{50}Two"); },
         {"{10}{20}Zero", "{30}{}One", "{40}{50}Two", "{5}{9}{y:i}Three", "{Laughs} Four", ""}, 2},
        {"a press and its release on one line",
         [](CaptionChange& c, CaptionListModel& m) {
             c.Replace(m, 2, "{40}{}Two");
             c.Replace(m, 2, "{41}{}Two"); // pressed again
             c.Replace(m, 2, "{41}{60}Two");
         },
         {"{10}{20}Zero", "{30}{}One", "{41}{60}Two", "{5}{9}{y:i}Three", "{Laughs} Four", ""}, 2},
        {"a release and the next press",
         [](CaptionChange& c, CaptionListModel& m) {
             c.Replace(m, 1, "{30}{35}One");
             c.Replace(m, 2, "{36}{}Two");
         },
         {"{10}{20}Zero", "{30}{35}One", "{36}{}Two", "{5}{9}{y:i}Three", "{Laughs} Four", ""}, 1},
        {"insert", [](CaptionChange& c, CaptionListModel& m) { c.Insert(m, 1, "{}{}New"); },
         {"{10}{20}Zero", "{}{}New", "{30}{}One", "{}{}Two", "{5}{9}{y:i}Three", "{Laughs} Four", ""}, 1},
        {"insert past the end", [](CaptionChange& c, CaptionListModel& m) { c.Insert(m, 99, "{}{}Last"); },
         {"{10}{20}Zero", "{30}{}One", "{}{}Two", "{5}{9}{y:i}Three", "{Laughs} Four", "", "{}{}Last"}, 6},
        {"remove", [](CaptionChange& c, CaptionListModel& m) { c.Remove(m, 3); },
         {"{10}{20}Zero", "{30}{}One", "{}{}Two", "{Laughs} Four", ""}, 3},
        {"remove all timing", [](CaptionChange& c, CaptionListModel& m) { c.ResetAllTiming(m); },
         {"{}{}Zero", "{}{}One", "{}{}Two", "{}{}Three", "{}{} Four", "{}{}"}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CaptionListModel model;
        model.setLines(kStart);
        CaptionChange change;
        c.make(change, model);
        ASSERT_EQ(model.lines(), c.after);
        EXPECT_FALSE(change.IsEmpty());
        EXPECT_EQ(change.Row(), c.row);
        for (int round = 0; round < 2; ++round) {
            change.Undo(model);
            EXPECT_EQ(model.lines(), kStart);
            change.Redo(model);
            EXPECT_EQ(model.lines(), c.after);
        }
    }
}

TEST(CaptionChangeTest, TheLastLineRemovedAndItsPlaceholderUndoAsOne)
{
    CaptionListModel model;
    model.setLines({"{1}{2}Only"});
    CaptionChange change;
    change.Remove(model, 0);
    change.Insert(model, 0, "{}{}");
    ASSERT_EQ(model.lines(), QList<QByteArray>{"{}{}"});
    change.Undo(model);
    EXPECT_EQ(model.lines(), QList<QByteArray>{"{1}{2}Only"});
    change.Redo(model);
    EXPECT_EQ(model.lines(), QList<QByteArray>{"{}{}"});
}

// A stamp that ends where it began (a press and release while paused on an
// untimed caption), and Remove all timing on a list without timing, change nothing.
TEST(CaptionChangeTest, ChangesThatEndAsTheyBeganAreEmpty)
{
    CaptionListModel model;
    model.setLines({"{}{}One", "{}{}Two"});
    CaptionChange stamp;
    stamp.Replace(model, 0, "{100}{}One");
    stamp.Replace(model, 0, "{}{}One");
    EXPECT_TRUE(stamp.IsEmpty());

    CaptionChange reset;
    reset.ResetAllTiming(model);
    EXPECT_TRUE(reset.IsEmpty());
    EXPECT_EQ(model.lines(), (QList<QByteArray>{"{}{}One", "{}{}Two"}));
    EXPECT_TRUE(CaptionChange().IsEmpty());
    EXPECT_EQ(CaptionChange().Row(), -1);
}

// Undoing Remove all timing puts back each line's own timing part; a list of
// another length (changed since) is left alone rather than mixed up.
TEST(CaptionChangeTest, RestoringTimingNeedsOnePartForEachLine)
{
    CaptionListModel model;
    model.setLines({"{1}{2}a", "{3}{4}b"});
    QList<QByteArray> stripped;
    model.resetAllTiming(&stripped);
    EXPECT_EQ(stripped, (QList<QByteArray>{"{1}{2}", "{3}{4}"}));
    model.restoreTiming({"{1}{2}"});
    EXPECT_EQ(model.lines(), (QList<QByteArray>{"{}{}a", "{}{}b"}));
    model.restoreTiming(stripped);
    EXPECT_EQ(model.lines(), (QList<QByteArray>{"{1}{2}a", "{3}{4}b"}));
}

} // namespace
