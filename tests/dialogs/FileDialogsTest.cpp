// The real file dialogs behind the prompter: filters, start folder, only
// existing files for opening, the suggested name and no question of the
// program's for saving, and Cancel.
#include "dialogs/modDialog.h"

#include "app/Settings.h"
#include "window/frmMain.h"
#include "i18n/StringTable.h"
#include "support/EventWait.h"
#include "support/FakePlayer.h"
#include "support/ScopedLanguage.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QListView>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <memory>
#include <gtest/gtest.h>

namespace {

// Runs `act` on the next file dialog shown (each dialog is handled once).
void WhenDialogShows(std::function<void(QFileDialog*)> act)
{
    static QList<QPointer<QFileDialog>> handled;
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, poll, [poll, act] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (dialog && dialog->isVisible() && !handled.contains(dialog)) {
            handled.append(dialog);
            poll->stop();
            poll->deleteLater();
            act(dialog);
        }
    });
    poll->start(10);
}

// Types the name of `path` into the dialog's name field, as a user would,
// and accepts. (selectFile() of an existing file waits for the dialog's file
// list, which fills in the background.)
void Choose(QFileDialog* dialog, const QString& path)
{
    dialog->setDirectory(QFileInfo(path).absolutePath());
    auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(name, nullptr);
    name->setText(QFileInfo(path).fileName());
    ASSERT_EQ(dialog->selectedFiles().value(0), path);
    static_cast<QDialog*>(dialog)->accept();
}

void Touch(const QString& path)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
}

// The real dialogs, with any message of the program's recorded and answered No.
class MessageRecorder : public modDialog::WidgetPrompter {
public:
    QStringList asked;
    QMessageBox::StandardButton Message(QWidget*, QMessageBox::Icon, const QString&, const QString& text,
                                        QMessageBox::StandardButtons) override
    {
        asked << text;
        return QMessageBox::No;
    }
};

TEST(FileDialogsTest, FiltersBecomeQtNameFilters)
{
    struct Case {
        const char* filter;
        QStringList expected;
    } cases[] = {
        {"Text and subtitle files|*.txt;*.sub", {"Text and subtitle files (*.txt *.sub)"}},
        {"MicroDVD Subtitle File|*.sub;", {"MicroDVD Subtitle File (*.sub)"}},
        {"Video files|*.avi;*.ogg|All|*.*|", {"Video files (*.avi *.ogg)", "All (*.*)"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(modDialog::QtNameFilters(QLatin1String(c.filter)), c.expected) << c.filter;
}

TEST(FileDialogsTest, OpenStartsInTheFolderTakesOnlyExistingFilesAndCancelGivesNothing)
{
    QTemporaryDir dir;
    Touch(dir.filePath(QStringLiteral("a.txt")));
    modDialog::WidgetPrompter prompter;
    QString seenFolder;
    QFileDialog::FileMode seenMode = QFileDialog::AnyFile;
    QStringList seenFilters;
    WhenDialogShows([&](QFileDialog* d) {
        seenFolder = d->directory().absolutePath();
        seenMode = d->fileMode();
        seenFilters = d->nameFilters();
        Choose(d, dir.filePath(QStringLiteral("a.txt")));
    });
    const QString chosen = prompter.OpenFile(nullptr, QStringLiteral("Text and subtitle files|*.txt;*.sub"),
                                             QStringLiteral("Load"), dir.path());
    EXPECT_EQ(chosen, dir.filePath(QStringLiteral("a.txt")));
    EXPECT_EQ(seenFolder, QDir(dir.path()).absolutePath());
    EXPECT_EQ(seenMode, QFileDialog::ExistingFile);
    EXPECT_EQ(seenFilters, QStringList{QStringLiteral("Text and subtitle files (*.txt *.sub)")});

    WhenDialogShows([](QFileDialog* d) { d->reject(); });
    EXPECT_TRUE(prompter.OpenFile(nullptr, QStringLiteral("x|*.x"), QStringLiteral("Load"), dir.path()).isEmpty());
}

// The save dialog shows the suggested name in its folder; a new name is
// returned at once, without a question of the program's (no Linux save
// dialog asks one); the dialog's own question guards an existing file.
TEST(FileDialogsTest, SaveSuggestsTheNameAndTakesANewFileWithoutAQuestion)
{
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("new.sub"));
    MessageRecorder prompter;
    int shown = 0;
    QString suggested, seenFolder;
    WhenDialogShows([&](QFileDialog* d) {
        ++shown;
        EXPECT_EQ(d->acceptMode(), QFileDialog::AcceptSave);
        EXPECT_FALSE(d->testOption(QFileDialog::DontConfirmOverwrite));
        seenFolder = d->directory().absolutePath();
        auto* name = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(name, nullptr);
        suggested = name->text();
        static_cast<QDialog*>(d)->accept(); // the suggestion as it stands
    });
    EXPECT_EQ(prompter.SaveFile(nullptr, QStringLiteral("MicroDVD Subtitle File|*.sub;"), QStringLiteral("Save"),
                                dir.path(), QStringLiteral("new.sub")),
              target);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(suggested, QStringLiteral("new.sub"));
    EXPECT_EQ(seenFolder, QDir(dir.path()).absolutePath());
    EXPECT_TRUE(prompter.asked.isEmpty());

    // An existing file is returned without a question of the program's (the
    // dialog itself asks about replacing it), and Cancel gives nothing.
    Touch(target);
    WhenDialogShows([&](QFileDialog* d) {
        d->setOption(QFileDialog::DontConfirmOverwrite); // the replace question is Qt's own
        Choose(d, target);
    });
    EXPECT_EQ(prompter.SaveFile(nullptr, QStringLiteral("x|*.sub"), QStringLiteral("Save"), dir.path(), QString()), target);
    EXPECT_TRUE(prompter.asked.isEmpty());
    WhenDialogShows([](QFileDialog* d) { d->reject(); });
    EXPECT_TRUE(prompter.SaveFile(nullptr, QStringLiteral("x|*.sub"), QStringLiteral("Save"), dir.path(), QString()).isEmpty());
}

// A name typed for a file that does not exist yet is taken in every language:
// the program asks nothing before creating it.
TEST(FileDialogsTest, ANewNameIsTakenWithoutAQuestionInEveryLanguage)
{
    for (const int language : {0, 2}) {
        SCOPED_TRACE(language);
        ScopedLanguage scoped(language);
        QTemporaryDir dir;
        MessageRecorder prompter;
        WhenDialogShows([&](QFileDialog* d) { Choose(d, dir.filePath(QStringLiteral("nieuw.sub"))); });
        EXPECT_EQ(prompter.SaveFile(nullptr, QStringLiteral("x|*.sub"), QStringLiteral("Save"), dir.path(), QString()),
                  dir.filePath(QStringLiteral("nieuw.sub")));
        EXPECT_TRUE(prompter.asked.isEmpty()) << prompter.asked.join(u'|').toStdString();
    }
}

// The real message box names its buttons in the interface language, with
// the table's words for OK, Cancel, Yes, No and Ignore.
TEST(FileDialogsTest, MessageBoxButtonsSpeakTheInterfaceLanguage)
{
    const QMessageBox::StandardButtons all =
        QMessageBox::Ok | QMessageBox::Cancel | QMessageBox::Yes | QMessageBox::No | QMessageBox::Ignore;
    for (const int language : {0, 3}) {
        SCOPED_TRACE(language);
        ScopedLanguage scoped(language);
        QStringList shown;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            for (const auto which : {QMessageBox::Ok, QMessageBox::Cancel, QMessageBox::Yes, QMessageBox::No,
                                     QMessageBox::Ignore})
                shown << box->button(which)->text();
            box->button(QMessageBox::No)->click();
        });
        modDialog::WidgetPrompter prompter;
        EXPECT_EQ(prompter.Message(nullptr, QMessageBox::Question, QStringLiteral("Cuewright"),
                                   QStringLiteral("?"), all),
                  QMessageBox::No);
        QStringList expected;
        for (int key = 66; key <= 70; ++key)
            expected << i18n::LoadString(language * 1000 + key).value();
        // Each with its access key marked.
        QStringList unmarked;
        for (const QString& text : shown) {
            EXPECT_EQ(text.count(QLatin1Char('&')), 1) << text.toStdString();
            unmarked << QString(text).remove(QLatin1Char('&'));
        }
        EXPECT_EQ(unmarked, expected);
    }
}

