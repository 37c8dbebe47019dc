// The caption table in the real window with the real player, driven by real
// pointer and keys: its times agree with what ffmpeg reads from the saved
// file, its start and end cells take typed times and frames, a refused edit
// is told, and the held caption's figures turn to the warning colour at the
// very frame a release would stop breaking the minimum duration.
#include "support/RealWindow.h"

#include "captions/CaptionListModel.h"
#include "captions/CaptionTableModel.h"
#include "i18n/OwnTexts.h"
#include "player/MpvPlayer.h"
#include "support/ScriptedPrompter.h"
#include "support/TestVideo.h"
#include "table/CaptionTableView.h"
#include "timing/FrameRate.h"
#include "timing/TimingRules.h"
#include "window/StatusLine.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <cstdlib>

namespace {

// "h:mm:ss.mmm" as the table's edit text gives it, in milliseconds.
qint64 Milliseconds(const QString& clock)
{
    const QStringList parts = clock.split(u':');
    if (parts.size() != 3)
        return -1;
    const QStringList seconds = parts[2].split(u'.');
    return ((parts[0].toLongLong() * 60 + parts[1].toLongLong()) * 60 + seconds.value(0).toLongLong()) * 1000
           + seconds.value(1).toLongLong();
}

class RealWindowTableTest : public RealWindowTest {
protected:
    CaptionTableView* Table() const { return form->Controls().tblCaptions; }
    QString Cell(int row, int column, int role = Qt::DisplayRole) const
    {
        return form->Table()->index(row, column).data(role).toString();
    }
    int TableRow() const
    {
        const QModelIndex current = Table()->selectionModel()->currentIndex();
        return current.isValid() && Table()->selectionModel()->isRowSelected(current.row(), {}) ? current.row() : -1;
    }
    void ClickCell(int row, int column)
    {
        const QRect cell = Table()->visualRect(form->Table()->index(row, column));
        const QPoint at = Table()->viewport()->mapToGlobal(cell.center());
        XDoTool({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y())});
        XDoTool({QStringLiteral("click"), QStringLiteral("1")});
    }
    // F2 on the current cell, its text replaced by `typed` (the editor opens
    // with it selected), Return.
    void TypeIntoCell(const QString& typed)
    {
        XDoTool({QStringLiteral("key"), QStringLiteral("F2")});
        ASSERT_TRUE(WaitFor([&] { return QApplication::focusWidget() != Table(); })) << "no editor opened";
        XDoTool({QStringLiteral("type"), typed});
        XDoTool({QStringLiteral("key"), QStringLiteral("Return")});
        ASSERT_TRUE(WaitFor([&] { return QApplication::focusWidget() == Table(); })) << "the editor stayed open";
    }
    // Holds Apply with the mouse for `frames` frames from where the video is.
    void Hold(int row, int frames)
    {
        const size_t first = stamps.size();
        ASSERT_NO_FATAL_FAILURE(Press(Input::Mouse));
        ASSERT_TRUE(WaitFor([&] { return Find(first, row, false) != nullptr; })) << "the press stamped nothing";
        const int start = *Parse(Find(first, row, false)->line)->start;
        ASSERT_TRUE(WaitFor([&] { return form->Session().mCurrentFrame >= start + frames; }));
        ASSERT_NO_FATAL_FAILURE(Release(Input::Mouse));
        ASSERT_TRUE(WaitFor([&] { return Find(first, row, true) != nullptr; })) << "the caption never ended";
    }
};

struct TableRate {
    const char* name;
    TestVideo::Rate rate;
};

class RealWindowTableRateTest : public RealWindowTableTest, public ::testing::WithParamInterface<TableRate> {
protected:
    void SetUp() override
    {
        RealWindowTableTest::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        QString error;
        videoPath = TestVideo::Video(TestVideo::Format::H264Mp4, GetParam().rate, 1500, &error);
        ASSERT_FALSE(videoPath.isEmpty()) << error.toStdString();
    }
};

