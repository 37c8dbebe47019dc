// The waveform strip in the real window with real X11 input: Ctrl+click and
// Shift+click set the selected caption's start and end to the frame under
// the pointer, a band's edge is dragged, a plain click seeks, each one undo
// step, and Apply keeps the keyboard throughout; Settings > Show waveform
// hides the strip and is remembered; a video opened again is drawn from the
// cache, and a damaged cache entry is decoded anew; the position line moves
// at the speed chosen with the player's keys.
#include "support/RealWindow.h"

#include "app/Settings.h"
#include "audio/PeakCache.h"
#include "audio/PeakEngine.h"
#include "audio/Peaks.h"
#include "captions/CaptionDocument.h"
#include "captions/CaptionHistory.h"
#include "captions/CaptionListModel.h"
#include "i18n/OwnTexts.h"
#include "player/MpvPlayer.h"
#include "support/TestVideo.h"
#include "waveform/WaveformStrip.h"
#include "window/WaveformPane.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QFile>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QUndoStack>

#include <cmath>

namespace {

class RealWindowWaveformTest : public RealWindowTest {
protected:
    void SetUp() override
    {
        RealWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_NO_FATAL_FAILURE(OpenBothFiles());
        ASSERT_TRUE(Strip()->isVisible()) << "no waveform with the video open";
        ASSERT_TRUE(WaitFor([&] { return Engine()->IsFinished(); })) << Engine()->ErrorText().toStdString();
        form->Controls().cmdApply->setFocus(Qt::OtherFocusReason);
        ASSERT_TRUE(WaitFor([&] { return form->Controls().cmdApply->hasFocus(); }));
    }
    void TearDown() override
    {
        if (RealWindowSkipReason().empty())
            XDoTool({"keyup", "ctrl", "shift"});
        RealWindowTest::TearDown();
    }

    waveform::WaveformStrip* Strip() const { return form->Waveform()->Strip(); }
    audio::PeakEngine* Engine() const { return form->Waveform()->Engine(); }
    const waveform::TimeWindow& View() const { return Strip()->Window(); }
    int Steps() const { return form->History()->Stack()->count(); }