// The names the dialog lists in the folder it shows, sorted.
QStringList Listed(QFileDialog* dialog)
{
    QStringList names;
    auto* view = dialog->findChild<QListView*>(QStringLiteral("listView"));
    if (!view || !view->model())
        return names;
    const QModelIndex root = view->rootIndex();
    for (int row = 0; row < view->model()->rowCount(root); ++row)
        names << view->model()->index(row, 0, root).data().toString();
    names.sort();
    return names;
}

// The video command's dialog shows today's video files, whatever the case of
// their extension, and all files under its second filter.
TEST(FileDialogsTest, TheVideoDialogListsTodaysVideosAndAllFiles)
{
    QTemporaryDir dir;
    const QStringList videos{QStringLiteral("b.mkv"), QStringLiteral("c.Webm"), QStringLiteral("clip.MP4")};
    for (const QString& name : videos + QStringList{QStringLiteral("notes.txt")})
        ASSERT_NO_FATAL_FAILURE(Touch(dir.filePath(name)));
    settings::Save(QStringLiteral("LastFolder"), dir.path() + QLatin1Char('/'));
    modMain::LoadInterfaceTexts(0);
    auto form = std::make_unique<frmMain>(new FakePlayer);

    QStringList filters, underFirst, underSecond;
    WhenDialogShows([&](QFileDialog* d) {
        filters = d->nameFilters();
        WaitFor([&] { return Listed(d) == videos; }, 10000);
        underFirst = Listed(d);
        d->selectNameFilter(filters.value(1));
        WaitFor([&] { return Listed(d).size() == 4; }, 10000);
        underSecond = Listed(d);
        d->reject();
    });
    form->OpenVideoFile();
    ASSERT_EQ(filters.size(), 2);
    EXPECT_TRUE(filters[0].startsWith(QStringLiteral("Video files (*.avi *.divx *.mpg *.mpeg *.asf *.wmv *.wma *.qt "
                                                     "*.mov *.omg *.ogg ")))
        << filters[0].toStdString();
    EXPECT_EQ(filters[1], QStringLiteral("All files (*)"));
    EXPECT_EQ(underFirst, videos);
    EXPECT_EQ(underSecond, (QStringList{QStringLiteral("b.mkv"), QStringLiteral("c.Webm"), QStringLiteral("clip.MP4"),
                                        QStringLiteral("notes.txt")}));
}

} // namespace