TEST_P(RealWindowTableRateTest, TheTablesTimesAreThoseFfmpegReadsFromTheSavedFile)
{
    ASSERT_NO_FATAL_FAILURE(OpenBothFiles());
    ASSERT_TRUE(Table()->isVisible());
    const timing::FrameRate exact(GetParam().rate.num, GetParam().rate.den);
    ASSERT_EQ(form->Session().mFps, exact);
    form->Controls().chkImmediate->setChecked(false);
    player->Play();
    ASSERT_TRUE(WaitFor([&] { return player->PlaybackState() == MediaPlayer::Playing && form->Session().mCurrentFrame >= 10; }));
    for (int row = 0; row < 3; ++row) {
        SCOPED_TRACE(row);
        ASSERT_EQ(TableRow(), row);
        ASSERT_NO_FATAL_FAILURE(Hold(row, 26 + 7 * row));
        // The selection moved on in the table as in the list.
        EXPECT_EQ(TableRow(), row + 1);
    }
    player->Pause();

    ScriptedPrompter prompter;
    const QString subPath = dir.filePath(QStringLiteral("saved.sub"));
    prompter.AnswerText(subPath);
    prompter.AnswerButton(QMessageBox::No); // the timed captions only
    ASSERT_TRUE(form->SaveSubtitleFile());
    QString error;
    const auto cues = TestVideo::FfmpegCues({QStringLiteral("-i"), subPath}, &error);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    ASSERT_EQ(cues.size(), 3u);
    for (int row = 0; row < 3; ++row) {
        SCOPED_TRACE(row);
        const Timing t = *Parse(form->Captions()->line(row));
        const qint64 start = Milliseconds(Cell(row, CaptionTableModel::Start, Qt::EditRole));
        const qint64 end = Milliseconds(Cell(row, CaptionTableModel::End, Qt::EditRole));
        EXPECT_LE(std::abs(start - cues[row].first), 1) << start << " against " << cues[row].first;
        EXPECT_LE(std::abs(end - cues[row].second), 1) << end << " against " << cues[row].second;
        // The frame beside the time, and the duration as the two times give it.
        EXPECT_TRUE(Cell(row, CaptionTableModel::Start).endsWith(QStringLiteral(" (%1)").arg(*t.start)));
        EXPECT_TRUE(Cell(row, CaptionTableModel::End).endsWith(QStringLiteral(" (%1)").arg(*t.end)));
        EXPECT_EQ(Milliseconds(QStringLiteral("0:00:") + Cell(row, CaptionTableModel::Duration)), end - start);
    }
    EXPECT_TRUE(Cell(3, CaptionTableModel::Start).isEmpty()); // untimed
}

INSTANTIATE_TEST_SUITE_P(Rates, RealWindowTableRateTest,
                         ::testing::Values(TableRate{"23_976", {24000, 1001}}, TableRate{"25", {25, 1}}),
                         [](const ::testing::TestParamInfo<TableRate>& info) {
                             return std::string(info.param.name) + "fps";
                         });

TEST_F(RealWindowTableTest, StartAndEndCellsTakeATimeOrAFrameAndARefusalIsTold)
{
    ASSERT_NO_FATAL_FAILURE(OpenBothFiles());
    ScriptedPrompter prompter;
    ClickCell(1, CaptionTableModel::Start);
    ASSERT_TRUE(WaitFor([&] { return form->ListIndex() == 1 && Table()->hasFocus(); }));
    const QByteArray text = kCaptions[1];
    ASSERT_NO_FATAL_FAILURE(TypeIntoCell(QStringLiteral("0:00:02.000")));
    EXPECT_EQ(form->Captions()->line(1), "{50}{}" + text);
    ClickCell(1, CaptionTableModel::End);
    ASSERT_NO_FATAL_FAILURE(TypeIntoCell(QStringLiteral("#80")));
    EXPECT_EQ(form->Captions()->line(1), "{50}{80}" + text);
    EXPECT_EQ(Cell(1, CaptionTableModel::Duration), QStringLiteral("1.200"));
    ClickCell(1, CaptionTableModel::Start);
    ASSERT_NO_FATAL_FAILURE(TypeIntoCell(QStringLiteral("1:02.48")));
    EXPECT_EQ(form->Captions()->line(1), "{50}{80}" + text) << "a start after the end was taken";
    ASSERT_TRUE(WaitFor([&] { return prompter.Count(QStringLiteral("message")) == 1; }));
    EXPECT_TRUE(prompter.asked.last().text.contains(
        i18n::OwnText(i18n::OwnKey::EditStartAfterEnd).arg(QStringLiteral("0:01:02.480 (1562)"), QStringLiteral("0:00:03.200 (80)"))));
    // Each edit is one step back.
    XDoTool({QStringLiteral("key"), QStringLiteral("ctrl+z")});
    ASSERT_TRUE(WaitFor([&] { return form->Captions()->line(1) == "{50}{}" + text; }));
    EXPECT_EQ(form->ListIndex(), 1);
}

