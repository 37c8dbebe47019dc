// The main window's caption commands: opening, saving and editing, with the
// dialogs answered by a script.
#include "window/frmMain.h"

#include "app/RecentFiles.h"
#include "app/Settings.h"
#include "captions/CaptionDocument.h"
#include "captions/CaptionListModel.h"
#include "i18n/OwnTexts.h"
#include "i18n/StringTable.h"
#include "support/FileBytes.h"
#include "support/FakePlayer.h"
#include "support/ScopedLanguage.h"
#include "support/ScriptedPrompter.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Looks up the text in the language loaded at the moment of the call, so the expectations follow
// the interface language instead of holding fixed wording.
const QString& T(int key) { return modMain::gInterfaceText[key]; }

// The status line ends with the encoding in use: these files are plain ASCII.
const QString kLatin = QStringLiteral(" (windows-1252)");

// Each test gets a fresh window, a fake player and a temporary folder of its own. Answers are
// queued in prompts before the command that needs them runs, and the dialogs shown can be read
// back from prompts.asked in order. Counts taken from prompts cover the whole test, so later steps
// compare against a count taken earlier.
class CaptionCommandsTest : public ::testing::Test {
protected:
    // The texts must be loaded before ApplyTexts, which puts them on the window. Language 0 is the
    // one the tests expect unless they switch.
    void SetUp() override
    {
        modMain::LoadInterfaceTexts(0);
        player = new FakePlayer;
        form = std::make_unique<frmMain>(player);
        form->ApplyTexts();
        // A fatal failure in SetUp makes the test framework skip the test body, so no test writes
        // to a folder that could not be made.
        ASSERT_TRUE(dir.isValid());
    }
    // Only builds the path; nothing is created, which is why tests can also use it to name files
    // that do not exist.
    QString Path(const QString& name) const { return dir.filePath(name); }

    // Opens `bytes` as a text file through the menu.
    void Open(const QByteArray& bytes, const QString& name = QStringLiteral("Movie.TXT"))
    {
        // The file has to exist and the answer has to be queued before the trigger, because the
        // command runs to its end inside trigger(). Opening twice with the default name overwrites
        // the earlier file.
        Write(Path(name), bytes);
        prompts.AnswerText(Path(name));
        form->Controls().mnuOpenText->trigger();
    }
    // The content need not be a real video, since the player is a fake. Calling failNextLoad on
    // the player beforehand makes this opening fail.
    void OpenVideo()
    {
        Write(Path(QStringLiteral("film.avi")), "video");
        prompts.AnswerText(Path(QStringLiteral("film.avi")));
        form->Controls().mnuOpenVideo->trigger();
    }
    QList<QByteArray> Lines() const { return form->Captions()->lines(); }

    // Declared before form and so destroyed after it: the window can still reach the prompter
    // while it closes.
    ScriptedPrompter prompts;
    // The fixture keeps this pointer only to steer and inspect the player handed to the window; it
    // does not delete it. A test that rebuilds the window must set it again.
    FakePlayer* player = nullptr;
    std::unique_ptr<frmMain> form;
    QTemporaryDir dir;
};

TEST_F(CaptionCommandsTest, OpeningATextFileFillsTheListAndReportsIt)
{
    // Covers the reading rules in one file: blank and space-only lines are dropped, a bare \n ends
    // a line like \r\n, and the {1}{1}25.000 frame rate header is not a caption. Outer spaces go,
    // so "  {10}{60}Hi  " becomes "{10}{60}Hi", but a leading tab stays part of the text. Lines
    // without timing get "{}{}" in front.
    Open("Hello\r\n\r\n   \r\nWorld\n{1}{1}25.000\r\n  {10}{60}Hi  \r\n\tTab\r\n");
    EXPECT_EQ(Lines(), (QList<QByteArray>{"{}{}Hello", "{}{}World", "{10}{60}Hi", "{}{}\tTab"}));
    EXPECT_EQ(form->ListIndex(), 0);
    EXPECT_EQ(form->Controls().lblTextFile->text(), T(48) + QLatin1Char(' ') + Path(QStringLiteral("Movie.TXT")) + kLatin);
    EXPECT_EQ(form->Controls().lblVideoFile->text(), T(25));
    EXPECT_TRUE(form->Controls().mnuClose->isEnabled());
    EXPECT_FALSE(form->Controls().List1->isEnabled()); // no video yet
    // The remembered folder ends with a slash, and the dialogs get it back in exactly that form.
    EXPECT_EQ(settings::Read(QStringLiteral("LastFolder")), dir.path() + QLatin1Char('/'));
    EXPECT_EQ(prompts.asked[0].text, QStringLiteral("Text and subtitle files|*.txt;*.sub;*.srt;*.vtt;*.ass;*.ssa"));
    EXPECT_EQ(prompts.asked[0].title, T(44));

    // The video opened second enables the working controls.
    OpenVideo();
    EXPECT_TRUE(form->Controls().List1->isEnabled());
    EXPECT_TRUE(form->Controls().chkTiming->isChecked());
    EXPECT_EQ(form->Controls().lblVideoFile->text(), T(49) + QLatin1Char(' ') + Path(QStringLiteral("film.avi")));
    // The next dialog starts in the remembered folder.
    prompts.AnswerText(QString());
    // The empty answer cancels the dialog, but the folder it was offered is still recorded, and
    // that is what is checked.
    form->Controls().mnuOpenText->trigger();
    EXPECT_EQ(prompts.asked.last().preset, dir.path() + QLatin1Char('/'));
}

