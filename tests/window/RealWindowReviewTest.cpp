// Reviewing what was timed in the real window, with real keys and clicks on
// the barcode video: Preview only stamps nothing; playing shows each caption
// in the preview from its start frame up to its end frame while the list
// follows; frame steps land on the frame the barcode names; nudges and "Set
// start here" change one frame and undo; stamps stay exact at 0.5x and 2x;
// the captions over the picture are in the painted picture at their frames.
#include "support/RealWindow.h"

#include "app/Settings.h"
#include "captions/CaptionDocument.h"
#include "captions/CaptionLine.h"
#include "captions/CaptionListModel.h"
#include "i18n/OwnTexts.h"
#include "i18n/StringTable.h"
#include "player/MpvPlayer.h"
#include "support/ScriptedPrompter.h"
#include "support/TestVideo.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>

#include <map>

namespace {

class RealWindowReviewTest : public RealWindowTest {
protected:
    void Key(const QString& keys) { XDoTool({QStringLiteral("key"), keys}); }
    void Click(const QWidget* widget)
    {
        ASSERT_NO_FATAL_FAILURE(PointAt(widget));
        XDoTool({QStringLiteral("click"), QStringLiteral("1")});
    }
    // A radio button takes a click on its circle or its text, not beside them.
    void Choose(const QRadioButton* option)
    {
        const QPoint circle = option->mapToGlobal(QPoint(8, option->height() / 2));
        XDoTool({QStringLiteral("mousemove"), QString::number(circle.x()), QString::number(circle.y())});
        XDoTool({QStringLiteral("click"), QStringLiteral("1")});
    }
    // Opens the video and a text file of `lines`.
    void OpenTimed(const QList<QByteArray>& lines)
    {
        const QString path = dir.filePath(QStringLiteral("timed.sub"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        for (const QByteArray& line : lines)
            file.write(line + "\r\n");
        file.close();
        ScriptedPrompter prompter;
        ASSERT_TRUE(form->OpenTextFilePath(path));
        ASSERT_TRUE(form->OpenVideoFilePath(videoPath));
        ASSERT_EQ(prompter.Count(QStringLiteral("message")), 0);
        ASSERT_EQ(form->Captions()->lines(), lines);
    }
    // Paused on `frame`, its picture painted.
    bool ShowFrame(int frame)
    {
        player->SetFramePosition(frame);
        return WaitFor([&] { return !player->SeekPending() && !player->OverlayPending(); }, kTimeoutMs)
               && Painted() == frame;
    }
    int Painted() const { return TestVideo::FrameNumberIn(player->CurrentImage()); }
    // The keyboard on the window's Apply, as a subtitler leaves it.
    void FocusApply()
    {
        form->Controls().cmdApply->setFocus(Qt::OtherFocusReason);
        XDoTool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), QString::number(form->winId())});
    }
};

// Every key and click that stamps in Press and hold or Manual mode, in
// Preview only while the video plays: the list stays as it was.
TEST_F(RealWindowReviewTest, PreviewOnlyStampsNothingUnderAnyStampingKeyOrClick)
{
    ASSERT_NO_FATAL_FAILURE(OpenBothFiles());
    const QList<QByteArray> before = form->Captions()->lines();
    const size_t stampsBefore = stamps.size();
    EXPECT_TRUE(form->Controls().optPreview->isEnabled());
    ASSERT_NO_FATAL_FAILURE(Choose(form->Controls().optPreview));
    ASSERT_TRUE(WaitFor([&] { return form->Session().PreviewMode(); }));
    EXPECT_EQ(form->Controls().lblMode->text(), modMain::gInterfaceText[38]);
    for (QPushButton* button : {form->Controls().cmdApply, form->Controls().cmdNext, form->Controls().cmdEnd})
        EXPECT_FALSE(button->isEnabled()) << button->objectName().toStdString();

    player->Play();
    ASSERT_TRUE(WaitFor([&] { return form->Session().mCurrentFrame >= 10; }));
    for (QWidget* target : std::initializer_list<QWidget*>{form->Controls().cmdApply, form->Controls().cmdNext,
                                                           form->Controls().cmdEnd}) {
        ASSERT_NO_FATAL_FAILURE(Click(target));
        ASSERT_NO_FATAL_FAILURE(PointAt(target));
        XDoTool({QStringLiteral("mousedown"), QStringLiteral("1")});
        Settle(300);
        XDoTool({QStringLiteral("mouseup"), QStringLiteral("1")});
    }
    for (QWidget* focus : std::initializer_list<QWidget*>{form->Controls().List1, form->Controls().optPreview}) {
        focus->setFocus(Qt::OtherFocusReason);
        XDoTool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), QString::number(form->winId())});
        for (const char* key : {"space", "Return", "b", "n", "m", "a"}) {
            XDoTool({QStringLiteral("keydown"), QLatin1String(key)});
            Settle(200);
            XDoTool({QStringLiteral("keyup"), QLatin1String(key)});
        }
    }
    EXPECT_EQ(player->PlaybackState(), MediaPlayer::Playing);
    EXPECT_TRUE(form->Session().PreviewMode());
    EXPECT_FALSE(form->Session().mCaptionOpen);
    EXPECT_EQ(form->Captions()->lines(), before);
    EXPECT_EQ(stamps.size(), stampsBefore);
}

