// The captions over the picture, drawn by libmpv's own subtitle renderer into
// the picture the player renders in software: each caption is in the painted
// picture from its start frame up to, not including, its end frame, paused
// and playing, follows every change of the list and the switch, and a list
// of 32,767 captions works as well as one.
#include "player/PlayerTestFixture.h"

#include <QRect>
#include <map>
#include <string>

namespace {

using TestVideo::Format;

// The part of the picture where a caption appears: the middle of the bottom
// fifth, which in the generated videos holds only the background green (the
// frame number's digits stand at the left, the barcode higher up).
QRect CaptionArea(const QImage& image)
{
    return QRect(int(image.width() * 0.3), int(image.height() * 0.78), int(image.width() * 0.4),
                 image.height() - int(image.height() * 0.78));
}

// Pixels of a caption's white letters there.
int CaptionPixels(const QImage& picture)
{
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    const QRect area = CaptionArea(image);
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            count += qRed(pixel) > 200 && qGreen(pixel) > 200 && qBlue(pixel) > 200;
        }
    return count;
}

// Enough white for a few letters, which no captionless picture has.
constexpr int kCaptionShown = 30;

struct OverlayVideo {
    Format format;
    TestVideo::Rate fps;
};

void PrintTo(const OverlayVideo& c, std::ostream* out)
{
    *out << TestVideo::FormatName(c.format) << " at " << c.fps.Name().toStdString() << " fps";
}

class OverlayTest : public PlayerFixture, public ::testing::WithParamInterface<OverlayVideo> {
protected:
    void SetUp() override
    {
        PlayerFixture::SetUp();
        if (HasFatalFailure())
            return;
        QString path;
        OpenVideo(GetParam().format, GetParam().fps, 300, path);
    }

    // Shows `frame` with the captions as last given on it.
    bool Show(int frame)
    {
        player->SetFramePosition(frame);
        return WaitFor([&] { return !player->SeekPending() && !player->OverlayPending(); }) && Shown() == frame;
    }
    bool Given() { return WaitFor([&] { return !player->OverlayPending(); }); }
    QImage Area() const
    {
        const QImage image = player->CurrentImage();
        return image.copy(CaptionArea(image));
    }

    // The caption area of each frame with no caption over it.
    void RecordCaptionless(std::initializer_list<int> frames)
    {
        for (const int frame : frames) {
            ASSERT_TRUE(Show(frame)) << frame;
            ASSERT_EQ(CaptionPixels(player->CurrentImage()), 0) << frame;
            captionless[frame] = Area();
        }
    }
    // Frame `frame` shows a caption over the picture, or the picture without one.
    void ExpectCaption(int frame, bool shown)
    {
        SCOPED_TRACE(testing::Message() << "frame " << frame << (shown ? " with" : " without") << " its caption");
        EXPECT_EQ(Shown(), frame);
        if (shown) {
            // libmpv draws a track it has just loaded at its next redraw of
            // the paused frame, which may come after the reply to the load.
            WaitFor([&] { return CaptionPixels(player->CurrentImage()) > kCaptionShown; }, 5000);
            EXPECT_GT(CaptionPixels(player->CurrentImage()), kCaptionShown);
            EXPECT_EQ(Shown(), frame);
        } else {
            EXPECT_TRUE(Area() == captionless.at(frame));
        }
    }

    std::map<int, QImage> captionless;
};

TEST_P(OverlayTest, ACaptionIsInThePictureFromItsStartFrameUntilItsEndFrame)
{
    const int frames[] = {0, 9, 10, 11, 15, 19, 20, 21, 40};
    RecordCaptionless({0, 9, 10, 11, 15, 19, 20, 21, 40});
    EXPECT_FALSE(player->OverlayVisible());
    player->SetOverlayCaptions({{10, 20, QStringLiteral("XXXX")}});
    // Given but hidden: nothing over the picture.
    ASSERT_TRUE(Show(15));
    ExpectCaption(15, false);

    player->SetOverlayVisible(true);
    EXPECT_TRUE(player->OverlayVisible());
    ASSERT_TRUE(Given());
    for (const int frame : frames) {
        ASSERT_TRUE(Show(frame));
        ExpectCaption(frame, frame >= 10 && frame < 20);
    }
}