// Linux file names keep their case: two names that differ only in case are
// two files, and the status lines name the one that was opened.
TEST_F(CaptionCommandsTest, StatusLinesShowThePathsAsTheyAre)
{
    struct Case {
        const char* name;
        QByteArray text;
    } cases[] = {{"Caps-Final.TXT", "Upper\r\n"}, {"caps-final.txt", "lower\r\n"}};
    // Both files are written before either is opened. If the two names led to one file, the second
    // write would replace the first and the first opening would show "lower".
    for (const auto& c : cases)
        Write(Path(QLatin1String(c.name)), c.text);
    for (const auto& c : cases) {
        prompts.AnswerText(Path(QLatin1String(c.name)));
        form->Controls().mnuOpenText->trigger();
        // chopped(2) takes off the \r\n, so "Upper\r\n" is expected in the list as "{}{}Upper".
        EXPECT_EQ(Lines(), QList<QByteArray>{"{}{}" + c.text.chopped(2)}) << c.name;
        EXPECT_EQ(form->Controls().lblTextFile->text(), T(48) + QLatin1Char(' ') + Path(QLatin1String(c.name)) + kLatin) << c.name;
    }
    Write(Path(QStringLiteral("Film Cut.MKV")), "video");
    prompts.AnswerText(Path(QStringLiteral("Film Cut.MKV")));
    form->Controls().mnuOpenVideo->trigger();
    EXPECT_EQ(form->Controls().lblVideoFile->text(), T(49) + QLatin1Char(' ') + Path(QStringLiteral("Film Cut.MKV")));
}

TEST_F(CaptionCommandsTest, AVideoFirstAsksForTheTextAndAFailedLoadStillGoesOn)
{
    // The failure applies to the next load only: further down, an OpenVideo without this call
    // succeeds again.
    player->failNextLoad(QStringLiteral("unrecognized file format"));
    OpenVideo();
    ASSERT_EQ(prompts.Count(QStringLiteral("message")), 1);
    EXPECT_TRUE(prompts.asked.last().text.startsWith(T(50)));
    EXPECT_EQ(prompts.asked.last().icon, QMessageBox::Warning);
    // No text file has been opened yet either, so this line shows its own "nothing open" text.
    EXPECT_EQ(form->Controls().lblTextFile->text(), T(24));
    // No video is open: the status says so and names no file.
    EXPECT_EQ(form->Controls().lblVideoFile->text(), T(25));
    // Close is available although the load failed, while the list stays disabled because there are
    // no captions.
    EXPECT_TRUE(form->Controls().mnuClose->isEnabled());
    EXPECT_FALSE(form->Controls().List1->isEnabled());
    // Captions loaded: a failed video load still enables the working controls.
    Open("a\r\n");
    // The earlier failure is not made good by opening a text: captions alone do not enable the
    // list. Trying a video once captions are there does, even if that load fails too.
    EXPECT_FALSE(form->Controls().List1->isEnabled()); // the video did not load
    player->failNextLoad(QStringLiteral("unrecognized file format"));
    OpenVideo();
    EXPECT_TRUE(form->Controls().List1->isEnabled());
    EXPECT_TRUE(form->Controls().mnuSave->isEnabled());
    EXPECT_EQ(form->Controls().lblVideoFile->text(), T(25));

    // A video that loaded, replaced by one that does not: no video is open any more.
    OpenVideo();
    // Makes sure a video really was open; otherwise the empty media file checked below would prove
    // nothing.
    ASSERT_FALSE(player->MediaFile().isEmpty());
    player->failNextLoad(QStringLiteral("unrecognized file format"));
    OpenVideo();
    EXPECT_TRUE(player->MediaFile().isEmpty());
    EXPECT_EQ(form->Controls().lblVideoFile->text(), T(25));
    // With the working controls enabled, a timing hint follows the path and encoding, separated by
    // "; ". It stays when the video is lost.
    EXPECT_EQ(form->Controls().lblTextFile->text(), T(48) + QLatin1Char(' ') + Path(QStringLiteral("Movie.TXT")) + kLatin
                                                        + QStringLiteral("; ") + i18n::OwnText(i18n::OwnKey::TimingHint));
}

