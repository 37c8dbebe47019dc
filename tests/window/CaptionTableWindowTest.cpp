// The caption table in the main window, driven through a fake player on the
// offscreen platform: the view chosen and remembered, the one selection of
// both views, Delete and double click on the table, an edit refused, the
// timing rules' marks, count and Next problem, and the held caption's figures.
#include "window/frmMain.h"

#include "app/Settings.h"
#include "captions/CaptionListModel.h"
#include "captions/CaptionTableModel.h"
#include "captions/RuleCheck.h"
#include "i18n/OwnTexts.h"
#include "i18n/StringTable.h"
#include "dialogs/LanguageDialog.h"
#include "i18n/LanguageState.h"
#include "support/EventWait.h"
#include "support/FakePlayer.h"
#include "support/LanguageDialogAnswer.h"
#include "support/ScriptedPrompter.h"
#include "table/CaptionTableView.h"
#include "timing/CaptioningSession.h"
#include "timing/TimingRules.h"
#include "window/StatusLine.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QHash>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QListView>
#include <QTemporaryFile>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

using i18n::OwnKey;
using i18n::OwnText;

namespace {

class CaptionTableWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        modMain::LoadInterfaceTexts(0);
        player = new FakePlayer;
        form = std::make_unique<frmMain>(player);
        form->CalculateFrames(25);
        form->ApplyTexts();
        form->Captions()->setLines({"{}{}One", "{}{}Two|lines", "{}{}Three", "{}{}Four", "{}{}Five"});
        videoFile.open();
        ASSERT_TRUE(player->SetMediaFile(videoFile.fileName()));
        form->EnableControls();
        form->SetListIndex(0);
        form->show();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }

    CaptionTableView* Table() const { return form->Controls().tblCaptions; }
    QByteArray Line(int i) const { return form->Captions()->line(i); }
    int TableRow() const
    {
        const QModelIndex current = Table()->selectionModel()->currentIndex();
        return current.isValid() && Table()->selectionModel()->isRowSelected(current.row(), {}) ? current.row() : -1;
    }
    void ClickRow(int row, int column = CaptionTableModel::Text)
    {
        const QRect cell = Table()->visualRect(form->Table()->index(row, column));
        QTest::mouseClick(Table()->viewport(), Qt::LeftButton, {}, cell.center());
    }
    void At(double frame) { player->setPosition(frame); }

    FakePlayer* player = nullptr;
    std::unique_ptr<frmMain> form;
    QTemporaryFile videoFile;
};

TEST_F(CaptionTableWindowTest, TheTableIsShownFirstAndTheChoiceIsRemembered)
{
    EXPECT_TRUE(Table()->isVisible());
    EXPECT_FALSE(form->Controls().List1->isVisible());
    EXPECT_EQ(Table()->geometry(), form->Controls().List1->geometry());
    EXPECT_TRUE(Table()->isEnabled());

    form->Controls().mnuTableView->trigger();
    EXPECT_FALSE(Table()->isVisible());
    EXPECT_TRUE(form->Controls().List1->isVisible());
    EXPECT_EQ(settings::Read(QStringLiteral("Table/Shown")), QStringLiteral("False"));

    // The next start shows what was chosen last.
    auto* other = new FakePlayer;
    frmMain next(other);
    modMain::gLanguage = QStringLiteral("---");
    {
        LanguageDialogAnswer answer;
        next.Load();
    }
    modMain::UnloadLanguageDialog();
    EXPECT_FALSE(next.Controls().mnuTableView->isChecked());
    EXPECT_EQ(next.CaptionView(), next.Controls().List1);
    form->Controls().mnuTableView->trigger();
    EXPECT_EQ(settings::Read(QStringLiteral("Table/Shown")), QStringLiteral("True"));
}

