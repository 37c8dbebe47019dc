// The video's own frame rate in the main window, with a fake player that
// reports the rate: the menu item chosen, the fifth item, the frame counts of
// the limits, the header saved, the status line, and the SubRip export.
#include "window/frmMain.h"
#include "timing/CaptioningSession.h"

#include "captions/CaptionLine.h"
#include "captions/CaptionListModel.h"
#include "captions/CaptionTableModel.h"
#include "i18n/OwnTexts.h"
#include "i18n/StringTable.h"
#include "support/FileBytes.h"
#include "support/FakePlayer.h"
#include "support/ScopedLanguage.h"
#include "support/ScriptedPrompter.h"
#include "waveform/WaveformStrip.h"
#include "window/WaveformPane.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace {

using i18n::OwnKey;
using i18n::OwnText;

const QString& T(int key) { return modMain::gInterfaceText[key]; }

class VideoRateTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        modMain::LoadInterfaceTexts(0);
        player = new FakePlayer;
        form = std::make_unique<frmMain>(player);
        form->CalculateFrames(25);
        form->ApplyTexts();
        ASSERT_TRUE(dir.isValid());
    }
    QString Path(const QString& name) const { return dir.filePath(name); }
    void Write(const QString& name, const QByteArray& bytes)
    {
        QFile f(Path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    void OpenText(const QByteArray& bytes, const QString& name = QStringLiteral("captions.sub"))
    {
        Write(name, bytes);
        prompts.AnswerText(Path(name));
        form->Controls().mnuOpenText->trigger();
    }
    void OpenVideo(double fps, bool variable = false, const QString& name = QStringLiteral("film.mp4"))
    {
        player->setFrameRate(fps, variable);
        Write(name, "video");
        prompts.AnswerText(Path(name));
        form->Controls().mnuOpenVideo->trigger();
    }
    QByteArray Save(const QString& name = QStringLiteral("out.sub"))
    {
        prompts.AnswerText(Path(name));
        form->SaveSubtitleFile();
        return ReadAll(Path(name));
    }
    QAction* Checked() const
    {
        for (QAction* a : {form->Controls().mnu15fps, form->Controls().mnu20fps, form->Controls().mnu25fps, form->Controls().mnu30fps, form->Controls().mnuVideoFps})
            if (a->isChecked())
                return a;
        return nullptr;
    }

    ScriptedPrompter prompts;
    FakePlayer* player = nullptr;
    std::unique_ptr<frmMain> form;
    QTemporaryDir dir;
};

TEST_F(VideoRateTest, OpeningAVideoChoosesItsRate)
{
    struct Case {
        double reported;            // what libmpv says
        const char* item;           // the item checked
        timing::FrameRate inUse;
        const char* fifthText;      // the fifth item, when shown
        qint16 minFrames, maxFrames; // of 800 and 3000 ms
        const char* header;
    } cases[] = {
        {23.976024628, "mnuVideoFps", {24000, 1001}, "23.976 FPS (video)", 19, 71, "{1}{1}23.976"},
        {25, "mnu25fps", 25, nullptr, 20, 75, "{1}{1}25.000"},
        {29.97002997, "mnuVideoFps", {30000, 1001}, "29.970 FPS (video)", 23, 89, "{1}{1}29.970"},
        {50, "mnuVideoFps", 50, "50.000 FPS (video)", 40, 150, "{1}{1}50.000"},
        {59.94005994, "mnuVideoFps", {60000, 1001}, "59.940 FPS (video)", 47, 179, "{1}{1}59.940"},
        {30.004, "mnu30fps", 30, nullptr, 24, 90, "{1}{1}30.000"}, // within 0.01: the menu's own
        {15, "mnu15fps", 15, nullptr, 12, 45, "{1}{1}15.000"},
        {24, "mnuVideoFps", 24, "24.000 FPS (video)", 19, 72, "{1}{1}24.000"},
    };
    OpenText("{10}{20}a\r\n");
    int i = 0;
    QString savedFor; // the rate the last save wrote
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reported);
        // The captions were saved for the last video's rate: its conversion
        // to this one's is offered, and declined.
        const int questions = prompts.Count(QStringLiteral("message"));
        if (!savedFor.isEmpty())
            prompts.AnswerButton(QMessageBox::No);
        OpenVideo(c.reported, false, QStringLiteral("film%1.mp4").arg(i++));
        if (!savedFor.isEmpty()) {
            ASSERT_EQ(prompts.Count(QStringLiteral("message")), questions + 1);
            EXPECT_TRUE(prompts.asked.last().text.startsWith(QStringLiteral("The captions are timed for %1 FPS").arg(savedFor)))
                << prompts.asked.last().text.toStdString();
        }
        ASSERT_NE(Checked(), nullptr);
        EXPECT_EQ(Checked()->objectName(), QLatin1String(c.item));
        EXPECT_EQ(form->Session().mFps, c.inUse);
        EXPECT_EQ(form->Controls().mnuVideoFps->isVisible(), c.fifthText != nullptr);
        if (c.fifthText)
            EXPECT_EQ(form->Controls().mnuVideoFps->text(), QLatin1String(c.fifthText));
        EXPECT_EQ(form->Session().mMinFrames, c.minFrames);
        EXPECT_EQ(form->Session().mMaxFrames, c.maxFrames);
        EXPECT_EQ(Save(), QByteArray(c.header) + "\r\n{10}{20}a\r\n");
        savedFor = QString::fromLatin1(c.header).mid(6);
    }
}