// The three file dialogs: their filters and titles, and the folder they start
// in: the remembered one, or the user's home folder before anything was chosen.
TEST_F(CaptionCommandsTest, FileDialogsStartInTheLastFolderOrTheHomeFolder)
{
    // Nothing is opened in this test, so the controls are enabled by hand before the save command
    // is triggered.
    form->EnableControls();
    // One row per dialog. title is the key of the interface text, and an empty filter means that
    // the filter is not compared.
    struct Case {
        QAction* command;
        const char* kind;
        QString filter;
        int title;
    } cases[] = {
        {form->Controls().mnuOpenText, "open", QStringLiteral("Text and subtitle files|*.txt;*.sub;*.srt;*.vtt;*.ass;*.ssa"), 44},
        {form->Controls().mnuOpenVideo, "open", QString(), 45},
        {form->Controls().mnuSave, "save", QStringLiteral("MicroDVD Subtitle File|*.sub;"), 52},
    };
    // The first pass has no stored folder and expects the home folder; the second expects the
    // stored one unchanged, spaces included.
    for (const QString& lastFolder : {QString(), QStringLiteral("/films/Movie One/")}) {
        // Removing the group name deletes every key under it, so the first pass does not see a
        // folder left in the settings.
        QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Tavrel")).remove(QStringLiteral("Settings"));
        if (!lastFolder.isEmpty())
            settings::Save(QStringLiteral("LastFolder"), lastFolder);
        for (const auto& c : cases) {
            prompts.AnswerText(QString());
            c.command->trigger();
            const auto& asked = prompts.asked.last();
            EXPECT_EQ(asked.kind, QLatin1String(c.kind));
            EXPECT_EQ(asked.preset, lastFolder.isEmpty() ? QDir::homePath() : lastFolder) << c.title;
            EXPECT_EQ(asked.title, T(c.title));
            if (!c.filter.isEmpty())
                EXPECT_EQ(asked.text, c.filter);
        }
    }
    // A cancelled dialog remembers nothing.
    EXPECT_EQ(settings::Read(QStringLiteral("LastFolder")), QStringLiteral("/films/Movie One/"));
}

// The save and export dialogs suggest the text file's name with their own
// extension, in the last folder used, else beside the text file.
TEST_F(CaptionCommandsTest, TheSaveDialogsSuggestTheTextFilesNameInTheLastFolderOrBesideIt)
{
    // Saving and exporting need a video as well as captions. With the video opened here, each Open
    // in the loop completes the pair.
    OpenVideo();
    const QString here = dir.path() + QLatin1Char('/');
    // An empty lastFolder keeps what opening the text file stored, which is its own folder.
    // Another path replaces that value, and nullptr deletes it to reach the fallback. For the
    // name, only the last extension is exchanged: "film.en.sub" gives "film.en.srt", and "notes",
    // which has none, gives "notes.sub".
    struct Case {
        const char* textFile;
        const char* lastFolder; // after the text file was opened; nullptr: none stored
        QAction* command;
        QString folder;
        const char* name;
    } cases[] = {
        {"Movie.TXT", "", form->Controls().mnuSave, here, "Movie.sub"},
        {"Movie.TXT", "/films/Other/", form->Controls().mnuSave, QStringLiteral("/films/Other/"), "Movie.sub"},
        {"Movie.TXT", nullptr, form->Controls().mnuSave, here, "Movie.sub"},
        {"Movie.TXT", nullptr, form->Controls().mnuExportSrt, here, "Movie.srt"},
        {"film.en.sub", "", form->Controls().mnuExportSrt, here, "film.en.srt"},
        {"film.en.sub", "", form->Controls().mnuSave, here, "film.en.sub"},
        {"notes", "", form->Controls().mnuSave, here, "notes.sub"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.textFile);
        // Opening stores the folder itself, so the stored value can be changed only after this
        // call.
        Open("{1}{2}a\r\n", QLatin1String(c.textFile));
        ASSERT_EQ(Lines(), QList<QByteArray>{"{1}{2}a"});
        if (!c.lastFolder)
            QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Tavrel"))
                .remove(QStringLiteral("Settings/LastFolder"));
        else if (*c.lastFolder)
            settings::Save(QStringLiteral("LastFolder"), QLatin1String(c.lastFolder));
        // Cancelling keeps the rounds apart: no file is written that a later round would have to
        // ask about.
        prompts.AnswerText(QString());
        c.command->trigger();
        const auto& asked = prompts.asked.last();
        // If the command had shown no dialog, the last entry would still be the "open" dialog of
        // the text file, and the checks below would compare the wrong one.
        ASSERT_EQ(asked.kind, QStringLiteral("save"));
        EXPECT_EQ(asked.preset.toStdString(), c.folder.toStdString()) << c.command->objectName().toStdString();
        EXPECT_EQ(asked.name.toStdString(), c.name) << c.command->objectName().toStdString();
    }
}