// With the keyboard on Apply (Start in Manual mode), no review key presses
// it or acts as a Manual key: each holds Ctrl or Alt. (On an untimed caption
// the nudges change nothing.)
TEST_F(RealWindowReviewTest, ReviewKeysOnAFocusedApplyStampNothing)
{
    ASSERT_NO_FATAL_FAILURE(OpenBothFiles());
    const QList<QByteArray> before = form->Captions()->lines();
    const size_t stampsBefore = stamps.size();
    for (QRadioButton* mode : {form->Controls().optPress, form->Controls().optManual}) {
        SCOPED_TRACE(mode->objectName().toStdString());
        ASSERT_NO_FATAL_FAILURE(Choose(mode));
        ASSERT_TRUE(WaitFor([&] { return form->Session().mManualMode == (mode == form->Controls().optManual); }));
        ASSERT_TRUE(ShowFrame(30));
        ASSERT_NO_FATAL_FAILURE(FocusApply());
        for (const char* key : {"alt+Right", "alt+Left", "ctrl+Left", "ctrl+Right", "ctrl+shift+Left",
                                "ctrl+shift+Right", "alt+Up", "alt+Down", "alt+0", "alt+Prior", "alt+Next", "alt+p"}) {
            SCOPED_TRACE(key);
            ASSERT_NO_FATAL_FAILURE(Key(QLatin1String(key)));
            Settle(150);
            EXPECT_FALSE(form->Session().mCaptionOpen);
            EXPECT_EQ(form->Captions()->lines(), before);
        }
        player->Pause();
    }
    EXPECT_EQ(recorder->record.realPresses, 0);
    EXPECT_EQ(stamps.size(), stampsBefore);
}

// Playing through timed captions in Preview only: on every frame painted the
// preview holds the caption whose frames cover it (nothing in a gap), and
// the list has it selected.
TEST_F(RealWindowReviewTest, PlayingShowsEachCaptionFromItsStartFrameToItsEndFrameAndTheListFollows)
{
    const QList<QByteArray> lines{"{20}{40}First", "{40}{55}Second|two lines", "{70}{90}Third", "{}{}Untimed"};
    ASSERT_NO_FATAL_FAILURE(OpenTimed(lines));
    ASSERT_NO_FATAL_FAILURE(Choose(form->Controls().optPreview));
    ASSERT_TRUE(WaitFor([&] { return form->Session().PreviewMode(); }));
    ASSERT_TRUE(ShowFrame(5));
    const auto expected = [](int frame) -> std::pair<int, QString> {
        if (frame >= 20 && frame < 40)
            return {0, QStringLiteral("First")};
        if (frame >= 40 && frame < 55)
            return {1, QStringLiteral("Second\ntwo lines")};
        if (frame >= 70 && frame < 90)
            return {2, QStringLiteral("Third")};
        return {-1, QString()};
    };
    struct Seen {
        QString preview;
        int selected;
    };
    std::map<int, Seen> seen; // by the frame the barcode names
    // Connected after the window's own handler: the window has followed the frame.
    QObject::connect(player, &MediaPlayer::PositionChange, form.get(), [&] {
        const int frame = Painted();
        if (frame == form->Session().mCurrentFrame)
            seen[frame] = {form->Controls().lblSub->text(), form->ListIndex()};
    });
    int lastSelected = -1;
    // At half speed, so that a machine under load still paints every frame.
    player->SetSpeed(0.5);
    player->Play();
    ASSERT_TRUE(WaitFor([&] { return form->Session().mCurrentFrame >= 100; }, kTimeoutMs));
    player->Pause();
    for (const auto& [frame, s] : seen) {
        SCOPED_TRACE(testing::Message() << "frame " << frame);
        const auto [row, text] = expected(frame);
        EXPECT_EQ(s.preview, text);
        if (row >= 0)
            EXPECT_EQ(s.selected, row);
        else if (lastSelected >= 0)
            EXPECT_EQ(s.selected, lastSelected); // a gap keeps the selection
        lastSelected = s.selected;
    }
    // Each edge was painted and seen.
    for (const int frame : {19, 20, 39, 40, 54, 55, 69, 70, 89, 90})
        EXPECT_TRUE(seen.count(frame)) << "frame " << frame << " not seen";
    EXPECT_EQ(form->Captions()->lines(), lines);
}