// In a cell's editor Ctrl+A selects the typed time, as in any line box; out
// of it, Ctrl+A adds a caption as everywhere.
TEST_F(RealWindowTableTest, CtrlAInACellEditorSelectsItsTextAndAddsNoCaption)
{
    ASSERT_NO_FATAL_FAILURE(OpenBothFiles());
    ScriptedPrompter prompter;
    const QByteArray text = kCaptions[1];
    ClickCell(1, CaptionTableModel::Start);
    ASSERT_TRUE(WaitFor([&] { return form->ListIndex() == 1 && Table()->hasFocus(); }));
    ASSERT_NO_FATAL_FAILURE(TypeIntoCell(QStringLiteral("#50")));
    ASSERT_EQ(form->Captions()->line(1), "{50}{}" + text);

    XDoTool({QStringLiteral("key"), QStringLiteral("F2")});
    QLineEdit* editor = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (editor = qobject_cast<QLineEdit*>(QApplication::focusWidget())) != nullptr; }))
        << "no editor opened";
    ASSERT_FALSE(editor->text().isEmpty());
    XDoTool({QStringLiteral("key"), QStringLiteral("End")});
    ASSERT_TRUE(WaitFor([&] { return !editor->hasSelectedText(); }));
    XDoTool({QStringLiteral("key"), QStringLiteral("ctrl+a")});
    EXPECT_TRUE(WaitFor([&] { return editor->selectedText() == editor->text(); }, 3000)) << "the text was not selected";
    Settle(100);
    EXPECT_EQ(prompter.asked.size(), 0) << "Ctrl+A in the editor asked for a caption";
    EXPECT_EQ(QApplication::focusWidget(), editor);
    // The selected time is replaced by what is typed.
    XDoTool({QStringLiteral("type"), QStringLiteral("#60")});
    XDoTool({QStringLiteral("key"), QStringLiteral("Return")});
    ASSERT_TRUE(WaitFor([&] { return QApplication::focusWidget() == Table(); })) << "the editor stayed open";
    EXPECT_EQ(form->Captions()->line(1), "{60}{}" + text);
    EXPECT_EQ(form->Captions()->count(), int(kCaptions.size()));

    prompter.AnswerText(QStringLiteral("Added"));
    XDoTool({QStringLiteral("key"), QStringLiteral("ctrl+a")});
    ASSERT_TRUE(WaitFor([&] { return prompter.asked.size() == 1; }, 10000)) << "Ctrl+A on the table added nothing";
    EXPECT_EQ(prompter.asked.last().kind, QLatin1String("input"));
    EXPECT_TRUE(WaitFor([&] { return form->Captions()->count() == int(kCaptions.size()) + 1; }));
}

// Held from frame s at 25 fps, a release before s + 20 would be shorter than
// the 800 ms of the program's rules: the figures warn on every frame up to
// s + 19 and on none from s + 20.
TEST_F(RealWindowTableTest, TheHeldCaptionWarnsUntilTheFrameItMayBeLetGo)
{
    ASSERT_NO_FATAL_FAILURE(OpenBothFiles());
    form->Controls().chkTiming->setChecked(false);
    QLabel* held = form->Controls().lblHeld;
    std::vector<std::pair<int, bool>> seen; // frame on screen, warning shown
    QObject::connect(player, &MediaPlayer::PositionChange, form.get(), [&] {
        if (form->Session().mCaptionOpen)
            seen.emplace_back(form->Session().mCurrentFrame, held->property("warning").toBool());
    });
    player->Play();
    ASSERT_TRUE(WaitFor([&] { return player->PlaybackState() == MediaPlayer::Playing && form->Session().mCurrentFrame >= 10; }));
    ASSERT_NO_FATAL_FAILURE(Hold(0, 30));
    player->Pause();
    const int start = *Parse(form->Captions()->line(0))->start;
    ASSERT_GE(seen.size(), 20u);
    bool before = false, after = false;
    for (const auto& [frame, warning] : seen) {
        SCOPED_TRACE(frame - start);
        EXPECT_EQ(warning, frame - start < 20);
        before = before || frame - start == 19;
        after = after || frame - start == 20;
    }
    EXPECT_TRUE(before && after) << "the frames either side of the rule were not seen";
    EXPECT_FALSE(held->isVisible());
}