    // A pixel column of the strip inside frame `near`'s pixels, not on an edge of it.
    int ColumnInFrame(qint32 frame) const
    {
        int x = int(std::ceil(View().XOfFrame(frame))) + 1;
        EXPECT_EQ(View().FrameAt(x), frame);
        return x;
    }
    void MoveTo(double x)
    {
        const QPoint at = Strip()->mapToGlobal(QPoint(int(x), Strip()->height() / 2));
        XDoTool({"mousemove", QString::number(at.x()), QString::number(at.y())});
    }
    void ClickAt(int x, const QString& modifier = {})
    {
        ASSERT_NO_FATAL_FAILURE(MoveTo(x));
        if (!modifier.isEmpty())
            XDoTool({"keydown", modifier});
        XDoTool({"click", "1"});
        if (!modifier.isEmpty())
            XDoTool({"keyup", modifier});
    }
    void ExpectApplyKeepsTheKeyboard()
    {
        Settle(100);
        EXPECT_TRUE(form->Controls().cmdApply->hasFocus()) << "the strip took the keyboard from Apply";
        EXPECT_EQ(recorder->record.realPresses, 0) << "Apply was pressed";
    }
};

TEST_F(RealWindowWaveformTest, CtrlAndShiftClicksSetTheSelectedCaptionToTheFrameUnderThePointer)
{
    form->SetListIndex(2);
    const int startX = ColumnInFrame(61);
    const int endX = ColumnInFrame(143);
    ASSERT_NO_FATAL_FAILURE(ClickAt(startX, "ctrl"));
    ASSERT_TRUE(WaitFor([&] { return Parse(form->Captions()->line(2))->start.has_value(); }, 10000))
        << "Ctrl+click set no start";
    ASSERT_NO_FATAL_FAILURE(ClickAt(endX, "shift"));
    ASSERT_TRUE(WaitFor([&] { return Parse(form->Captions()->line(2))->end.has_value(); }, 10000))
        << "Shift+click set no end";
    EXPECT_EQ(form->Captions()->line(2), "{61}{143}Third one");
    EXPECT_EQ(form->Captions()->line(1), "{}{}Second|on two lines");
    EXPECT_EQ(player->FramePosition(), 0) << "a click with Ctrl or Shift also moved the picture";
    EXPECT_EQ(Steps(), 2);
    ExpectApplyKeepsTheKeyboard();

    // A start after the end is refused, and the status line says so.
    const QString refusal = i18n::OwnText(i18n::OwnKey::EditStartAfterEnd);
    ASSERT_NO_FATAL_FAILURE(ClickAt(ColumnInFrame(150), "ctrl"));
    EXPECT_TRUE(WaitFor([&] { return form->Controls().lblTextFile->text().contains(refusal.left(refusal.indexOf(u'%'))); }, 10000))
        << form->Controls().lblTextFile->text().toStdString();
    EXPECT_EQ(form->Captions()->line(2), "{61}{143}Third one");
    EXPECT_EQ(Steps(), 2);

    // Each was one step: one Ctrl+Z takes the end away, the next the start.
    XDoTool({"key", "ctrl+z"});
    ASSERT_TRUE(WaitFor([&] { return form->Captions()->line(2) == "{61}{}Third one"; }, 10000));
    XDoTool({"key", "ctrl+z"});
    ASSERT_TRUE(WaitFor([&] { return form->Captions()->line(2) == "{}{}Third one"; }, 10000));
    ExpectApplyKeepsTheKeyboard();
}

TEST_F(RealWindowWaveformTest, DraggingABandsEdgeMovesItFrameByFrame)
{
    form->Document().ReplaceCaption(1, "{50}{100}Second|on two lines");
    form->SetListIndex(1);
    const int steps = Steps();

    // The end edge, grabbed a pixel inside the band and let go 80 px further on.
    const double edge = View().XOfFrame(100);
    const int from = int(std::floor(edge));
    const int to = from + 80;
    ASSERT_NO_FATAL_FAILURE(MoveTo(from));
    XDoTool({"mousedown", "1"});
    for (int x = from + 10; x <= to; x += 10)
        ASSERT_NO_FATAL_FAILURE(MoveTo(x));
    XDoTool({"mouseup", "1"});
    const qint32 end = View().EdgeFrameAt(to);
    ASSERT_GT(end, 110);
    ASSERT_TRUE(WaitFor([&] { return form->Captions()->line(1) == QByteArray("{50}{") + QByteArray::number(end) + "}Second|on two lines"; }, 10000))
        << form->Captions()->line(1).toStdString();
    EXPECT_EQ(Steps(), steps + 1) << "a drag is one undo step";

    // The start edge dragged past the end stops a frame before it.
    const int start = int(std::round(View().XOfFrame(50))) + 1;
    ASSERT_NO_FATAL_FAILURE(MoveTo(start));
    XDoTool({"mousedown", "1"});
    ASSERT_NO_FATAL_FAILURE(MoveTo(start + 200));
    ASSERT_NO_FATAL_FAILURE(MoveTo(Strip()->width() - 5));
    XDoTool({"mouseup", "1"});
    const QByteArray clamped = QByteArray("{") + QByteArray::number(end - 1) + "}{" + QByteArray::number(end) + "}Second|on two lines";
    ASSERT_TRUE(WaitFor([&] { return form->Captions()->line(1) == clamped; }, 10000)) << form->Captions()->line(1).toStdString();
    EXPECT_EQ(Steps(), steps + 2);
    EXPECT_EQ(player->FramePosition(), 0) << "a drag moved the picture";
    ExpectApplyKeepsTheKeyboard();
}

TEST_F(RealWindowWaveformTest, APlainClickShowsTheFrameUnderThePointer)
{
    const QList<QByteArray> before = form->Captions()->lines();
    for (const qint32 frame : {87, 12, 201}) {
        SCOPED_TRACE(frame);
        ASSERT_NO_FATAL_FAILURE(ClickAt(ColumnInFrame(frame)));
        ASSERT_TRUE(WaitFor([&] { return form->Session().mCurrentFrame == frame; }, 10000))
            << "at frame " << form->Session().mCurrentFrame;
        EXPECT_TRUE(WaitFor([&] { return TestVideo::FrameNumberIn(player->CurrentImage()) == frame; }, 10000));
    }
    EXPECT_EQ(form->Captions()->lines(), before);
    EXPECT_EQ(Steps(), 0);
    ExpectApplyKeepsTheKeyboard();
}

TEST_F(RealWindowWaveformTest, ShowWaveformHidesTheStripAndIsRemembered)
{
    QAction* item = form->Waveform()->MenuItem();
    ASSERT_TRUE(item->isChecked());
    const int listHeight = form->Controls().List1->height();
    // Settings by its mnemonic; Up from the top wraps round to the last item, the waveform's.
    XDoTool({"key", "alt+s"});
    ASSERT_TRUE(WaitFor([&] { return form->Controls().mnuSettings->isVisible(); }, 10000)) << "the Settings menu did not open";
    XDoTool({"key", "Up", "Return"});
    ASSERT_TRUE(WaitFor([&] { return !Strip()->isVisible(); }, 10000)) << "the strip is still shown";
    EXPECT_FALSE(item->isChecked());
    EXPECT_GT(form->Controls().List1->height(), listHeight) << "the list did not take the strip's room";
    EXPECT_EQ(settings::Read(QStringLiteral("Waveform/Shown")), QStringLiteral("False"));

    XDoTool({"key", "alt+s"});
    ASSERT_TRUE(WaitFor([&] { return form->Controls().mnuSettings->isVisible(); }, 10000));
    XDoTool({"key", "Up", "Return"});
    ASSERT_TRUE(WaitFor([&] { return Strip()->isVisible(); }, 10000));
    EXPECT_EQ(form->Controls().List1->height(), listHeight);
    EXPECT_EQ(settings::Read(QStringLiteral("Waveform/Shown")), QStringLiteral("True"));
    // The strip's top is the list's bottom, and it spans the window below list and player.
    EXPECT_GE(Strip()->y(), form->Controls().List1->geometry().bottom());
    EXPECT_GE(Strip()->y(), form->Controls().Player1->geometry().bottom());
    EXPECT_LE(Strip()->geometry().bottom(), form->Controls().picBottom->y());
}

// The line is timed by the speed the player plays at: at the video's own
// rate it would run ahead of the sound at half speed and behind it at double.
TEST_F(RealWindowWaveformTest, ThePositionLineMovesAtTheSpeedChosenWithTheKeys)
{
    const struct {
        const char* keys;
        double speed;
    } speeds[] = {{"alt+Down alt+Down", 0.5}, {"alt+0 alt+Up alt+Up alt+Up alt+Up", 2.0}, {"alt+0", 1.0}};
    for (const auto& s : speeds) {
        SCOPED_TRACE(s.keys);
        for (const QString& key : QString::fromLatin1(s.keys).split(QLatin1Char(' ')))
            XDoTool({QStringLiteral("key"), key});
        ASSERT_TRUE(WaitFor([&] { return player->Speed() == s.speed; })) << player->Speed();
        EXPECT_EQ(Strip()->Speed(), s.speed);
    }
    ExpectApplyKeepsTheKeyboard();
}

TEST_F(RealWindowWaveformTest, AVideoOpenedAgainIsDrawnFromTheCacheAndADamagedEntryIsDecodedAnew)
{
    const std::vector<audio::PeakBin> first = Engine()->Current()->Bins();
    ASSERT_FALSE(first.empty());
    const auto reopen = [&] {
        ASSERT_TRUE(form->OpenVideoFilePath(videoPath));
        ASSERT_TRUE(WaitFor([&] { return Engine()->IsFinished(); })) << Engine()->ErrorText().toStdString();
    };
    ASSERT_NO_FATAL_FAILURE(reopen());
    EXPECT_TRUE(Engine()->FromCache());
    EXPECT_EQ(Engine()->Current()->Bins(), first);

    const QDir folder(audio::PeakCache::DefaultFolder());
    const QStringList entries = folder.entryList(QDir::Files);
    ASSERT_EQ(entries.size(), 1) << folder.path().toStdString();
    QFile entry(folder.filePath(entries.front()));
    ASSERT_TRUE(entry.open(QIODevice::ReadWrite));
    const QByteArray bytes = entry.readAll();
    ASSERT_TRUE(entry.seek(bytes.size() / 2));
    ASSERT_EQ(entry.write(QByteArray(64, '\x55')), 64);
    entry.close();

    ASSERT_NO_FATAL_FAILURE(reopen());
    EXPECT_FALSE(Engine()->FromCache()) << "a damaged entry was trusted";
    EXPECT_EQ(Engine()->Current()->Bins(), first);
    ASSERT_NO_FATAL_FAILURE(reopen());
    EXPECT_TRUE(Engine()->FromCache()) << "the entry was not written again";
}

} // namespace
