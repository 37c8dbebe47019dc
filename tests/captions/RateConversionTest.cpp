// Changing the frame rate of a caption list: every timed caption's frames
// for the same times at the new rate, a caption keeping at least a frame,
// the edits one undoable change, and ffmpeg playing a 25 fps file converted
// to 23.976 at the times it had.
#include "captions/CaptionChange.h"
#include "captions/CaptionFile.h"
#include "captions/CaptionListModel.h"
#include "captions/RateConversion.h"
#include "support/TestVideo.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace captions;
using timing::FrameRate;

namespace {

// The lines with the edits applied.
QList<QByteArray> Applied(QList<QByteArray> lines, const RateConversion& conversion)
{
    for (const LineEdit& edit : conversion.edits)
        lines[edit.row] = edit.line;
    return lines;
}

TEST(ConvertFrameRate, TimedCaptionsKeepTheirTimes)
{
    const struct {
        const char* name;
        FrameRate from, to;
        QList<QByteArray> lines;
        QList<QByteArray> converted;
        int lengthened = 0;
        int outOfRange = 0;
    } cases[] = {
        {"25 to 23.976", 25, {24000, 1001},
         {"{25}{50}a", "{250}{312}{y:i}b|c", "{90000}{90025}an hour"},
         {"{24}{48}a", "{240}{299}{y:i}b|c", "{86314}{86338}an hour"}},
        {"23.976 to 25", {24000, 1001}, 25, {"{24}{48}a", "{86314}{86338}b"}, {"{25}{50}a", "{90000}{90025}b"}},
        {"open, untimed and other lines", 25, {24000, 1001},
         {"{250}{}open", "{}{}untimed", "{Laughs}", "{-5}{10}sign", "{x}{10}", "{10}{y}", "plain"},
         {"{240}{}open", "{}{}untimed", "{Laughs}", "{-5}{10}sign", "{x}{10}", "{10}{y}", "plain"}},
        {"a caption that would last no frame keeps one", 60, 25, {"{0}{1}a", "{12}{13}b", "{12}{15}c"},
         {"{0}{1}a", "{5}{6}b", "{5}{6}c"}, 2},
        {"a zero-length or backwards caption stays so", 25, {24000, 1001}, {"{100}{100}z", "{50}{25}back"},
         {"{96}{96}z", "{48}{24}back"}},
        {"never {1}{1}, a rate header", 50, 25, {"{2}{2}z"}, {"{1}{2}z"}, 1},
        {"a frame beyond 32 bits stays as it was", 25, 50, {"{2147483000}{2147483600}late", "{10}{20}a"},
         {"{2147483000}{2147483600}late", "{20}{40}a"}, 0, 1},
        {"the same rate changes nothing", 25, 25, {"{25}{50}a"}, {"{25}{50}a"}},
        {"an invalid rate changes nothing", 25, {0, 1}, {"{25}{50}a"}, {"{25}{50}a"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const RateConversion conversion = ConvertFrameRate(c.lines, c.from, c.to);
        EXPECT_EQ(Applied(c.lines, conversion), c.converted);
        EXPECT_EQ(conversion.lengthened, c.lengthened);
        EXPECT_EQ(conversion.outOfRange, c.outOfRange);
        // Only lines that change are edits, each once, in order.
        for (size_t i = 0; i < conversion.edits.size(); ++i) {
            EXPECT_NE(conversion.edits[i].line, c.lines[conversion.edits[i].row]);
            if (i > 0)
                EXPECT_GT(conversion.edits[i].row, conversion.edits[i - 1].row);
        }
    }
}

TEST(ConvertFrameRate, TheEditsAreOneUndoableChange)
{
    const QList<QByteArray> lines = {"{25}{50}a", "{}{}b", "{250}{}c", "{1000}{1100}d"};
    CaptionListModel model;
    model.setLines(lines);
    const RateConversion conversion = ConvertFrameRate(model.lines(), 25, {24000, 1001});
    ASSERT_EQ(conversion.edits.size(), 3u);
    CaptionChange change;
    for (const LineEdit& edit : conversion.edits)
        change.Replace(model, edit.row, edit.line);
    EXPECT_EQ(model.lines(), (QList<QByteArray>{"{24}{48}a", "{}{}b", "{240}{}c", "{959}{1055}d"}));
    change.Undo(model);
    EXPECT_EQ(model.lines(), lines);
    change.Redo(model);
    EXPECT_EQ(model.lines(), Applied(lines, conversion));
}

// ffmpeg plays the converted file, at its header's 23.976, at the times it
// played the 25 fps file: within half a frame of 23.976, a millisecond for
// its own rounding of each time, and what three decimals in the header
// drift from 24000/1001.
TEST(ConvertFrameRate, FfmpegPlaysA25FpsFileConvertedTo23976AtTheSameTimes)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QList<QByteArray> lines = {"{0}{50}a", "{37}{112}{y:i}b|c", "{250}{312}d", "{1000}{1049}e",
                                     "{9001}{9050}f", "{14999}{15000}g", "{15000}{15100}h", "{44999}{45123}i"};
    const FrameRate from = 25;
    const FrameRate to(24000, 1001);
    const QString before = dir.filePath("25.sub");
    const QString after = dir.filePath("23976.sub");
    ASSERT_TRUE(WriteSubtitleFile(before, lines, int(lines.size()), from).ok);
    const RateConversion conversion = ConvertFrameRate(lines, from, to);
    EXPECT_EQ(conversion.lengthened, 0);
    const QList<QByteArray> converted = Applied(lines, conversion);
    ASSERT_TRUE(WriteSubtitleFile(after, converted, int(converted.size()), to).ok);

    QString error;
    const auto played = TestVideo::FfmpegCues({"-i", before}, &error);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    const auto replayed = TestVideo::FfmpegCues({"-i", after}, &error);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    ASSERT_EQ(played.size(), size_t(lines.size()));
    ASSERT_EQ(replayed.size(), played.size());
    const double halfFrame = 500.0 * to.den / to.num;
    const double headerDrift = 24000.0 / 1001.0 / 23.976 - 1;
    for (size_t i = 0; i < played.size(); ++i) {
        SCOPED_TRACE(lines[qsizetype(i)].constData());
        EXPECT_LE(std::abs(replayed[i].first - played[i].first), halfFrame + 1 + played[i].first * headerDrift);
        EXPECT_LE(std::abs(replayed[i].second - played[i].second), halfFrame + 1 + played[i].second * headerDrift);
    }
}

} // namespace