// A save and an export say on the status line how many captions they wrote
// and where, and the file written joins Recent files.
TEST_F(CaptionCommandsTest, ASaveAndAnExportSayWhatTheyWroteAndJoinRecentFiles)
{
    OpenVideo();
    // The saved count depends on the answer about untimed captions, the exported count does not.
    // With a and c timed and b untimed, Yes saves 3 and No saves 2, while the export writes 2 both
    // times. A row with every caption timed has no answer because no question comes.
    struct Case {
        QByteArray text;
        std::optional<QMessageBox::StandardButton> untimed; // the answer to the untimed question
        const char* saved;
        const char* exported;
    } cases[] = {
        {"{1}{2}a\r\n{3}{4}b\r\n{5}{6}c\r\n", {}, "Saved 3 captions to %1", "Exported 3 captions to %1"},
        {"{1}{2}a\r\n{}{}b\r\n{5}{6}c\r\n", QMessageBox::Yes, "Saved 3 captions to %1", "Exported 2 captions to %1"},
        {"{1}{2}a\r\n{}{}b\r\n{5}{6}c\r\n", QMessageBox::No, "Saved 2 captions to %1", "Exported 2 captions to %1"},
        {"{}{}a\r\n", QMessageBox::No, "Saved 0 captions to %1", "Exported 0 captions to %1"},
    };
    int i = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        // A save without the untimed captions leaves the list unsaved: the next file asks first.
        if (form->Document().IsModified())
            prompts.AnswerButton(QMessageBox::Discard);
        Open(c.text);
        // The note at the end of the line (the first opening's hint) gives way to what the save wrote.
        QString loaded = form->Controls().lblTextFile->text();
        const QString hint = QStringLiteral("; ") + i18n::OwnText(i18n::OwnKey::TimingHint);
        if (loaded.endsWith(hint))
            loaded.chop(hint.size());
        // A new name for each case, so that no question about replacing a file comes up among the
        // scripted answers.
        const QString sub = Path(QStringLiteral("saved%1.sub").arg(i));
        prompts.AnswerText(sub);
        if (c.untimed)
            prompts.AnswerButton(*c.untimed);
        ASSERT_TRUE(form->SaveSubtitleFile());
        EXPECT_EQ(form->Controls().lblTextFile->text().toStdString(),
                  (loaded + QStringLiteral("; ") + QLatin1String(c.saved).arg(sub)).toStdString());
        // The newest file comes first in the list.
        EXPECT_EQ(files::ReadRecentFiles().value(0).toStdString(), sub.toStdString());

        // The counter moves on only here, so the save and the export of one case share a number.
        const QString srt = Path(QStringLiteral("exported%1.srt").arg(i++));
        prompts.AnswerText(srt);
        form->ExportSubRipFile();
        ASSERT_TRUE(QFile::exists(srt));
        EXPECT_TRUE(form->Controls().lblTextFile->text().endsWith(QStringLiteral("; ") + QLatin1String(c.exported).arg(srt)))
            << form->Controls().lblTextFile->text().toStdString();
        // The export came after the save and therefore stands before it; entries from earlier
        // cases follow behind these two.
        EXPECT_EQ(files::ReadRecentFiles().mid(0, 2).join(u' ').toStdString(), (srt + u' ' + sub).toStdString());
    }
    // The file menu's Recent files lists them as well.
    const QList<QAction*> items = form->Controls().mnuRecent->actions();
    ASSERT_FALSE(items.isEmpty());
    // Four cases count from 0 to 3, so the last file written is exported3.srt.
    EXPECT_TRUE(items[0]->text().contains(QStringLiteral("exported3.srt"))) << items[0]->text().toStdString();

    // A failed save says nothing on the status line and remembers nothing.
    const QString before = form->Controls().lblTextFile->text();
    const QStringList recent = files::ReadRecentFiles();
    // The folders in this path do not exist, so the file cannot be created.
    prompts.AnswerText(Path(QStringLiteral("missing/folder/out.sub")));
    // The list still holds the untimed caption of the last case, so the untimed question comes up
    // here too and needs an answer.
    prompts.AnswerButton(QMessageBox::No);
    EXPECT_FALSE(form->SaveSubtitleFile());
    EXPECT_EQ(form->Controls().lblTextFile->text(), before);
    EXPECT_EQ(files::ReadRecentFiles(), recent);
}

