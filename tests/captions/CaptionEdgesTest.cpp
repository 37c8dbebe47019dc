// Moving one edge of a caption line: by a frame either way, or to a frame;
// the text's bytes stay as they are, a caption keeps at least one frame, and
// a line without the edge (or the rate line) is left alone.
#include "captions/CaptionEdges.h"

#include <gtest/gtest.h>

namespace {

using captions::Edge;

struct Nudge {
    const char* line;
    Edge edge;
    int delta;
    const char* result; // nullptr: refused
};

TEST(CaptionEdgesTest, ANudgeMovesOneEdgeByOneFrameAndNeverPastTheOther)
{
    const Nudge cases[] = {
        {"{100}{175}Text", Edge::Start, -1, "{99}{175}Text"},
        {"{100}{175}Text", Edge::Start, +1, "{101}{175}Text"},
        {"{100}{175}Text", Edge::End, -1, "{100}{174}Text"},
        {"{100}{175}Text", Edge::End, +1, "{100}{176}Text"},
        {"{100}{101}One frame", Edge::Start, +1, nullptr},
        {"{100}{101}One frame", Edge::End, -1, nullptr},
        {"{100}{102}Two", Edge::Start, +1, "{101}{102}Two"},
        {"{0}{10}At zero", Edge::Start, -1, nullptr},
        {"{10}{}Open", Edge::Start, -1, "{9}{}Open"},
        {"{10}{}Open", Edge::End, +1, nullptr},
        {"{}{}Untimed", Edge::Start, +1, nullptr},
        {"{}{20}Half", Edge::End, -1, "{}{19}Half"},
        {"No fields", Edge::Start, 1, nullptr},
        {"{1}{1}25", Edge::End, 1, nullptr},
        {"{2147483647}{}Far", Edge::Start, 1, nullptr},
        {"{5}{9}{y:i}Styled|two \xe1\xe2", Edge::End, 1, "{5}{10}{y:i}Styled|two \xe1\xe2"},
    };
    for (const Nudge& c : cases) {
        SCOPED_TRACE(testing::Message() << c.line << (c.edge == Edge::Start ? " start " : " end ") << c.delta);
        const std::optional<QByteArray> line = captions::NudgedLine(c.line, c.edge, c.delta);
        if (!c.result)
            EXPECT_FALSE(line.has_value()) << line->constData();
        else
            EXPECT_EQ(line.value_or("(refused)"), QByteArray(c.result));
    }
}

struct Here {
    const char* line;
    Edge edge;
    qint32 frame;
    const char* result;
};

TEST(CaptionEdgesTest, TheFrameOnScreenBecomesAnEdgeWhenTheCaptionStillLasts)
{
    const Here cases[] = {
        {"{100}{175}Text", Edge::Start, 150, "{150}{175}Text"},
        {"{100}{175}Text", Edge::End, 150, "{100}{150}Text"},
        {"{100}{175}Text", Edge::Start, 175, nullptr},
        {"{100}{175}Text", Edge::End, 100, nullptr},
        {"{100}{175}Text", Edge::End, 90, nullptr},
        {"{100}{175}Text", Edge::Start, 10, "{10}{175}Text"},
        {"{}{}Untimed", Edge::Start, 40, "{40}{}Untimed"},
        {"{}{}Untimed", Edge::End, 40, "{}{40}Untimed"},
        {"{30}{}Open", Edge::End, 40, "{30}{40}Open"},
        // As a press would stamp it: GetCaption drops the first byte of a line without "}".
        {"No fields", Edge::Start, 40, "{40}{}o fields"},
        {"{100}{175}Text", Edge::Start, -1, nullptr},
        {"{1}{1}25", Edge::Start, 0, nullptr},
    };
    for (const Here& c : cases) {
        SCOPED_TRACE(testing::Message() << c.line << (c.edge == Edge::Start ? " start at " : " end at ") << c.frame);
        const std::optional<QByteArray> line = captions::LineWithEdgeAt(c.line, c.edge, c.frame);
        if (!c.result)
            EXPECT_FALSE(line.has_value()) << line->constData();
        else
            EXPECT_EQ(line.value_or("(refused)"), QByteArray(c.result));
    }
}

} // namespace