TEST_F(VideoRateTest, AnotherItemWinsUntilTheNextVideoAndCloseAllKeepsTheRate)
{
    OpenText("{10}{20}a\r\n");
    OpenVideo(23.976024628);
    ASSERT_TRUE(form->Controls().mnuVideoFps->isChecked());
    form->Controls().mnu20fps->trigger();
    EXPECT_EQ(form->Session().mFps, 20);
    EXPECT_EQ(form->Session().mMinFrames, 16);
    EXPECT_TRUE(form->Controls().mnuVideoFps->isVisible()) << "the video's item stays to go back to";
    EXPECT_EQ(Save(), "{1}{1}20.000\r\n{10}{20}a\r\n");
    form->Controls().mnuVideoFps->trigger();
    EXPECT_EQ(form->Session().mFps, timing::FrameRate(24000, 1001));
    EXPECT_EQ(form->Session().mMinFrames, 19);

    prompts.AnswerButton(QMessageBox::No); // saved for 20: the conversion is declined
    OpenVideo(59.94005994, false, QStringLiteral("other.mp4")); // replaces the fifth item
    EXPECT_EQ(form->Controls().mnuVideoFps->text(), QStringLiteral("59.940 FPS (video)"));
    EXPECT_EQ(form->Session().mFps, timing::FrameRate(60000, 1001));

    form->CloseAll();
    EXPECT_EQ(form->Session().mFps, timing::FrameRate(60000, 1001));
    EXPECT_TRUE(form->Controls().mnuVideoFps->isChecked());
    EXPECT_EQ(form->Session().mMinFrames, 47);

    // A player that cannot tell the rate leaves the one chosen.
    OpenVideo(0, false, QStringLiteral("unknown.mp4"));
    EXPECT_EQ(form->Session().mFps, timing::FrameRate(60000, 1001));
    EXPECT_EQ(form->Controls().lblVideoFile->text(), T(49) + QLatin1Char(' ') + Path(QStringLiteral("unknown.mp4")));
}