TEST_F(CaptionTableWindowTest, BothViewsShowTheOneSelection)
{
    form->SetListIndex(3);
    EXPECT_EQ(TableRow(), 3);
    ClickRow(1);
    EXPECT_EQ(form->ListIndex(), 1);
    EXPECT_EQ(form->Controls().List1->currentIndex().row(), 1);
    // The keys move the selection as in the lines view.
    Table()->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(Table(), Qt::Key_Down);
    EXPECT_EQ(form->ListIndex(), 2);
    // A stamp moves the selection on in both.
    player->setPlaybackState(FakePlayer::Playing);
    form->Controls().chkTiming->setChecked(false);
    At(100);
    form->ButtonDown();
    At(150);
    form->ButtonUp();
    EXPECT_EQ(Line(2), QByteArrayLiteral("{100}{150}Three"));
    EXPECT_EQ(TableRow(), 3);
    EXPECT_EQ(form->ListIndex(), 3);
    // Undo brings the selection back to the caption it changed.
    form->Controls().mnuUndo->trigger();
    EXPECT_EQ(Line(2), QByteArrayLiteral("{}{}Three"));
    EXPECT_EQ(TableRow(), 2);
}

TEST_F(CaptionTableWindowTest, DeleteAndDoubleClickOnTheTableActAsOnTheList)
{
    ScriptedPrompter prompter;
    ClickRow(1);
    Table()->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(Table()->hasFocus());
    prompter.AnswerButton(QMessageBox::Ok);
    QTest::keyClick(Table(), Qt::Key_Delete);
    ASSERT_EQ(form->Captions()->count(), 4);
    EXPECT_EQ(Line(1), QByteArrayLiteral("{}{}Three"));

    // Double click edits the selected caption, or jumps to its start (with
    // real clicks in RealWindowCommandsTest, which shows the table too).
    form->Captions()->setLines({"{}{}One", "{250}{300}Two"});
    form->SetListIndex(1);
    form->Controls().mnuWillJump->setChecked(true);
    const QModelIndex cell = form->Table()->index(1, CaptionTableModel::Start);
    emit Table()->doubleClicked(cell);
    EXPECT_EQ(player->FramePosition(), 250);
    form->Controls().mnuWillEdit->setChecked(true);
    prompter.AnswerText(QStringLiteral("{250}{300}Changed"));
    emit Table()->doubleClicked(cell);
    EXPECT_EQ(prompter.Count(QStringLiteral("input")), 1);
    EXPECT_EQ(Line(1), QByteArrayLiteral("{250}{300}Changed"));
}

TEST_F(CaptionTableWindowTest, AnEditIsOneUndoStepAndARefusedOneIsTold)
{
    ScriptedPrompter prompter;
    form->Captions()->setLines({"{250}{300}One", "{}{}Two"});
    const QModelIndex start = form->Table()->index(0, CaptionTableModel::Start);
    EXPECT_TRUE(form->Table()->setData(start, QStringLiteral("#200")));
    EXPECT_EQ(Line(0), QByteArrayLiteral("{200}{300}One"));
    EXPECT_TRUE(form->Table()->setData(start, QStringLiteral("9.6")));
    EXPECT_EQ(Line(0), QByteArrayLiteral("{240}{300}One"));
    form->Controls().mnuUndo->trigger();
    EXPECT_EQ(Line(0), QByteArrayLiteral("{200}{300}One"));

    EXPECT_FALSE(form->Table()->setData(start, QStringLiteral("0:00:13")));
    EXPECT_EQ(Line(0), QByteArrayLiteral("{200}{300}One"));
    QTest::qWait(1); // the message waits for the editor to close
    ASSERT_EQ(prompter.Count(QStringLiteral("message")), 1);
    EXPECT_TRUE(prompter.asked.last().text.startsWith(OwnText(OwnKey::EditRefusedTitle)));
    EXPECT_TRUE(prompter.asked.last().text.contains(QStringLiteral("0:00:13.000 (325)")));
    EXPECT_EQ(prompter.asked.last().icon, QMessageBox::Warning);
}

