// Timing captions in the real window on videos whose rate the menu does not
// have: the video's rate is chosen, the limits count its frames, the saved
// file's header names it, and ffmpeg reads from that file the cue times that
// the SubRip export of the same captions holds.
#include "support/RealWindow.h"

#include "captions/CaptionListModel.h"
#include "support/ScriptedPrompter.h"
#include "support/TestVideo.h"
#include "timing/FrameRate.h"
#include "player/MpvPlayer.h"
#include "player/VideoSurface.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>

#include <cstdlib>

namespace {

struct RateCase {
    const char* name;
    TestVideo::Rate rate;
    const char* item;   // the fifth item's text
    const char* header; // the saved file's first line
    int minFrames, maxFrames; // of 800 and 3000 ms
};

void PrintTo(const RateCase& c, std::ostream* out)
{
    *out << c.name << " fps";
}

class RealWindowVideoRateTest : public RealWindowTest, public ::testing::WithParamInterface<RateCase> {
protected:
    void SetUp() override
    {
        RealWindowTest::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        QString error;
        videoPath = TestVideo::Video(TestVideo::Format::H264Mp4, GetParam().rate, 1500, &error);
        ASSERT_FALSE(videoPath.isEmpty()) << error.toStdString();
    }
};

TEST_P(RealWindowVideoRateTest, CaptionsTimedAtTheVideosRateSaveItAndFfmpegAgreesWithTheExport)
{
    const RateCase& c = GetParam();
    const timing::FrameRate exact(c.rate.num, c.rate.den);
    ASSERT_NO_FATAL_FAILURE(OpenBothFiles());
    ASSERT_TRUE(form->Controls().mnuVideoFps->isVisible());
    EXPECT_TRUE(form->Controls().mnuVideoFps->isChecked());
    EXPECT_EQ(form->Controls().mnuVideoFps->text(), QLatin1String(c.item));
    EXPECT_EQ(form->Session().mFps, exact);
    ASSERT_EQ(form->Session().mMinFrames, c.minFrames);
    ASSERT_EQ(form->Session().mMaxFrames, c.maxFrames);
    EXPECT_TRUE(form->Controls().lblVideoFile->text().endsWith(QStringLiteral(" (%1 FPS)").arg(timing::RateText(exact))))
        << form->Controls().lblVideoFile->text().toStdString();
    ASSERT_TRUE(form->Controls().chkTiming->isChecked());
    form->Controls().chkImmediate->setChecked(false); // starts must be the frames pressed at
    ASSERT_GE(player->surface()->width(), 160);

    player->Play();
    ASSERT_TRUE(WaitFor([&] { return player->PlaybackState() == MediaPlayer::Playing && form->Session().mCurrentFrame >= 10; }));

    // Holds between the limits, so that each end is the frame let go at.
    const std::pair<Input, int> holds[] = {
        {Input::Mouse, c.minFrames + 8}, {Input::Key, c.minFrames + 20}, {Input::Mouse, c.minFrames + 14}};
    std::vector<std::pair<int, int>> timed;
    for (int row = 0; row < int(std::size(holds)); ++row) {
        const auto [input, frames] = holds[row];
        SCOPED_TRACE(testing::Message() << "caption " << row);
        ASSERT_EQ(form->ListIndex(), row);
        if (input == Input::Key) {
            form->Controls().cmdApply->setFocus(Qt::OtherFocusReason);
            ASSERT_TRUE(WaitFor([&] { return form->Controls().cmdApply->hasFocus(); }));
        }
        const size_t first = stamps.size();
        ASSERT_NO_FATAL_FAILURE(Press(input));
        ASSERT_TRUE(WaitFor([&] { return Find(first, row, false) != nullptr; })) << "the press stamped nothing";
        const Stamp opened = *Find(first, row, false);
        const int start = *Parse(opened.line)->start;
        EXPECT_EQ(start, opened.shown) << "the start is not the frame on screen";
        ASSERT_TRUE(WaitFor([&] { return form->Session().mCurrentFrame >= start + frames; }));
        ASSERT_NO_FATAL_FAILURE(Release(input));
        ASSERT_TRUE(WaitFor([&] { return Find(first, row, true) != nullptr; })) << "the caption never ended";
        const Stamp closed = *Find(first, row, true);
        const Timing t = *Parse(closed.line);
        EXPECT_EQ(*t.start, start);
        EXPECT_EQ(*t.end, closed.shown) << "the end is not the frame on screen";
        EXPECT_GT(*t.end - start, c.minFrames);
        EXPECT_LE(*t.end - start, c.maxFrames + 1);
        timed.emplace_back(start, *t.end);
    }
    player->Pause();

    ScriptedPrompter prompter;
    const QString subPath = dir.filePath(QStringLiteral("timed.sub"));
    prompter.AnswerText(subPath);
    prompter.AnswerButton(QMessageBox::No); // only the timed captions
    form->SaveSubtitleFile();
    QFile saved(subPath);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    QByteArray expected = QByteArray(c.header) + "\r\n";
    for (size_t i = 0; i < timed.size(); ++i)
        expected += "{" + QByteArray::number(timed[i].first) + "}{" + QByteArray::number(timed[i].second) + "}"
                    + kCaptions[i] + "\r\n";
    EXPECT_EQ(saved.readAll(), expected);

    const QString srtPath = dir.filePath(QStringLiteral("timed"));
    prompter.AnswerText(srtPath);
    form->Controls().mnuExportSrt->trigger();
    EXPECT_EQ(prompter.Count(QStringLiteral("message")), 1) << "the export asked or reported something";
    // The count left out, then what the export wrote.
    EXPECT_TRUE(form->Controls().lblTextFile->text().contains(
        QStringLiteral(": %1; ").arg(kCaptions.size() - timed.size())))
        << form->Controls().lblTextFile->text().toStdString();

    QString error;
    const auto fromSub = TestVideo::FfmpegCues({QStringLiteral("-i"), subPath}, &error);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    const auto fromSrt = TestVideo::FfmpegCues({QStringLiteral("-i"), srtPath + QStringLiteral(".srt")}, &error);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    ASSERT_EQ(fromSub.size(), timed.size());
    ASSERT_EQ(fromSrt.size(), timed.size());
    for (size_t i = 0; i < timed.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "cue " << i + 1 << ": frames " << timed[i].first << " to " << timed[i].second);
        // The export: each frame's time at the video's exact rate.
        EXPECT_EQ(fromSrt[i].first, timing::FrameToMilliseconds(timed[i].first, exact));
        EXPECT_EQ(fromSrt[i].second, timing::FrameToMilliseconds(timed[i].second, exact));
        // ffmpeg on the saved file, at the rate its header names.
        EXPECT_EQ(fromSub[i].first, fromSrt[i].first);
        // ffmpeg ends a MicroDVD cue at its rounded start plus its rounded length.
        EXPECT_LE(std::abs(fromSub[i].second - fromSrt[i].second), 1);
        std::cerr << "cue " << i + 1 << ": frames " << timed[i].first << "-" << timed[i].second << ", export "
                  << fromSrt[i].first << "-" << fromSrt[i].second << " ms, ffmpeg from .sub " << fromSub[i].first
                  << "-" << fromSub[i].second << " ms\n";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rates, RealWindowVideoRateTest,
    ::testing::Values(RateCase{"23.976", {24000, 1001}, "23.976 FPS (video)", "{1}{1}23.976", 19, 71},
                      RateCase{"59.94", {60000, 1001}, "59.940 FPS (video)", "{1}{1}59.940", 47, 179}),
    [](const ::testing::TestParamInfo<RateCase>& info) {
        return QString::fromLatin1(info.param.name).replace(QLatin1Char('.'), QLatin1Char('_')).toStdString() + "fps";
    });

} // namespace
