// The captions over the picture made from the list: only captions that last
// a frame, in list order, the text in the list's character set without its
// style codes, "|" breaking the line.
#include "captions/OverlayList.h"

#include "captions/CaptionListModel.h"

#include <gtest/gtest.h>

namespace {

TEST(OverlayListTest, TimedCaptionsInTheirCharacterSetWithTheirLineBreaks)
{
    CaptionListModel list;
    ASSERT_TRUE(list.setEncoding("windows-1253"));
    list.setLines({"{1}{1}25", "{100}{175}\xc3\xe5\xe9\xdc|\xf3\xef\xf5", "{}{}Untimed", "{200}{}Open",
                   "{300}{300}No frame", "{50}{60}{y:i}Before, in list order", "{400}{390}Backwards"});
    const QList<OverlayCaption> expected{
        {100, 175, QStringLiteral(u"Γειά\nσου")},
        {50, 60, QStringLiteral("Before, in list order")},
    };
    EXPECT_EQ(captions::OverlayCaptionsOf(list), expected);
    ASSERT_TRUE(list.setEncoding("windows-1252"));
    EXPECT_EQ(captions::OverlayCaptionsOf(list).first().text, QStringLiteral(u"ÃåéÜ\nóïõ"));
}

} // namespace