// A file built so that each rule is broken once, at 25 fps under the streaming rules.
TEST_F(CaptionTableWindowTest, TheMarksTheCountAndNextProblem)
{
    ScriptedPrompter prompter;
    timing::SaveTimingRules({timing::RulePreset::Streaming, {}});
    form->Table()->SetRules(timing::ReadTimingRules().InUse());
    QTemporaryFile file;
    ASSERT_TRUE(file.open());
    file.write("{0}{50}Fine\r\n"                             // 0
               "{100}{110}Too short\r\n"                      // 1: 0.4 s
               "{200}{400}Too long\r\n"                       // 2: 8 s
               "{500}{550}Too close\r\n"                      // 3: 1 frame to the next
               "{551}{600}Fine again\r\n"                     // 4
               "{700}{725}Far too many characters to read\r\n" // 5: 31 in 1 s
               "{800}{900}A line longer than forty-two characters, yes\r\n" // 6
               "{1000}{1100}Fine at the end\r\n");
    file.close();
    ASSERT_TRUE(form->OpenTextFilePath(file.fileName()));
    auto* status = static_cast<StatusLine*>(form->Controls().lblTextFile);
    EXPECT_EQ(status->Field(), OwnText(OwnKey::ProblemCount).arg(5));
    const std::pair<int, int> marked[] = {{1, CaptionTableModel::Duration}, {2, CaptionTableModel::Duration},
                                          {3, CaptionTableModel::End},      {5, CaptionTableModel::Cps},
                                          {6, CaptionTableModel::Text}};
    for (const auto& [row, column] : marked) {
        SCOPED_TRACE(row);
        EXPECT_TRUE(form->Table()->index(row, column).data(CaptionTableModel::WarningColourRole).isValid());
        EXPECT_FALSE(form->Table()->index(row, column).data(Qt::ToolTipRole).toString().isEmpty());
    }
    EXPECT_FALSE(form->Table()->index(0, CaptionTableModel::Duration).data(CaptionTableModel::WarningColourRole).isValid());

    // Ctrl+J goes through them in order, then round to the first.
    form->SetListIndex(0);
    std::vector<int> visited;
    for (int i = 0; i < 6; ++i) {
        QTest::keyClick(form.get(), Qt::Key_J, Qt::ControlModifier);
        visited.push_back(form->ListIndex());
    }
    EXPECT_EQ(visited, (std::vector<int>{1, 2, 3, 5, 6, 1}));
    EXPECT_TRUE(form->Controls().lblTextFile->text().endsWith(OwnText(OwnKey::ProblemsWentRound)));

    // Mending a caption takes it off the count at once.
    form->Table()->setData(form->Table()->index(1, CaptionTableModel::End), QStringLiteral("#130"));
    EXPECT_EQ(status->Field(), OwnText(OwnKey::ProblemCount).arg(4));
    // With no rule broken the command says so.
    form->Table()->SetRules({});
    EXPECT_TRUE(status->Field().isEmpty());
    form->NextProblem();
    EXPECT_TRUE(form->Controls().lblTextFile->text().endsWith(OwnText(OwnKey::NoProblems)));
}

// Held from frame 100 at 25 fps: 833 ms are 20.8 frames, so a release is too
// short up to frame 120 and fine from 121; 7 s is 175 frames, too long at 276.
TEST_F(CaptionTableWindowTest, TheHeldCaptionWarnsFromTheFrameARuleIsCrossed)
{
    form->Table()->SetRules(timing::PresetRules(timing::RulePreset::Streaming));
    form->Controls().chkTiming->setChecked(false);
    player->setPlaybackState(FakePlayer::Playing);
    QLabel* held = form->Controls().lblHeld;
    EXPECT_FALSE(held->isVisible());
    At(100);
    form->ButtonDown();
    ASSERT_TRUE(held->isVisible());
    const struct {
        int frame;
        bool warning;
    } steps[] = {{101, true}, {120, true}, {121, false}, {200, false}, {275, false}, {276, true}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.frame);
        At(step.frame);
        EXPECT_EQ(held->property("warning").toBool(), step.warning);
    }
    EXPECT_TRUE(held->text().startsWith(QStringLiteral("7.040 s")));
    form->ButtonUp();
    EXPECT_FALSE(held->isVisible());
    EXPECT_EQ(Line(0), QByteArrayLiteral("{100}{276}One"));
}

