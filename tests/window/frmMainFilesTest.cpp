// Files from outside the dialogs: the files main() hands over from the
// command line, files dropped on the window (synthesized drop events: under
// Xvfb there is neither a window manager nor an XDND source to drag from),
// and Recent files, with a fake player on the offscreen platform.
#include "window/frmMain.h"

#include "app/FileNames.h"
#include "app/RecentFiles.h"
#include "app/Settings.h"
#include "captions/CaptionDocument.h"
#include "captions/CaptionListModel.h"
#include "i18n/OwnTexts.h"
#include "i18n/StringTable.h"
#include "support/EventWait.h"
#include "support/FakePlayer.h"
#include "support/FileBytes.h"
#include "support/ScopedLanguage.h"
#include "support/ScriptedPrompter.h"

#include <QAction>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QMimeData>
#include <QSettings>
#include <QTemporaryDir>
#include <QUrl>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <memory>
#include <unistd.h>
#include <utility>

namespace {

using i18n::OwnKey;
using i18n::OwnText;

const QString& T(int key) { return modMain::gInterfaceText[key]; }
const QString kLatin = QStringLiteral(" (windows-1252)");
// The note once a text file and a video are both open.
const QString kHint = QStringLiteral("; ") + OwnText(OwnKey::TimingHint);
const QByteArray kBinary("\0\0\0\x20" "ftypisom", 12);

class FilesFromAnywhereTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        {
            QSettings s(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Tavrel"));
            s.clear();
        }
        settings::Save(QStringLiteral("Language"), QStringLiteral("ENGLISH"));
        NewWindow();
    }
    // A window as the program loads it, reading the stored settings.
    void NewWindow()
    {
        form.reset();
        player = new FakePlayer;
        form = std::make_unique<frmMain>(player);
        form->Load();
    }
    // A file of the temporary folder with `bytes` in it.
    QString File(const QString& name, const QByteArray& bytes)
    {
        const QString path = dir.filePath(name);
        QDir().mkpath(QFileInfo(path).path());
        Write(path, bytes);
        return path;
    }
    QStringList RecentItems() const
    {
        QStringList texts;
        for (QAction* a : form->Controls().mnuRecent->actions())
            texts << a->text();
        return texts;
    }
    QList<ScriptedPrompter::Asked> Messages() const { return prompts.AskedOf(QStringLiteral("message")); }

    ScriptedPrompter prompts;
    QTemporaryDir dir;
    FakePlayer* player = nullptr;
    std::unique_ptr<frmMain> form;
};

struct Order {
    const char* name;
    bool videoFirst;
};

class CommandLineOrderTest : public FilesFromAnywhereTest, public ::testing::WithParamInterface<Order> {};

TEST_P(CommandLineOrderTest, ATextAndAVideoOpenAsTheMenuCommandsWouldInEitherOrder)
{
    const QString text = File(QStringLiteral("subs/Film.txt"), "Hello\r\nWorld\r\n");
    const QString video = File(QStringLiteral("clips/film.mp4"), "video");
    form->OpenFiles(GetParam().videoFirst ? QStringList{video, text} : QStringList{text, video});

    EXPECT_EQ(prompts.Count(QStringLiteral("open")), 0); // no dialog
    EXPECT_TRUE(Messages().isEmpty());
    EXPECT_EQ(form->Captions()->lines(), (QList<QByteArray>{"{}{}Hello", "{}{}World"}));
    EXPECT_EQ(form->ListIndex(), 0);
    EXPECT_EQ(player->MediaFile(), video);
    EXPECT_EQ(form->Controls().lblTextFile->text(), T(48) + QLatin1Char(' ') + text + kLatin + kHint);
    EXPECT_EQ(form->Controls().lblVideoFile->text(), T(49) + QLatin1Char(' ') + video);
    EXPECT_TRUE(form->Controls().List1->isEnabled()); // whichever came second enabled the working controls
    EXPECT_TRUE(form->Controls().mnuClose->isEnabled());
    // The last file's folder is remembered, as after its dialog.
    EXPECT_EQ(settings::Read(QStringLiteral("LastFolder")), QFileInfo(GetParam().videoFirst ? text : video).path() + u'/');
    EXPECT_EQ(files::ReadRecentFiles(), GetParam().videoFirst ? (QStringList{text, video}) : (QStringList{video, text}));
}

INSTANTIATE_TEST_SUITE_P(Orders, CommandLineOrderTest,
                         ::testing::Values(Order{"TextFirst", false}, Order{"VideoFirst", true}),
                         [](const ::testing::TestParamInfo<Order>& info) { return std::string(info.param.name); });