// Alt+Right and Alt+Left, paused: each step shows the next or previous
// frame, which the frame box names, 50 times in a row each way.
TEST_F(RealWindowReviewTest, FrameStepsLandOnTheFrameTheBarcodeNames)
{
    ASSERT_NO_FATAL_FAILURE(OpenBothFiles());
    ASSERT_TRUE(ShowFrame(200));
    ASSERT_NO_FATAL_FAILURE(FocusApply());
    int frame = 200;
    for (const auto& [key, delta] : {std::pair{"alt+Right", 1}, std::pair{"alt+Left", -1}}) {
        for (int i = 0; i < 50; ++i) {
            frame += delta;
            SCOPED_TRACE(testing::Message() << key << " to frame " << frame);
            ASSERT_NO_FATAL_FAILURE(Key(QLatin1String(key)));
            ASSERT_TRUE(WaitFor([&] { return !player->SeekPending() && player->FramePosition() == frame; }, kTimeoutMs))
                << player->FramePosition();
            ASSERT_EQ(Painted(), frame);
            ASSERT_TRUE(WaitFor([&] { return form->Controls().txtFrame->text() == QString::number(frame); }))
                << form->Controls().txtFrame->text().toStdString();
        }
    }
    // Playing, a step pauses first and steps from the frame on screen.
    player->Play();
    ASSERT_TRUE(WaitFor([&] { return player->PlaybackState() == MediaPlayer::Playing; }));
    Settle(200);
    ASSERT_NO_FATAL_FAILURE(Key(QStringLiteral("alt+Right")));
    ASSERT_TRUE(WaitFor([&] { return player->PlaybackState() == MediaPlayer::Paused && !player->SeekPending(); }));
    EXPECT_EQ(Painted(), form->Session().mCurrentFrame);
    EXPECT_EQ(form->Controls().txtFrame->text(), QString::number(Painted()));
}

// Each nudge moves one edge of the selected caption by exactly one frame as
// one undo step and shows that edge's frame; Alt+Home and Alt+End make the
// frame on screen an edge.
TEST_F(RealWindowReviewTest, EachNudgeChangesOneFrameByOneShowsItAndUndoes)
{
    const QByteArray line = "{100}{150}Caption";
    ASSERT_NO_FATAL_FAILURE(OpenTimed({line, "{200}{250}Next"}));
    form->SetListIndex(0);
    ASSERT_TRUE(ShowFrame(120));
    ASSERT_NO_FATAL_FAILURE(FocusApply());
    const struct {
        const char* key;
        const char* line;
        int shown; // the frame on screen after it
    } steps[] = {
        {"ctrl+Left", "{99}{150}Caption", 99},          {"ctrl+Right", "{101}{150}Caption", 101},
        {"ctrl+shift+Left", "{100}{149}Caption", 149},  {"ctrl+shift+Right", "{100}{151}Caption", 151},
        {"alt+Home", "{120}{150}Caption", 120},         {"alt+End", "{100}{120}Caption", 120},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.key);
        ASSERT_TRUE(ShowFrame(120));
        ASSERT_NO_FATAL_FAILURE(Key(QLatin1String(step.key)));
        ASSERT_TRUE(WaitFor([&] { return form->Captions()->line(0) != line; })) << "nothing changed";
        EXPECT_EQ(form->Captions()->line(0), QByteArray(step.line));
        EXPECT_EQ(form->Captions()->line(1), "{200}{250}Next");
        ASSERT_TRUE(WaitFor([&] { return !player->SeekPending() && Painted() == step.shown; })) << Painted();
        ASSERT_NO_FATAL_FAILURE(Key(QStringLiteral("ctrl+z")));
        ASSERT_TRUE(WaitFor([&] { return form->Captions()->line(0) == line; }))
            << form->Captions()->line(0).toStdString();
        EXPECT_FALSE(form->Document().IsModified());
    }
    // A caption of one frame keeps it.
    form->Document().ReplaceCaption(0, "{100}{101}Caption");
    ASSERT_NO_FATAL_FAILURE(Key(QStringLiteral("ctrl+Right")));
    ASSERT_NO_FATAL_FAILURE(Key(QStringLiteral("ctrl+shift+Left")));
    Settle(200);
    EXPECT_EQ(form->Captions()->line(0), "{100}{101}Caption");
    EXPECT_TRUE(form->Controls().lblTextFile->text().contains(
        i18n::OwnText(i18n::OwnKey::CaptionKeepsAFrame)))
        << form->Controls().lblTextFile->text().toStdString();
}