TEST_P(OverlayTest, AmongThirtyTwoThousandCaptionsTheOneAtTheFrameIsShown)
{
    RecordCaptionless({9, 20, 120});
    // One near the start, the rest crowded together just after the video's
    // end, one frame each: far more than one track takes at a time.
    QList<OverlayCaption> captions;
    captions.append({10, 20, QStringLiteral("XXXX")});
    for (int i = 0; captions.size() < 32767; ++i)
        captions.append({300 + i, 301 + i, QStringLiteral("unseen %1").arg(i)});
    player->SetOverlayCaptions(captions);
    player->SetOverlayVisible(true);
    ASSERT_TRUE(Given());
    for (const int frame : {9, 10, 19, 20, 120}) {
        ASSERT_TRUE(Show(frame));
        ExpectCaption(frame, frame >= 10 && frame < 20);
    }
}

// Paused on a frame, each change of the list or of the switch reaches the
// picture on screen without a seek.
TEST_P(OverlayTest, ThePictureOnScreenFollowsEveryChangeOfTheListAndTheSwitch)
{
    RecordCaptionless({15, 35});
    ASSERT_TRUE(Show(15));
    player->SetOverlayVisible(true);
    ASSERT_TRUE(Given());
    ExpectCaption(15, false); // nothing given yet

    struct Step {
        const char* what;
        QList<OverlayCaption> captions;
        bool visible;
        bool shown;
    };
    const Step steps[] = {
        {"given", {{10, 20, QStringLiteral("XXXX")}}, true, true},
        {"moved after the frame", {{16, 20, QStringLiteral("XXXX")}}, true, false},
        {"moved over it again", {{12, 16, QStringLiteral("XXXX")}}, true, true},
        {"hidden", {{12, 16, QStringLiteral("XXXX")}}, false, false},
        {"changed while hidden", {{30, 40, QStringLiteral("XXXX")}}, false, false},
        {"shown again", {{30, 40, QStringLiteral("XXXX")}}, true, false},
        {"another at the frame",
         {{30, 40, QStringLiteral("XXXX")}, {14, 15, QStringLiteral("XXXX")}, {15, 16, QStringLiteral("XXXX")}},
         true,
         true},
        {"all gone", {}, true, false},
        {"back", {{15, 16, QStringLiteral("XXXX")}}, true, true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        player->SetOverlayCaptions(step.captions);
        player->SetOverlayVisible(step.visible);
        ASSERT_TRUE(Given());
        Settle(100);
        ExpectCaption(15, step.shown);
    }
    // The change made while hidden is what shows at its own frames.
    player->SetOverlayCaptions({{30, 40, QStringLiteral("XXXX")}});
    ASSERT_TRUE(Show(35));
    ExpectCaption(35, true);
}

// Playing, every frame painted has its caption over it or none, as the list
// says: captions of ten frames with gaps of ten between them.
TEST_P(OverlayTest, PlayingEveryFramePaintedHasTheCaptionsItsFramesSay)
{
    QList<OverlayCaption> captions;
    for (int start = 5; start < 300; start += 20)
        captions.append({start, start + 10, QStringLiteral("XXXX")});
    player->SetOverlayCaptions(captions);
    player->SetOverlayVisible(true);
    ASSERT_TRUE(Show(0));
    struct Painted {
        int frame;
        int pixels;
    };
    std::vector<Painted> painted;
    QObject::connect(player.get(), &MpvPlayer::FramePainted, player.get(), [&](double) {
        painted.push_back({Shown(), CaptionPixels(player->CurrentImage())});
    });
    player->Play();
    ASSERT_TRUE(WaitFor([&] { return player->FramePosition() >= 150; }));
    player->Pause();
    ASSERT_TRUE(WaitFor([&] { return player->PlaybackState() == MediaPlayer::Paused; }));

    ASSERT_GE(painted.size(), 100u);
    for (const Painted& p : painted) {
        const bool inside = p.frame % 20 >= 5 && p.frame % 20 < 15;
        if (inside)
            EXPECT_GT(p.pixels, kCaptionShown) << "frame " << p.frame;
        else
            EXPECT_EQ(p.pixels, 0) << "frame " << p.frame;
    }
}

INSTANTIATE_TEST_SUITE_P(Videos, OverlayTest,
                         ::testing::Values(OverlayVideo{Format::H264Mp4, 25},
                                           OverlayVideo{Format::H264Mp4, {30000, 1001}},
                                           OverlayVideo{Format::Mpeg4Avi, 25}, OverlayVideo{Format::TheoraOgg, 25}),
                         VideoCaseName<OverlayVideo>);

} // namespace