TEST_F(FilesFromAnywhereTest, OtherNamesOpenByTheirContentAndWhatIsNeitherIsReported)
{
    const QString notes = File(QStringLiteral("notes"), "One\nTwo\n");
    const QString clip = File(QStringLiteral("clip.bin"), kBinary);
    form->OpenFiles({notes, clip});
    EXPECT_EQ(form->Captions()->lines(), (QList<QByteArray>{"{}{}One", "{}{}Two"}));
    EXPECT_EQ(player->MediaFile(), clip); // not text: the player took it
    EXPECT_TRUE(Messages().isEmpty());

    // The player refuses the next one: neither text nor video. The files
    // after it still open, and a missing file and a folder are named.
    const QString junk = File(QStringLiteral("junk.dat"), kBinary);
    const QString gone = dir.filePath(QStringLiteral("gone.txt"));
    const QString text = File(QStringLiteral("later.sub"), "{10}{20}Later\r\n");
    player->failNextLoad(QStringLiteral("unrecognised format"));
    form->OpenFiles({junk, gone, dir.path(), text});
    const auto messages = Messages();
    ASSERT_EQ(messages.size(), 3);
    EXPECT_EQ(messages[0].text, OwnText(OwnKey::NeitherTextNorVideo).arg(junk) + QStringLiteral("\r\n\r\nunrecognised format"));
    EXPECT_EQ(messages[0].title, QStringLiteral("Cuewright"));
    EXPECT_EQ(messages[1].text, OwnText(OwnKey::FileDoesNotExist).arg(gone));
    EXPECT_EQ(messages[2].text, OwnText(OwnKey::PathIsFolder).arg(dir.path()));
    EXPECT_EQ(form->Controls().lblVideoFile->text(), T(25)); // the refused file is not open, as from the menu
    EXPECT_EQ(form->Captions()->lines(), (QList<QByteArray>{"{10}{20}Later"}));
    EXPECT_EQ(files::ReadRecentFiles(), (QStringList{text, clip, notes})); // only what opened
}

TEST_F(FilesFromAnywhereTest, AVideoByNameThatThePlayerRefusesGetsTheMenuCommandsMessage)
{
    const QString video = File(QStringLiteral("broken.avi"), "not a video");
    player->failNextLoad(QStringLiteral("no video data"));
    form->OpenFiles({video});
    ASSERT_EQ(Messages().size(), 1);
    EXPECT_EQ(Messages()[0].text, T(50) + QStringLiteral("\r\n\r\nno video data"));
    EXPECT_EQ(form->Controls().lblTextFile->text(), T(24));
    EXPECT_TRUE(files::ReadRecentFiles().isEmpty());
}

// Drags `paths` (as local file addresses, with `others` beside them) onto the window.
bool DragOnto(QWidget* window, const QList<QUrl>& urls, bool drop)
{
    QMimeData mime;
    mime.setUrls(urls);
    const QPoint at = window->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction | Qt::LinkAction, &mime, Qt::LeftButton, Qt::NoModifier);
    enter.setDropAction(Qt::IgnoreAction);
    enter.ignore();
    QCoreApplication::sendEvent(window, &enter);
    if (!enter.isAccepted() || !drop)
        return enter.isAccepted();
    QDropEvent event(QPointF(at), Qt::CopyAction | Qt::LinkAction, &mime, Qt::LeftButton, Qt::NoModifier);
    event.ignore();
    QCoreApplication::sendEvent(window, &event);
    return event.isAccepted();
}

TEST_F(FilesFromAnywhereTest, DroppingATextFileAndAVideoOpensBoth)
{
    const QString text = File(QStringLiteral("Dropped.TXT"), "Dropped\r\n");
    const QString video = File(QStringLiteral("dropped.mkv"), "video");
    form->show();
    ASSERT_TRUE(DragOnto(form.get(), {QUrl::fromLocalFile(video), QUrl(QStringLiteral("https://example.org/a.txt")),
                                      QUrl::fromLocalFile(text)},
                         true));
    // Opened after the drop has returned.
    EXPECT_TRUE(player->MediaFile().isEmpty());
    ASSERT_TRUE(WaitFor([&] { return form->Captions()->count() == 1; }));
    EXPECT_EQ(player->MediaFile(), video);
    EXPECT_EQ(form->Controls().lblTextFile->text(), T(48) + QLatin1Char(' ') + text + kLatin + kHint);
    EXPECT_TRUE(form->Controls().List1->isEnabled());
    EXPECT_EQ(settings::Read(QStringLiteral("LastFolder")), dir.path() + u'/');
}