// At half and at double speed, set with the review keys, a press and its
// release still take the frames on screen.
TEST_F(RealWindowReviewTest, StampsAreExactAtHalfAndDoubleSpeed)
{
    ASSERT_NO_FATAL_FAILURE(OpenBothFiles());
    form->Controls().chkImmediate->setChecked(false);
    form->Controls().chkTiming->setChecked(false);
    ASSERT_NO_FATAL_FAILURE(FocusApply());
    const struct {
        const char* keys;
        double speed;
    } speeds[] = {{"alt+Down alt+Down", 0.5}, {"alt+0 alt+Up alt+Up alt+Up alt+Up", 2.0}};
    int row = 0;
    for (const auto& s : speeds) {
        SCOPED_TRACE(testing::Message() << s.speed << "x");
        for (const QString& key : QString::fromLatin1(s.keys).split(QLatin1Char(' ')))
            ASSERT_NO_FATAL_FAILURE(Key(key));
        ASSERT_TRUE(WaitFor([&] { return player->Speed() == s.speed; })) << player->Speed();
        player->Play();
        ASSERT_TRUE(WaitFor([&] { return player->PlaybackState() == MediaPlayer::Playing; }));
        for (int i = 0; i < 2; ++i, ++row) {
            ASSERT_EQ(form->ListIndex(), row);
            const size_t from = stamps.size();
            Settle(300);
            ASSERT_NO_FATAL_FAILURE(Press(Input::Key));
            Settle(600);
            ASSERT_NO_FATAL_FAILURE(Release(Input::Key));
            ASSERT_TRUE(WaitFor([&] { return Find(from, row, true) != nullptr; }));
            const Stamp* opened = nullptr;
            for (size_t k = from; k < stamps.size() && !opened; ++k)
                if (stamps[k].row == row)
                    opened = &stamps[k];
            const Stamp* closed = Find(from, row, true);
            ASSERT_NE(opened, nullptr);
            EXPECT_EQ(Parse(opened->line)->start, opened->shown);
            EXPECT_EQ(Parse(closed->line)->end, closed->shown);
        }
        player->Pause();
        ASSERT_TRUE(WaitFor([&] { return player->PlaybackState() == MediaPlayer::Paused; }));
    }
}

// Pixels of a caption's white letters in the middle of the bottom fifth,
// which in the generated video holds only the background green.
int CaptionPixels(const QImage& picture)
{
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    const QRect area(int(image.width() * 0.3), int(image.height() * 0.78), int(image.width() * 0.4),
                     image.height() - int(image.height() * 0.78));
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            count += qRed(pixel) > 200 && qGreen(pixel) > 200 && qBlue(pixel) > 200;
        }
    return count;
}

// "Captions over the picture" on: each caption is in the painted picture
// from its start frame up to its end frame, follows an edit at once, and is
// gone with the item off; the choice is remembered.
TEST_F(RealWindowReviewTest, CaptionsOverThePictureAppearInThePictureAtTheirFrames)
{
    ASSERT_NO_FATAL_FAILURE(OpenTimed({"{30}{40}WWWW", "{60}{70}MMMM|WWWW"}));
    EXPECT_FALSE(form->Controls().mnuOverlay->isChecked());
    form->Controls().mnuOverlay->trigger();
    ASSERT_TRUE(player->OverlayVisible());
    for (const int frame : {29, 30, 39, 40, 59, 60, 69, 70}) {
        SCOPED_TRACE(testing::Message() << "frame " << frame);
        ASSERT_TRUE(ShowFrame(frame));
        const bool covered = (frame >= 30 && frame < 40) || (frame >= 60 && frame < 70);
        if (covered)
            EXPECT_GT(CaptionPixels(player->CurrentImage()), 30);
        else
            EXPECT_EQ(CaptionPixels(player->CurrentImage()), 0);
    }
    // An edit shows at once: the first caption now ends a frame later.
    form->SetListIndex(0);
    ASSERT_TRUE(ShowFrame(40));
    ASSERT_NO_FATAL_FAILURE(FocusApply());
    ASSERT_NO_FATAL_FAILURE(Key(QStringLiteral("ctrl+shift+Right")));
    ASSERT_TRUE(WaitFor([&] { return form->Captions()->line(0) == "{30}{41}WWWW"; }));
    ASSERT_TRUE(ShowFrame(40));
    EXPECT_GT(CaptionPixels(player->CurrentImage()), 30);

    form->Controls().mnuOverlay->trigger();
    ASSERT_TRUE(WaitFor([&] { return !player->OverlayPending(); }));
    ASSERT_TRUE(ShowFrame(35));
    EXPECT_EQ(CaptionPixels(player->CurrentImage()), 0);
    EXPECT_EQ(settings::Read(QStringLiteral("Review/OverlayCaptions")), QStringLiteral("False"));
}

} // namespace