TEST_F(VideoRateTest, TheVideosStatusLineNamesItsRateAndAFileSavedForAnother)
{
    const QString video = T(49) + QLatin1Char(' ') + Path(QStringLiteral("film.mp4"));
    OpenVideo(23.976024628);
    EXPECT_EQ(form->Controls().lblVideoFile->text(), video + QStringLiteral(" (23.976 FPS)"));

    // Timed with the menu left at 25: the header says so, and the status line
    // with it; the conversion offered is declined.
    prompts.AnswerButton(QMessageBox::No);
    OpenText("{1}{1}25.000\r\n{10}{20}a\r\n");
    EXPECT_EQ(prompts.asked.last().text, OwnText(OwnKey::ConvertRateQuestion).arg(QStringLiteral("25.000"), QStringLiteral("23.976")));
    EXPECT_EQ(form->Captions()->line(0), QByteArray("{10}{20}a"));
    const QString other = QStringLiteral("; ") + OwnText(OwnKey::CaptionsSavedForOtherRate).arg(QStringLiteral("25.000"));
    EXPECT_EQ(form->Controls().lblVideoFile->text(), video + QStringLiteral(" (23.976 FPS)") + other);
    EXPECT_EQ(form->Session().mFps, timing::FrameRate(24000, 1001)) << "the header is not used for timing";

    // The same rate written with three decimals is no other rate.
    OpenText("{1}{1}23.976\r\n{10}{20}a\r\n", QStringLiteral("right.sub"));
    EXPECT_EQ(form->Controls().lblVideoFile->text(), video + QStringLiteral(" (23.976 FPS)"));
    OpenText("plain text\r\n", QStringLiteral("plain.txt"));
    EXPECT_EQ(form->Controls().lblVideoFile->text(), video + QStringLiteral(" (23.976 FPS)"));

    // Found variable while playing: the status line says so.
    prompts.AnswerButton(QMessageBox::No);
    OpenText("{1}{1}25.000\r\n{10}{20}a\r\n");
    player->setFrameRate(18.367347717, true);
    EXPECT_EQ(form->Controls().lblVideoFile->text(), QString(video + QStringLiteral(" (18.367 FPS, ")
                                                  + OwnText(OwnKey::VariableFrameRate) + QLatin1Char(')') + other));

    // A change of language puts the line in the new language; the file name stays.
    {
        ScopedLanguage spanish(1);
        form->ApplyTexts();
        EXPECT_EQ(form->Controls().lblVideoFile->text(),
                  QStringLiteral("Vídeo cargado del archivo ") + Path(QStringLiteral("film.mp4"))
                      + QStringLiteral(" (18.367 FPS, velocidad de fotogramas variable); los subtítulos se guardaron para 25.000 FPS"));
    }
}

// The rate menu changed without converting, then saved: the file says 30,
// so a video of the rate the captions were opened at is another rate, and
// the conversion it offers keeps the times the saved file plays them at, in
// the export too. Undone, the rate goes back to the one saved.
TEST_F(VideoRateTest, TheRateSavedIsWhatTheNextVideoIsComparedWith)
{
    OpenText("{1}{1}25.000\r\n{25}{50}a\r\n");
    form->Controls().mnu30fps->trigger();
    EXPECT_EQ(Save(QStringLiteral("at30.sub")), QByteArray("{1}{1}30.000\r\n{25}{50}a\r\n"));

    prompts.AnswerButton(QMessageBox::Yes);
    OpenVideo(25);
    ASSERT_EQ(prompts.Count(QStringLiteral("message")), 1);
    EXPECT_EQ(prompts.asked.last().text, OwnText(OwnKey::ConvertRateQuestion).arg(QStringLiteral("30.000"), QStringLiteral("25.000")));
    EXPECT_EQ(form->Captions()->line(0), QByteArray("{21}{42}a"));
    EXPECT_EQ(form->Session().mFps, 25);
    prompts.AnswerText(Path(QStringLiteral("delivered.srt")));
    form->Controls().mnuExportSrt->trigger();
    EXPECT_EQ(ReadAll(Path(QStringLiteral("delivered.srt"))), QByteArray("1\r\n00:00:00,840 --> 00:00:01,680\r\na\r\n\r\n"));

    // Undone: the frames the file holds, at its rate, and the status line says the file is for 30.
    form->Controls().mnuUndo->trigger();
    EXPECT_EQ(form->Captions()->line(0), QByteArray("{25}{50}a"));
    EXPECT_EQ(form->Session().mFps, 30);
    EXPECT_TRUE(form->Controls().mnu30fps->isChecked());
    const QString video = T(49) + QLatin1Char(' ') + Path(QStringLiteral("film.mp4")) + QStringLiteral(" (25.000 FPS)");
    EXPECT_EQ(form->Controls().lblVideoFile->text(),
              video + QStringLiteral("; ") + OwnText(OwnKey::CaptionsSavedForOtherRate).arg(QStringLiteral("30.000")));
    // Saved for the video's rate, the warning goes, and no video of that rate asks again.
    form->Controls().mnu25fps->trigger();
    Save(QStringLiteral("at25.sub"));
    EXPECT_EQ(form->Controls().lblVideoFile->text(), video);
    OpenVideo(25, false, QStringLiteral("again.mp4"));
    EXPECT_EQ(prompts.Count(QStringLiteral("message")), 1);
    EXPECT_EQ(form->Captions()->line(0), QByteArray("{25}{50}a"));
}