// Export WebVTT writes the timed captions and says what it left out; Export
// again writes the last export's file anew without a dialog, also after a
// restart, and is off until there was an export.
TEST_F(CaptionCommandsTest, WebVttExportAndExportAgainRewriteTheLastExportsFile)
{
    OpenVideo();
    // At 25 frames per second, frames 25 and 50 are seconds 1 and 2. "Two" has no timing and is
    // the one caption reported as left out.
    Open("{25}{50}One\r\nTwo\r\n");
    EXPECT_TRUE(form->Controls().mnuExportVtt->isEnabled());
    // The window has exported nothing so far, so there is no file to write again.
    EXPECT_FALSE(form->Controls().mnuExportAgain->isEnabled());
    EXPECT_EQ(form->Controls().mnuExportAgain->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+E")));

    const QString vtt = Path(QStringLiteral("web.vtt"));
    // The name is given without an extension; the export adds .vtt, and web.vtt is the file read
    // back.
    prompts.AnswerText(Path(QStringLiteral("web")));
    form->Controls().mnuExportVtt->trigger();
    EXPECT_EQ(ReadAll(vtt), QByteArray("WEBVTT\n\n1\n00:00:01.000 --> 00:00:02.000\nOne\n\n"));
    EXPECT_TRUE(form->Controls().lblTextFile->text().contains(
        QStringLiteral("Left out of the WebVTT file, without a start or an end or lasting no time: 1")))
        << form->Controls().lblTextFile->text().toStdString();
    ASSERT_TRUE(form->Controls().mnuExportAgain->isEnabled());

    // Changed in the document directly, without a dialog. The new end is 60 / 25 = 2.4 seconds, so
    // the rewritten file differs from the first and shows that it really was written again.
    form->Document().ReplaceCaption(0, "{25}{60}Uno");
    // Taken before the command, so that an unchanged count afterwards proves that no save dialog
    // appeared.
    const int dialogs = prompts.Count(QStringLiteral("save"));
    form->Controls().mnuExportAgain->trigger();
    EXPECT_EQ(prompts.Count(QStringLiteral("save")), dialogs);
    EXPECT_EQ(ReadAll(vtt), QByteArray("WEBVTT\n\n1\n00:00:01.000 --> 00:00:02.400\nUno\n\n"));

    // After a restart, the same file in the same format.
    form.reset();
    // The old player went out of use with the old window, so the fixture's pointer has to be
    // replaced before anything uses it again. The temporary folder and the stored settings carry
    // over, and that is what makes this a restart.
    player = new FakePlayer;
    form = std::make_unique<frmMain>(player);
    form->ApplyTexts();
    OpenVideo();
    // Opened under another name to show that Export again follows the last export and not the open
    // text file: web.vtt is rewritten with 50 / 25 = 2 and 75 / 25 = 3 seconds.
    Open("{50}{75}Again\r\n", QStringLiteral("other.txt"));
    ASSERT_TRUE(form->Controls().mnuExportAgain->isEnabled());
    form->ExportAgain();
    EXPECT_EQ(ReadAll(vtt), QByteArray("WEBVTT\n\n1\n00:00:02.000 --> 00:00:03.000\nAgain\n\n"));
}

TEST_F(CaptionCommandsTest, AFileWithoutCaptionsEmptiesTheListAndSaysSo)
{
    Open("one\r\n");
    const QString status = form->Controls().lblTextFile->text();
    // Blank lines and a frame rate header are all this file holds, so no caption is left after
    // reading.
    Open("\r\n   \r\n{1}{1}25.000\r\n", QStringLiteral("empty.txt"));
    EXPECT_TRUE(Lines().isEmpty());
    ASSERT_EQ(prompts.Count(QStringLiteral("message")), 1);
    EXPECT_EQ(prompts.asked.last().text, T(46) + QStringLiteral("\r\n\r\n") + T(47));
    EXPECT_EQ(prompts.asked.last().icon, QMessageBox::Critical);
    // The list is emptied, yet the status line goes on naming the earlier file.
    EXPECT_EQ(form->Controls().lblTextFile->text(), status);
}

TEST_F(CaptionCommandsTest, AFileThatCannotBeReadLeavesEverythingAsItWas)
{
    Open("keep me\r\n");
    // A folder with a .txt name exists but cannot be read as a file, which brings about a read
    // error without depending on file permissions.
    QDir(dir.path()).mkdir(QStringLiteral("folder.txt"));
    prompts.AnswerText(Path(QStringLiteral("folder.txt")));
    form->Controls().mnuOpenText->trigger();
    EXPECT_EQ(Lines(), QList<QByteArray>{"{}{}keep me"});
    ASSERT_EQ(prompts.Count(QStringLiteral("message")), 1);
    EXPECT_TRUE(prompts.asked.last().text.contains(QStringLiteral("folder.txt")));
}

// Files of other kinds that cannot be read are refused by what they are,
// and the list stays.
TEST_F(CaptionCommandsTest, ASubViewerFileOrUtf16WithoutItsMarkIsRefusedByWhatItIs)
{
    Open("keep me\r\n");
    // The second row gives its length of 4 explicitly, since a byte array built from a plain
    // literal would end at the first zero byte. Those bytes are "1" and a line feed in
    // little-endian UTF-16 without a byte order mark.
    const struct {
        const char* name;
        QByteArray bytes;
        const char* says;
    } cases[] = {
        {"viewer.sub", "[INFORMATION]\r\n[TITLE]Film\r\n[END INFORMATION]\r\n00:00:01.00,00:00:02.00\r\nHi\r\n",
         "is a SubViewer file, which Cuewright cannot read"},
        {"nomark.srt", QByteArray("1\0\n\0", 4), "is not a text file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int before = prompts.Count(QStringLiteral("message"));
        Write(Path(QLatin1String(c.name)), c.bytes);
        // The path is passed in directly, so no file dialog appears and no answer is queued.
        form->OpenFiles({Path(QLatin1String(c.name))});
        EXPECT_EQ(Lines(), QList<QByteArray>{"{}{}keep me"});
        ASSERT_EQ(prompts.Count(QStringLiteral("message")), before + 1);
        EXPECT_TRUE(prompts.asked.last().text.contains(QLatin1String(c.says))) << prompts.asked.last().text.toStdString();
        EXPECT_TRUE(prompts.asked.last().text.contains(QLatin1String(c.name)));
    }
}

TEST_F(CaptionCommandsTest, CancelledDialogsChangeNothing)
{
    Open("a\r\n");
    // Opening the file stored the temporary folder. A different value makes it visible if a
    // cancelled dialog writes the setting.
    settings::Save(QStringLiteral("LastFolder"), QStringLiteral("/elsewhere/"));
    for (QAction* a : {form->Controls().mnuOpenText, form->Controls().mnuOpenVideo, form->Controls().mnuSave}) {
        prompts.AnswerText(QString());
        a->trigger();
    }
    EXPECT_EQ(Lines(), QList<QByteArray>{"{}{}a"});
    EXPECT_EQ(settings::Read(QStringLiteral("LastFolder")), QStringLiteral("/elsewhere/"));
    EXPECT_TRUE(player->MediaFile().isEmpty());
}

TEST_F(CaptionCommandsTest, SavingWritesTheHeaderAndTheChosenLines)
{
    // The file starts with the frame rate header, even when the list is empty. A caption counts as
    // timed only with both a start and an end, so No drops "{1200}{}b" and "{}{1275}c" as well as
    // "{}{}c". Yes writes them exactly as they stand.
    struct Case {
        QList<QByteArray> lines;
        std::optional<QMessageBox::StandardButton> answer; // the untimed question, when asked
        QByteArray expected;
    } cases[] = {
        {{}, {}, "{1}{1}25.000\r\n"},
        {{"{1}{2}a", "{3}{4}b"}, {}, "{1}{1}25.000\r\n{1}{2}a\r\n{3}{4}b\r\n"},
        // Only a start or only an end is no timing either.
        {{"{1}{2}a", "{1200}{}b", "{}{1275}c"}, QMessageBox::No, "{1}{1}25.000\r\n{1}{2}a\r\n"},
        {{"{1}{2}a", "{1200}{}b", "{}{1275}c"}, QMessageBox::Yes, "{1}{1}25.000\r\n{1}{2}a\r\n{1200}{}b\r\n{}{1275}c\r\n"},
        // No: every caption but the untimed ones, also those after them.
        {{"{1}{2}a", "{3}{4}b", "{}{}c", "{5}{6}d"}, QMessageBox::No, "{1}{1}25.000\r\n{1}{2}a\r\n{3}{4}b\r\n{5}{6}d\r\n"},
        {{"{1}{2}a", "{}{}c", "{5}{6}d"}, QMessageBox::Yes, "{1}{1}25.000\r\n{1}{2}a\r\n{}{}c\r\n{5}{6}d\r\n"},
        {{"{}{}c", "{5}{6}d"}, QMessageBox::No, "{1}{1}25.000\r\n{5}{6}d\r\n"},
        {{"{}{}c", "{}{}d"}, QMessageBox::No, "{1}{1}25.000\r\n"},
    };
    int i = 0;
    for (const auto& c : cases) {
        // The lines go straight into the list, so this test needs neither a text file nor a video.
        form->Captions()->setLines(c.lines);
        const QString name = Path(QStringLiteral("out%1.sub").arg(i++));
        prompts.AnswerText(name);
        if (c.answer)
            prompts.AnswerButton(*c.answer);
        const int before = prompts.Count(QStringLiteral("message"));
        form->SaveSubtitleFile();
        // The question may come only when at least one caption lacks timing; a fully timed or
        // empty list is saved without a message.
        EXPECT_EQ(prompts.Count(QStringLiteral("message")) - before, c.answer ? 1 : 0);
        EXPECT_EQ(ReadAll(name), c.expected) << name.toStdString();
        EXPECT_EQ(form->Captions()->lines(), c.lines); // saving changes nothing in the list
    }
    EXPECT_EQ(prompts.asked.last().kind, QStringLiteral("message"));
    EXPECT_EQ(prompts.asked.last().text, T(80) + QStringLiteral("\r\n\r\n") + T(81));
}

TEST_F(CaptionCommandsTest, SavingAddsTheExtensionAndAsksBeforeReplacingThatFile)
{
    form->Captions()->setLines({"{1}{2}a"});
    form->Controls().mnu30fps->trigger(); // the menu is disabled, but the rate follows any trigger of the item
    // The rate is also set by a direct call, and the header written below shows it as 30.000.
    form->CalculateFrames(30);
    // The upper-case ending is not taken as the extension, so .sub is added and the file becomes
    // Movie.SUB.sub. The question about replacing must concern that final name, not the one typed.
    prompts.AnswerText(Path(QStringLiteral("Movie.SUB")));
    form->SaveSubtitleFile();
    EXPECT_EQ(ReadAll(Path(QStringLiteral("Movie.SUB.sub"))), QByteArray("{1}{1}30.000\r\n{1}{2}a\r\n"));

    // "Movie.SUB.sub" exists now: choosing "Movie.SUB" again asks; No keeps the old file.
    form->Captions()->setLines({"{5}{6}new"});
    prompts.AnswerText(Path(QStringLiteral("Movie.SUB")));
    prompts.AnswerButton(QMessageBox::No);
    form->SaveSubtitleFile();
    EXPECT_EQ(ReadAll(Path(QStringLiteral("Movie.SUB.sub"))), QByteArray("{1}{1}30.000\r\n{1}{2}a\r\n"));
    prompts.AnswerText(Path(QStringLiteral("Movie.SUB")));
    prompts.AnswerButton(QMessageBox::Yes);
    form->SaveSubtitleFile();
    EXPECT_EQ(ReadAll(Path(QStringLiteral("Movie.SUB.sub"))), QByteArray("{1}{1}30.000\r\n{5}{6}new\r\n"));
}

TEST_F(CaptionCommandsTest, AFailedSaveSaysWhyAndKeepsTheList)
{
    form->Captions()->setLines({"{1}{2}a"});
    // Saving does not create missing folders, so this write fails.
    prompts.AnswerText(Path(QStringLiteral("missing/folder/out.sub")));
    form->SaveSubtitleFile();
    ASSERT_EQ(prompts.Count(QStringLiteral("message")), 1);
    EXPECT_EQ(prompts.asked.last().icon, QMessageBox::Critical);
    EXPECT_TRUE(prompts.asked.last().text.contains(QStringLiteral("out.sub")));
    EXPECT_EQ(Lines(), QList<QByteArray>{"{1}{2}a"});
}

TEST_F(CaptionCommandsTest, AddingInsertsBelowOrAtTheBottomKeepingTypedTiming)
{
    form->Captions()->setLines({"{}{}0", "{}{}1", "{}{}2", "{}{}3"});
    // With row 2 selected, the first caption goes in at 3, right below "{}{}2". The second goes in
    // at the count, which is the bottom, and keeps its typed {10}{20}. A bare "{}{}" is accepted
    // as an empty caption, while a cancelled dialog adds nothing.
    form->SetListIndex(2);
    prompts.AnswerText(QStringLiteral("Hello"));
    form->AddCaption(form->ListIndex() + 1);
    prompts.AnswerText(QStringLiteral("{10}{20}Hi"));
    form->AddCaption(form->Captions()->count());
    prompts.AnswerText(QStringLiteral("{}{}"));
    form->AddCaption(0);
    prompts.AnswerText(QString()); // Cancel
    form->AddCaption(0);
    EXPECT_EQ(Lines(), (QList<QByteArray>{"{}{}", "{}{}0", "{}{}1", "{}{}2", "{}{}Hello", "{}{}3", "{10}{20}Hi"}));
    EXPECT_EQ(prompts.asked[0].title, T(54));
    EXPECT_EQ(prompts.asked[0].text, T(55) + QStringLiteral("\r\n\r\n") + T(56));
    EXPECT_EQ(prompts.asked[0].preset, QStringLiteral("{}{}"));
}

TEST_F(CaptionCommandsTest, EditingReplacesTheLineAndReselectsIt)
{
    form->Captions()->setLines({"{10}{20}Hi", "{}{}x"});
    // Each row works on the result of the one before. Text typed without timing loses the old
    // timing, so "{10}{20}Hi" becomes "{}{}Hi there". An empty answer leaves the line as it was.
    struct Case {
        const char* typed;
        const char* expected;
    } cases[] = {{"Hi there", "{}{}Hi there"}, {"{10}{30}Hi", "{10}{30}Hi"}, {"", "{10}{30}Hi"}};
    for (const auto& c : cases) {
        // Another row is selected first, so that finding row 0 selected afterwards is the work of
        // the edit.
        form->SetListIndex(1);
        prompts.AnswerText(QString::fromLatin1(c.typed));
        form->EditCaption(0);
        EXPECT_EQ(form->Captions()->line(0), QByteArray(c.expected));
        EXPECT_EQ(form->ListIndex(), 0);
    }
    EXPECT_EQ(prompts.asked[0].preset, QStringLiteral("{10}{20}Hi"));
    EXPECT_EQ(prompts.asked[0].title, T(57));
    form->EditCaption(-1); // no selection: nothing asked
    // The three dialogs are those of the loop; the call with -1 added none.
    EXPECT_EQ(prompts.Count(QStringLiteral("input")), 3);
}

TEST_F(CaptionCommandsTest, TextTheCharacterSetCannotHoldIsRefusedAndAskedAgain)
{
    form->Captions()->setLines({"{}{}x"});
    prompts.AnswerText(QStringLiteral("Caf\u00e9 \u4e2d"));
    prompts.AnswerText(QStringLiteral("Caf\u00e9"));
    form->AddCaption(1);
    EXPECT_EQ(form->Captions()->line(1), QByteArray("{}{}Caf\xe9"));
    ASSERT_EQ(prompts.Count(QStringLiteral("input")), 2);
    EXPECT_EQ(prompts.asked.last().preset, QStringLiteral("Caf\u00e9 \u4e2d")); // nothing typed is lost
    EXPECT_EQ(prompts.Count(QStringLiteral("message")), 1);
}

// The messages that are not interface texts follow the chosen language too.
TEST_F(CaptionCommandsTest, OwnMessagesAreShownInTheLanguageChosenLast)
{
    // The window was built with the texts of language 0. The messages below still come in Greek,
    // because their language is looked up when they are shown.
    ScopedLanguage greek(3);
    form->Captions()->setLines({"{1}{2}a"});
    prompts.AnswerText(Path(QStringLiteral("Movie")));
    // This save creates Movie.sub without a question; only the second one finds the file there and
    // asks, hence the single message counted below.
    form->SaveSubtitleFile();
    prompts.AnswerText(Path(QStringLiteral("Movie")));
    prompts.AnswerButton(QMessageBox::No);
    form->SaveSubtitleFile();
    ASSERT_EQ(prompts.Count(QStringLiteral("message")), 1);
    EXPECT_EQ(prompts.asked.last().text,
              QStringLiteral("Το Movie.sub υπάρχει ήδη.\r\nΘέλετε να αντικατασταθεί;"));

    prompts.AnswerText(QStringLiteral("\u4e2d"));
    // Cancels the dialog that comes back after the refused text; without this answer the script
    // would have none for it.
    prompts.AnswerText(QString());
    form->AddCaption(1);
    EXPECT_EQ(prompts.asked.last().kind, QStringLiteral("input"));
    // The repeated input dialog is the last entry, so the message stands one before it.
    EXPECT_EQ(prompts.asked[prompts.asked.size() - 2].text,
              i18n::OwnText(i18n::OwnKey::CaptionNotEncodable, 3).arg(QStringLiteral("windows-1252")));

    const QString missing = Path(QStringLiteral("gone.txt"));
    prompts.AnswerText(missing);
    form->Controls().mnuOpenText->trigger();
    EXPECT_EQ(prompts.asked.last().text,
              i18n::OwnText(i18n::OwnKey::FileDoesNotExist, 3).arg(QDir::toNativeSeparators(missing)));
}

TEST_F(CaptionCommandsTest, RemovingSelectsTheNeighbourAndNeverEmptiesTheList)
{
    // Removing the last row selects the one above it, and removing a middle row selects the one
    // that moved into its place. A lone caption is replaced by an empty "{}{}", so the count stays
    // at 1.
    struct Case {
        int count;
        int remove;
        int selected;
    } cases[] = {{5, 4, 3}, {5, 2, 2}, {1, 0, 0}};
    for (const auto& c : cases) {
        QList<QByteArray> lines;
        for (int i = 0; i < c.count; ++i)
            lines << "{}{}" + QByteArray::number(i);
        form->Captions()->setLines(lines);
        form->SetListIndex(c.remove);
        prompts.AnswerButton(QMessageBox::Ok);
        form->DeleteCaption();
        EXPECT_EQ(form->Captions()->count(), std::max(1, c.count - 1));
        EXPECT_EQ(form->ListIndex(), c.selected);
    }
    EXPECT_EQ(Lines(), QList<QByteArray>{"{}{}"});
    // The question quotes the caption as it was before the removal, with its timing braces.
    EXPECT_EQ(prompts.asked.last().text, T(60) + QStringLiteral("\r\n\r\n") + QStringLiteral("{}{}0"));

    // Cancel keeps the line; the Delete key asks too.
    form->Captions()->setLines({"{}{}a", "{}{}b"});
    form->SetListIndex(1);
    prompts.AnswerButton(QMessageBox::Cancel);
    QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    // sendEvent delivers the event before it returns and does not take ownership, so an event on
    // the stack is enough.
    QCoreApplication::sendEvent(form->Controls().List1, &del);
    EXPECT_EQ(form->Captions()->count(), 2);
}

TEST_F(CaptionCommandsTest, RemoveAllTimingUntimesEveryLineAndSelectsTheSecond)
{
    // Covers both times, only a start, none, and a formatting code after the timing. The code
    // {y:i} goes along with the times, so the last line becomes "{}{}Text".
    const QList<QByteArray> timed{"{10}{20}Hi", "{30}{}Ho", "{}{}Hu", "{5}{9}{y:i}Text"};
    // No comes first, so the list compared after the loop is the result of Yes. Row 3 is selected
    // before each run, and row 1 is expected after either answer.
    for (auto answer : {QMessageBox::No, QMessageBox::Yes}) {
        form->Captions()->setLines(timed);
        form->SetListIndex(3);
        prompts.AnswerButton(answer);
        form->RemoveAllTiming();
        EXPECT_EQ(form->ListIndex(), 1);
        EXPECT_EQ(prompts.asked.last().text, T(51));
    }
    EXPECT_EQ(Lines(), (QList<QByteArray>{"{}{}Hi", "{}{}Ho", "{}{}Hu", "{}{}Text"}));
    form->Captions()->setLines({"{1}{2}a"});
    prompts.AnswerButton(QMessageBox::Yes);
    form->RemoveAllTiming(); // a single line: no second line to select
    EXPECT_EQ(Lines(), QList<QByteArray>{"{}{}a"});
}

TEST_F(CaptionCommandsTest, DoubleClickEditsOrJumpsToTheStart)
{
    // The second row has only a start, which is enough to jump to. The last one begins with braces
    // that are text and not timing, so it has no start.
    form->Captions()->setLines({"{1200}{1275}Hello", "{1300}{}Open", "{}{}Untimed", "{Laughs} Hi"});
    Write(Path(QStringLiteral("v.avi")), "v");
    // Set on the player directly, so the window's own video command and its messages stay out of
    // this test.
    player->SetMediaFile(Path(QStringLiteral("v.avi")));
    form->Controls().mnuWillJump->trigger();
    for (int i = 0; i < 4; ++i) {
        form->SetListIndex(i);
        form->ListDoubleClick();
    }
    // The seeks are the start frames, 1200 and 1300. The two rows without a start cause no seek
    // and open no editor either.
    EXPECT_EQ(player->seeks(), (QList<double>{1200, 1300}));
    EXPECT_EQ(prompts.Count(QStringLiteral("input")), 0);

    form->Controls().mnuWillEdit->trigger();
    form->SetListIndex(2);
    // Cancelling is enough here, because only the dialog and the caption offered in it are
    // checked.
    prompts.AnswerText(QString());
    form->ListDoubleClick();
    ASSERT_EQ(prompts.Count(QStringLiteral("input")), 1);
    EXPECT_EQ(prompts.asked.last().preset, QStringLiteral("{}{}Untimed"));
}

} // namespace