// The same Manual-mode keys on the same frames, pressed while the lines view
// and then while the table has the keyboard: the same lines, the same
// selection after every key, and the focus where it went from the list.
TEST_F(RealWindowTableTest, ManualKeysOnEitherViewStampTheSameLines)
{
    ASSERT_NO_FATAL_FAILURE(OpenBothFiles());
    form->Controls().chkTiming->setChecked(false);
    form->Controls().chkImmediate->setChecked(false);
    form->Controls().optManual->click();
    struct Step {
        int frame;
        const char* key;
    };
    const Step steps[] = {{100, "b"}, {150, "n"}, {190, "m"}, {240, "b"}, {300, "m"}};
    const auto run = [&](bool table) {
        std::vector<std::pair<QList<QByteArray>, int>> seen;
        form->ShowCaptionsAsTable(table);
        form->SetListIndex(0);
        form->Controls().List1->setFocus(Qt::OtherFocusReason);
        EXPECT_TRUE(WaitFor([&] { return form->CaptionView()->hasFocus(); }));
        for (const Step& step : steps) {
            player->SetFramePosition(step.frame);
            EXPECT_TRUE(WaitFor([&] { return form->Session().mCurrentFrame == step.frame; })) << step.frame;
            const QList<QByteArray> before = form->Captions()->lines();
            XDoTool({QStringLiteral("key"), QLatin1String(step.key)});
            EXPECT_TRUE(WaitFor([&] { return form->Captions()->lines() != before; })) << step.key << " stamped nothing";
            seen.emplace_back(form->Captions()->lines(), form->ListIndex());
            EXPECT_TRUE(form->CaptionView()->hasFocus()) << "the key took the focus from the view";
        }
        return seen;
    };
    const auto lines = run(false);
    ASSERT_FALSE(HasFailure());
    EXPECT_EQ(lines.back().first.value(0), "{100}{150}" + kCaptions[0]);
    EXPECT_EQ(lines.back().first.value(1), "{150}{190}" + kCaptions[1]);
    EXPECT_EQ(lines.back().first.value(2), "{240}{300}" + kCaptions[2]);

    // The same captions again, untimed, in the table.
    ScriptedPrompter prompter;
    prompter.AnswerButton(QMessageBox::Discard);
    ASSERT_TRUE(form->OpenTextFilePath(textPath));
    const auto table = run(true);
    ASSERT_EQ(table.size(), lines.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(steps[i].key);
        EXPECT_EQ(table[i].first, lines[i].first);
        EXPECT_EQ(table[i].second, lines[i].second);
    }
}

// A file built to break each of the five streaming rules once: the cells
// marked, the count on the status line, and Ctrl+J pressed as a key going
// through them and round.
TEST_F(RealWindowTableTest, TheMarksTheCountAndCtrlJForAFileBreakingEachRuleOnce)
{
    ASSERT_NO_FATAL_FAILURE(OpenBothFiles());
    QFile file(dir.filePath(QStringLiteral("rules.sub")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("{0}{50}Fine\r\n{100}{110}Too short\r\n{200}{400}Too long\r\n{500}{550}Too close\r\n"
               "{551}{600}Fine again\r\n{700}{725}Far too many characters to read\r\n"
               "{800}{900}A line longer than forty-two characters, yes|and a second\r\n{1000}{1100}Fine\r\n");
    file.close();
    ASSERT_TRUE(form->OpenTextFilePath(file.fileName()));
    form->Table()->SetRules(timing::PresetRules(timing::RulePreset::Streaming));
    auto* status = static_cast<StatusLine*>(form->Controls().lblTextFile);
    EXPECT_EQ(status->Field(), i18n::OwnText(i18n::OwnKey::ProblemCount).arg(5));
    const std::pair<int, int> marked[] = {{1, CaptionTableModel::Duration}, {2, CaptionTableModel::Duration},
                                          {3, CaptionTableModel::End}, {5, CaptionTableModel::Cps},
                                          {6, CaptionTableModel::Text}};
    for (const auto& [row, column] : marked)
        EXPECT_FALSE(form->Table()->index(row, column).data(Qt::ToolTipRole).toString().isEmpty()) << row;
    EXPECT_TRUE(Cell(6, CaptionTableModel::Text).contains(QChar(CaptionTableModel::kLineBreakMark)));

    form->Controls().cmdApply->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(WaitFor([&] { return form->Controls().cmdApply->hasFocus(); }));
    std::vector<int> visited;
    for (int i = 0; i < 6; ++i) {
        const int before = form->ListIndex();
        XDoTool({QStringLiteral("key"), QStringLiteral("ctrl+j")});
        EXPECT_TRUE(WaitFor([&] { return form->ListIndex() != before; }));
        visited.push_back(form->ListIndex());
    }
    EXPECT_EQ(visited, (std::vector<int>{1, 2, 3, 5, 6, 1}));
    EXPECT_EQ(TableRow(), 1);
    // The key stamps nothing and leaves the keyboard on Apply.
    EXPECT_TRUE(form->Controls().cmdApply->hasFocus());
    EXPECT_EQ(form->Captions()->line(1), QByteArrayLiteral("{100}{110}Too short"));
}

} // namespace