// A SubRip file read at 25 before a 23.976 video: converted, the table's
// times and the strip's bands, which count the video's frames, agree; undone,
// the table shows the times at 25 again while the bands stay where the
// frames play in the video, and the status line says the captions are
// timed for another rate until they are converted again.
TEST_F(VideoRateTest, ATimedFileForAnotherRateIsNamedOnTheStatusLineThroughUndoAndRedo)
{
    OpenText("1\r\n00:00:01,000 --> 00:00:03,000\r\nOne\r\n", QStringLiteral("client.srt"));
    prompts.AnswerButton(QMessageBox::Yes);
    OpenVideo(23.976024628);
    ASSERT_EQ(prompts.Count(QStringLiteral("message")), 1);
    const QString video = T(49) + QLatin1Char(' ') + Path(QStringLiteral("film.mp4")) + QStringLiteral(" (23.976 FPS)");
    const QString other = QStringLiteral("; ") + OwnText(OwnKey::CaptionsTimedForOtherRate).arg(QStringLiteral("25.000"));
    const auto start = [&] { return form->Table()->index(0, CaptionTableModel::Start).data().toString(); };
    const auto bandStart = [&] {
        return form->Waveform()->Strip()->Window().FrameSeconds(captions::ReadStartFrame(form->Captions()->line(0)).value_or(-1));
    };
    EXPECT_EQ(form->Captions()->line(0), QByteArray("{24}{72}One"));
    EXPECT_EQ(form->Controls().lblVideoFile->text(), video);
    EXPECT_EQ(start(), QStringLiteral("0:00:01.001 (24)"));
    EXPECT_NEAR(bandStart(), 1.001, 0.0005);

    form->Controls().mnuUndo->trigger();
    EXPECT_EQ(form->Captions()->line(0), QByteArray("{25}{75}One"));
    EXPECT_EQ(form->Session().mFps, 25);
    EXPECT_EQ(start(), QStringLiteral("0:00:01.000 (25)"));
    EXPECT_NEAR(bandStart(), 1.043, 0.0005);
    EXPECT_EQ(form->Controls().lblVideoFile->text(), video + other);
    {
        ScopedLanguage dutch(2);
        form->ApplyTexts();
        EXPECT_TRUE(form->Controls().lblVideoFile->text().endsWith(QStringLiteral("; de ondertitels zijn getimed voor 25.000 FPS")))
            << form->Controls().lblVideoFile->text().toStdString();
    }
    form->ApplyTexts();

    form->Controls().mnuRedo->trigger();
    EXPECT_EQ(form->Controls().lblVideoFile->text(), video);
    EXPECT_EQ(start(), QStringLiteral("0:00:01.001 (24)"));
}

TEST_F(VideoRateTest, TheFifthItemAndTheExportCommandFollowTheLanguage)
{
    OpenText("{10}{20}a\r\n");
    OpenVideo(29.97002997);
    EXPECT_EQ(form->Controls().mnuExportSrt->text(), QStringLiteral("Export SubRip file..."));
    for (int language : {1, 2, 3, 4}) {
        ScopedLanguage chosen(language);
        form->ApplyTexts();
        EXPECT_EQ(form->Controls().mnuVideoFps->text(), OwnText(OwnKey::VideoFrameRateItem, language).arg("29.970"));
        EXPECT_EQ(form->Controls().mnuExportSrt->text(), OwnText(OwnKey::ExportSubRip, language));
    }
    ScopedLanguage greek(3);
    form->ApplyTexts();
    EXPECT_EQ(form->Controls().mnuVideoFps->text(), QStringLiteral("29.970 FPS (βίντεο)"));
}