// Names that are not UTF-8 (Latin-1 here) open by their bytes: dropped, they
// were "not there", as Qt's reading of the name lost those bytes; they are
// kept in Recent files and open from there after a restart.
TEST_F(FilesFromAnywhereTest, DroppedNamesThatAreNotUtf8OpenAndStayInRecentFiles)
{
    const QByteArray folder = QFile::encodeName(dir.path());
    const QByteArray textBytes = folder + "/caf\xe9.txt";
    const QByteArray videoBytes = folder + "/clip\xe9.mkv";
    for (const auto& [bytes, content] : {std::pair{textBytes, QByteArray("Caf\xe9\r\n")}, std::pair{videoBytes, QByteArray("video")}}) {
        const int fd = ::open(bytes.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::write(fd, content.constData(), size_t(content.size())), content.size());
        ::close(fd);
    }
    const auto address = [](const QByteArray& bytes) { return QUrl::fromEncoded("file://" + bytes.toPercentEncoding("/")); };
    form->show();
    ASSERT_TRUE(DragOnto(form.get(), {address(videoBytes), address(textBytes)}, true));
    ASSERT_TRUE(WaitFor([&] { return form->Captions()->count() == 1 || !Messages().isEmpty(); }));
    EXPECT_TRUE(Messages().isEmpty()) << Messages().value(0).text.toStdString();
    EXPECT_EQ(form->Captions()->lines(), QList<QByteArray>{"{}{}Caf\xe9"});
    // Shown as other programs show such a name (before the note on how to time, once both files are open).
    QString status = form->Controls().lblTextFile->text();
    const QString hint = QStringLiteral("; ") + i18n::OwnText(i18n::OwnKey::TimingHint);
    if (status.endsWith(hint))
        status.chop(hint.size());
    EXPECT_EQ(status, T(48) + QLatin1Char(' ') + dir.filePath(QStringLiteral("caf\ufffd.txt")) + kLatin);
    EXPECT_EQ(files::FileNameBytes(player->MediaFile()), videoBytes);

    NewWindow();
    ASSERT_EQ(RecentItems().size(), 2);
    EXPECT_EQ(RecentItems()[0], QStringLiteral("&1 ") + dir.filePath(QStringLiteral("caf\ufffd.txt")));
    form->findChild<QAction*>(QStringLiteral("mnuRecent2"))->trigger(); // the video
    ASSERT_TRUE(WaitFor([&] { return !player->MediaFile().isEmpty() || !Messages().isEmpty(); }));
    EXPECT_EQ(files::FileNameBytes(player->MediaFile()), videoBytes);
    form->findChild<QAction*>(QStringLiteral("mnuRecent2"))->trigger(); // the text, below the video now
    ASSERT_TRUE(WaitFor([&] { return form->Captions()->count() == 1 || !Messages().isEmpty(); }));
    EXPECT_TRUE(Messages().isEmpty()) << Messages().value(0).text.toStdString();
    EXPECT_EQ(files::FileNameBytes(form->Document().TextPath()), textBytes);
}