// Characters are counted as the working character set decodes them: twenty
// bytes are ten Shift_JIS characters and twenty windows-1252 ones.
struct HeaderWidth {
    const char* name;
    int textShown; // pixels of the text column in view, in text widths of 'x'
};
void PrintTo(const HeaderWidth& c, std::ostream* out) { *out << c.name; }

class TableHeaderTest : public CaptionTableWindowTest, public ::testing::WithParamInterface<HeaderWidth> {};

// The text column's title stands at its left, where it is seen however much
// of the column is in view; a view wider than its columns gives the text all
// the rest.
TEST_P(TableHeaderTest, TheTextTitleStandsAtTheLeftAndTheTextColumnFillsTheView)
{
    QHeaderView* header = Table()->horizontalHeader();
    const int x = Table()->fontMetrics().horizontalAdvance(u'x');
    const int wanted = GetParam().textShown * x;
    // The window made as wide as gives the text column that much room.
    for (int tries = 0; tries < 8; ++tries) {
        const int shown = Table()->viewport()->width() - header->sectionViewportPosition(CaptionTableModel::Text);
        if (std::abs(shown - wanted) < x)
            break;
        form->resize(form->width() + wanted - shown, form->height());
        QApplication::processEvents();
    }
    Table()->Retranslate(); // the columns sized again as the window stands
    QApplication::processEvents();
    const int left = header->sectionViewportPosition(CaptionTableModel::Text);
    const int size = header->sectionSize(CaptionTableModel::Text);
    const int shown = Table()->viewport()->width();
    ASSERT_NEAR(shown - left, wanted, 2 * x);
    if (wanted > 40 * x)
        EXPECT_EQ(left + size, shown) << "the text column stops short of the view's edge";
    else
        EXPECT_GT(left + size, shown) << "the text column was cut to the view";

    // The title's pixels: those unlike the section's most common colour on its middle row.
    const QImage image = header->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const int right = std::min(left + size, shown) - 2;
    QHash<QRgb, int> seen;
    for (int px = left + 2; px < right; ++px)
        ++seen[image.pixel(px, image.height() / 2)];
    const QRgb background = std::max_element(seen.cbegin(), seen.cend()).key();
    int first = -1;
    for (int px = left + 2; px < right && first < 0; ++px)
        for (int y = 2; y < image.height() - 2; ++y)
            if (std::abs(qGray(image.pixel(px, y)) - qGray(background)) > 60) {
                first = px;
                break;
            }
    ASSERT_GE(first, 0) << "no title shows over the text column";
    EXPECT_LE(first - left, 3 * x) << "the title starts " << first - left << " px into the column";
}

INSTANTIATE_TEST_SUITE_P(Widths, TableHeaderTest,
                         ::testing::Values(HeaderWidth{"PartOfTheColumnInView", 12}, HeaderWidth{"RoomToSpare", 90}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CaptionTableWindowTest, AnotherCharacterSetIsCheckedAgain)
{
    const qint16 before = modMain::gSubtitleCharset;
    form->Table()->SetRules({0, 0, 0, 0, 15});
    modMain::gSubtitleCharset = 0; // windows-1252
    form->ApplySubtitleCharset();
    form->Captions()->setLines({"{0}{100}" + QByteArray("\x93\xfa").repeated(10)});
    const QModelIndex text = form->Table()->index(0, CaptionTableModel::Text);
    EXPECT_EQ(form->Table()->ProblemCount(), 1);
    EXPECT_TRUE(text.data(CaptionTableModel::WarningColourRole).isValid());
    modMain::gSubtitleCharset = 128; // Shift_JIS
    form->ApplySubtitleCharset();
    EXPECT_EQ(form->Table()->ProblemCount(), 0);
    EXPECT_FALSE(text.data(CaptionTableModel::WarningColourRole).isValid());
    EXPECT_EQ(text.data().toString(), QString(10, QChar(0x65e5)));
    modMain::gSubtitleCharset = before;
    form->ApplySubtitleCharset();
}

} // namespace