TEST_F(VideoRateTest, ExportWritesTheTimedCaptionsAtTheRateInUseAndCountsTheRest)
{
    EXPECT_FALSE(form->Controls().mnuExportSrt->isEnabled());
    OpenText("{12}{24}{y:i}one|two\r\n{}{}untimed\r\n{100}{}open\r\n{200}{300}caf\xE9\r\n");
    OpenVideo(23.976024628);
    ASSERT_TRUE(form->Controls().mnuExportSrt->isEnabled()) << "enabled with the save command";
    // The file's part of the line, before the note that both files are open.
    const QString hint = QStringLiteral("; ") + OwnText(OwnKey::TimingHint);
    ASSERT_TRUE(form->Controls().lblTextFile->text().endsWith(hint));
    const QString textStatus = form->Controls().lblTextFile->text().chopped(hint.size());

    prompts.AnswerText(Path(QStringLiteral("movie")));
    form->Controls().mnuExportSrt->trigger();
    EXPECT_EQ(ReadAll(Path(QStringLiteral("movie.srt"))),
              QByteArray("1\r\n00:00:00,501 --> 00:00:01,001\r\n<i>one</i>\r\ntwo\r\n\r\n"
                         "2\r\n00:00:08,342 --> 00:00:12,513\r\ncaf\xC3\xA9\r\n\r\n"));
    EXPECT_EQ(prompts.Count(QStringLiteral("message")), 0);
    // The left-out count, then what the export wrote.
    const QString exported = QStringLiteral("; Exported 2 captions to ") + Path(QStringLiteral("movie.srt"));
    EXPECT_EQ(form->Controls().lblTextFile->text(),
              textStatus + QStringLiteral("; ") + OwnText(OwnKey::ExportLeftOut).arg(2) + exported);
    {
        ScopedLanguage italian(4);
        form->ApplyTexts();
        EXPECT_EQ(form->Controls().lblTextFile->text(),
                  QString(textStatus).replace(QStringLiteral("Loaded text from file"), QStringLiteral("Testo caricato dal file"))
                      + QStringLiteral("; Esclusi dal file SubRip, senza inizio o fine: 2") + exported);
    }
    form->ApplyTexts();

    // The name rule and the question of the save command; No keeps the old file.
    form->Captions()->setLines({"{25}{50}new"});
    prompts.AnswerText(Path(QStringLiteral("movie")));
    prompts.AnswerButton(QMessageBox::No);
    form->Controls().mnuExportSrt->trigger();
    EXPECT_EQ(prompts.Count(QStringLiteral("message")), 1);
    EXPECT_TRUE(ReadAll(Path(QStringLiteral("movie.srt"))).startsWith("1\r\n00:00:00,501"));

    // Every caption timed: the count goes from the status line.
    form->Controls().mnu25fps->trigger();
    prompts.AnswerText(Path(QStringLiteral("at25.srt")));
    form->Controls().mnuExportSrt->trigger();
    EXPECT_EQ(ReadAll(Path(QStringLiteral("at25.srt"))), QByteArray("1\r\n00:00:01,000 --> 00:00:02,000\r\nnew\r\n\r\n"));
    EXPECT_EQ(form->Controls().lblTextFile->text(),
              textStatus + QStringLiteral("; Exported 1 caption to ") + Path(QStringLiteral("at25.srt")));

    // A file that cannot be written is reported.
    prompts.AnswerText(Path(QStringLiteral("missing/folder/x.srt")));
    form->Controls().mnuExportSrt->trigger();
    ASSERT_EQ(prompts.Count(QStringLiteral("message")), 2);
    EXPECT_EQ(prompts.asked.last().icon, QMessageBox::Critical);
}

} // namespace