// A name that reached the program with U+FFFD in place of bytes that are not
// UTF-8 is said to be unreadable, not missing.
TEST_F(FilesFromAnywhereTest, ANameThatLostItsBytesIsSaidToBeUnreadable)
{
    const QByteArray bytes = QFile::encodeName(dir.path()) + "/caf\xe9.txt";
    const int fd = ::open(bytes.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    ::close(fd);
    const QString asQtReadsIt = QFile::decodeName(bytes);
    const QString missing = dir.filePath(QStringLiteral("gone.txt"));
    form->OpenFiles({asQtReadsIt, missing});
    ASSERT_EQ(Messages().size(), 2);
    EXPECT_EQ(Messages()[0].text, OwnText(OwnKey::FileNameUnreadable).arg(asQtReadsIt));
    EXPECT_EQ(Messages()[1].text, OwnText(OwnKey::FileDoesNotExist).arg(missing));
    // The same from the menu command, whose dialog gave that name.
    prompts.AnswerText(asQtReadsIt);
    form->Controls().mnuOpenText->trigger();
    ASSERT_EQ(Messages().size(), 3);
    EXPECT_EQ(Messages()[2].text, OwnText(OwnKey::FileNameUnreadable).arg(asQtReadsIt));
}

TEST_F(FilesFromAnywhereTest, OnlyLocalFilesAreTaken)
{
    form->show();
    EXPECT_FALSE(DragOnto(form.get(), {QUrl(QStringLiteral("https://example.org/film.mp4"))}, false));
    EXPECT_FALSE(DragOnto(form.get(), {}, false));
    EXPECT_TRUE(DragOnto(form.get(), {QUrl::fromLocalFile(dir.filePath(QStringLiteral("a.txt")))}, false));
}

TEST_F(FilesFromAnywhereTest, RecentFilesListTheLastEightNewestFirstAndSurviveARestart)
{
    EXPECT_TRUE(RecentItems().isEmpty());
    EXPECT_FALSE(form->Controls().mnuRecent->isEnabled());
    EXPECT_EQ(form->Controls().mnuRecent->title(), QStringLiteral("Recent files"));

    QStringList opened;
    for (int i = 1; i <= 8; ++i)
        opened << File(QStringLiteral("part%1.txt").arg(i), "caption " + QByteArray::number(i));
    // The menu commands' files join the list as well, their dialogs answered.
    prompts.AnswerText(opened[0]);
    form->Controls().mnuOpenText->trigger();
    form->OpenFiles(opened.mid(1));
    const QString video = File(QStringLiteral("A&B.avi"), "video");
    prompts.AnswerText(video);
    form->Controls().mnuOpenVideo->trigger();
    EXPECT_TRUE(form->Controls().mnuRecent->isEnabled());
    // The ninth file opened pushed the first one out.
    QStringList expected{QStringLiteral("&1 ") + dir.filePath(QStringLiteral("A&&B.avi"))}; // "&" is no access key
    for (int i = 8; i >= 2; --i)
        expected << QStringLiteral("&%1 %2").arg(10 - i).arg(opened[i - 1]);
    EXPECT_EQ(RecentItems(), expected);

    // Kept for the next start; choosing one reopens it and moves it to the front.
    NewWindow();
    EXPECT_EQ(RecentItems(), expected);
    form->findChild<QAction*>(QStringLiteral("mnuRecent1"))->trigger();
    ASSERT_TRUE(WaitFor([&] { return player->MediaFile() == video; }));
    form->findChild<QAction*>(QStringLiteral("mnuRecent5"))->trigger();
    ASSERT_TRUE(WaitFor([&] { return form->Captions()->count() == 1 && form->Captions()->line(0) == "{}{}caption 5"; }));
    EXPECT_EQ(files::ReadRecentFiles().mid(0, 3), (QStringList{opened[4], video, opened[7]}));
    EXPECT_EQ(files::ReadRecentFiles().size(), 8);
    EXPECT_TRUE(Messages().isEmpty());
}

TEST_F(FilesFromAnywhereTest, AnEntryWhoseFileIsGoneSaysSoAndIsRemoved)
{
    const QString kept = File(QStringLiteral("kept.txt"), "Kept");
    const QString gone = File(QStringLiteral("gone.mp4"), "video");
    form->OpenFiles({kept, gone});
    ASSERT_TRUE(QFile::remove(gone));
    form->Captions()->setLines({QByteArrayLiteral("{}{}Unchanged")});

    form->findChild<QAction*>(QStringLiteral("mnuRecent1"))->trigger();
    ASSERT_TRUE(WaitFor([&] { return !Messages().isEmpty(); }));
    EXPECT_EQ(Messages()[0].text, OwnText(OwnKey::RecentFileGone).arg(gone));
    EXPECT_EQ(Messages()[0].icon, QMessageBox::Warning);
    EXPECT_EQ(RecentItems(), (QStringList{QStringLiteral("&1 ") + kept}));
    EXPECT_EQ(files::ReadRecentFiles(), (QStringList{kept}));
    // Nothing else changed: the list, the open video, the remembered folder.
    EXPECT_EQ(form->Captions()->lines(), (QList<QByteArray>{"{}{}Unchanged"}));
    EXPECT_EQ(player->MediaFile(), gone);
    EXPECT_EQ(prompts.Count(QStringLiteral("open")), 0);
}

TEST_F(FilesFromAnywhereTest, TheMenuTitleFollowsTheLanguage)
{
    for (int language = 0; language < 5; ++language) {
        const ScopedLanguage scoped(language);
        form->ApplyTexts();
        EXPECT_EQ(form->Controls().mnuRecent->title(), OwnText(OwnKey::RecentFilesMenu, language));
    }
}

} // namespace
