// Inputs that users meet and that must lose nothing: files chosen in the
// open dialog that are empty, binary, huge, not files or gone by the time
// they are read, and saves that cannot be written. The window's own
// commands, a fake player, the dialogs answered by a script.
#include "window/frmMain.h"
#include "captions/BadSaveSteps.h"

#include "captions/CaptionHistory.h"
#include "captions/CaptionListModel.h"
#include "i18n/OwnTexts.h"
#include "i18n/StringTable.h"
#include "support/EventWait.h"
#include "support/FakePlayer.h"
#include "support/FileBytes.h"
#include "support/ScriptedPrompter.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListView>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <iostream>
#include <memory>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using i18n::OwnKey;
using i18n::OwnText;

const QString& T(int key) { return modMain::gInterfaceText[key]; }
QString Shown(const QString& path) { return QDir::toNativeSeparators(path); }

// Answers the open dialog with a file and then removes it, as another
// program may between the dialog and the read.
class RemovingPrompter : public ScriptedPrompter {
public:
    QString removeAfterDialog;
    QString OpenFile(QWidget* owner, const QString& filter, const QString& title, const QString& folder) override
    {
        const QString chosen = ScriptedPrompter::OpenFile(owner, filter, title, folder);
        if (!removeAfterDialog.isEmpty())
            QFile::remove(removeAfterDialog);
        return chosen;
    }
};

const QByteArray kKeptText = "keep me\r\n{10}{60}and me\r\n";
const QList<QByteArray> kKept{"{}{}keep me", "{10}{60}and me"};

class BadTextFileTest : public ::testing::Test {
public: // the cases' makers use the folder and the prompter
    void SetUp() override
    {
        modMain::LoadInterfaceTexts(0);
        ASSERT_TRUE(dir.isValid());
        player = new FakePlayer;
        form = std::make_unique<frmMain>(player);
        form->ApplyTexts();
        form->resize(900, 700);
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        keptPath = dir.filePath(QStringLiteral("kept.txt"));
        Write(keptPath, kKeptText);
        prompts.AnswerText(keptPath);
        form->Controls().mnuOpenText->trigger();
        ASSERT_EQ(form->Captions()->lines(), kKept);
        ASSERT_TRUE(prompts.asked.size() == 1);
        prompts.asked.clear();
    }
    QString Path(const QString& name) const { return dir.filePath(name); }
    QList<ScriptedPrompter::Asked> Messages() const { return prompts.AskedOf(QStringLiteral("message")); }

    RemovingPrompter prompts;
    QTemporaryDir dir;
    FakePlayer* player = nullptr;
    std::unique_ptr<frmMain> form;
    QString keptPath;
};

// What opening the file must end in.
enum class Outcome {
    Refused, // a message names the file and why; the list stays as it was
    Loaded,  // the lines are in the list, no message
    NoText,  // the list is emptied and the no-text message shown
};

struct TextCase {
    const char* name;
    // Makes the file in `dir` and returns the path to answer the dialog with.
    std::function<QString(BadTextFileTest&)> make;
    Outcome outcome;
    // Refused: the message; Loaded: nothing.
    std::function<QString(const QString& path)> message;
    // Loaded: how many lines, and the first one's size.
    qsizetype lines = 0;
    qsizetype firstSize = 0;
};

QByteArray Repeated(const QByteArray& line, qsizetype totalBytes)
{
    QByteArray bytes;
    bytes.reserve(totalBytes + line.size());
    while (bytes.size() < totalBytes)
        bytes.append(line);
    return bytes;
}

constexpr qsizetype kMegabyte = 1024 * 1024;

// A caption is shown whole when it is short; a huge one by its beginning and
// a mark, as no row or preview can show more and laying out megabytes of
// text freezes the window at every repaint. The bytes stay whole.
void ExpectShownBriefly(const QString& shown, const QByteArray& line)
{
    const qsizetype limit = CaptionListModel::kShownCharacters;
    if (line.size() <= limit / 4) {
        EXPECT_EQ(shown.size(), QString::fromLatin1(line).size());
        return;
    }
    EXPECT_LE(shown.size(), limit + 1);
    EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << shown.right(10).toStdString();
}

TEST_F(BadTextFileTest, EachFileIsLoadedOrRefusedAndNothingElseChanges)
{
    // 100 bytes a line with its CR LF: a million lines in 100 MB.
    const QByteArray hundredByteLine = QByteArray(98, 'x') + "\r\n";
    const TextCase cases[] = {
        {"empty file", [](BadTextFileTest& t) { const QString p = t.Path("empty.txt"); Write(p, ""); return p; },
         Outcome::NoText},
        {"binary file with NUL bytes",
         [](BadTextFileTest& t) {
             const QString p = t.Path("binary.sub");
             Write(p, QByteArray("\0\0\x01\xBA\x44\0\x04\0\x04\x01\x01\x89\xC3\xF8", 14) + QByteArray(4096, '\0'));
             return p;
         },
         Outcome::Refused, [](const QString& p) { return OwnText(OwnKey::NotTextFile).arg(Shown(p)); }},
        {"100 MB text file",
         [&](BadTextFileTest& t) { const QString p = t.Path("large.txt"); Write(p, Repeated(hundredByteLine, 100 * kMegabyte)); return p; },
         Outcome::Loaded, nullptr, 100 * kMegabyte / 100, 4 + 98},
        {"one line of 10 MB",
         [](BadTextFileTest& t) { const QString p = t.Path("long.txt"); Write(p, QByteArray(10 * kMegabyte, 'y')); return p; },
         Outcome::Loaded, nullptr, 1, 4 + 10 * kMegabyte},
        {"invalid UTF-8",
         [](BadTextFileTest& t) { const QString p = t.Path("latin.txt"); Write(p, "caf\xE9\r\n\xC3\x28 \xF0\x9F\x98\r\n\xFF\xFE\r\n"); return p; },
         Outcome::Loaded, nullptr, 3, 8},
        {"folder", [](BadTextFileTest& t) { const QString p = t.Path("folder.txt"); QDir().mkdir(p); return p; },
         Outcome::Refused, [](const QString& p) { return OwnText(OwnKey::PathIsFolder).arg(Shown(p)); }},
        {"FIFO",
         [](BadTextFileTest& t) {
             const QString p = t.Path("fifo.txt");
             EXPECT_EQ(::mkfifo(QFile::encodeName(p).constData(), 0600), 0);
             return p;
         },
         Outcome::Refused, [](const QString& p) { return OwnText(OwnKey::NotRegularFile).arg(Shown(p)); }},
        {"removed after the dialog",
         [](BadTextFileTest& t) {
             const QString p = t.Path("gone.txt");
             Write(p, "Hello\r\n");
             t.prompts.removeAfterDialog = p;
             return p;
         },
         Outcome::Refused, [](const QString& p) { return OwnText(OwnKey::FileDoesNotExist).arg(Shown(p)); }},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from the kept list.
        prompts.AnswerText(keptPath);
        form->Controls().mnuOpenText->trigger();
        ASSERT_EQ(form->Captions()->lines(), kKept);
        const QString status = form->Controls().lblTextFile->text();
        prompts.asked.clear();
        prompts.removeAfterDialog.clear();

        const QString path = c.make(*this);
        const QByteArray before = QFileInfo(path).isFile() && c.outcome != Outcome::Loaded ? ReadAll(path) : QByteArray();
        prompts.AnswerText(path);
        form->Controls().mnuOpenText->trigger();
        Settle(50); // the window draws what it now holds
        ASSERT_TRUE(form->isVisible());

        const auto messages = Messages();
        switch (c.outcome) {
        case Outcome::Refused:
            EXPECT_EQ(messages.size(), 1);
            EXPECT_EQ(messages.value(0).text, c.message(path));
            EXPECT_EQ(messages.value(0).icon, QMessageBox::Critical);
            EXPECT_EQ(form->Captions()->lines(), kKept);
            EXPECT_EQ(form->Controls().lblTextFile->text(), status);
            EXPECT_EQ(form->ListIndex(), 0);
            break;
        case Outcome::Loaded: {
            EXPECT_TRUE(messages.isEmpty()) << messages.value(0).text.toStdString();
            EXPECT_EQ(form->Captions()->count(), c.lines);
            if (form->Captions()->count() > 0)
                EXPECT_EQ(form->Captions()->line(0).size(), c.firstSize);
            EXPECT_TRUE(form->Controls().lblTextFile->text().startsWith(T(48) + QLatin1Char(' ') + path));
            ExpectShownBriefly(form->Captions()->data(form->Captions()->index(0), Qt::DisplayRole).toString(),
                               form->Captions()->line(0));
            // Starting the caption shows its text in the preview, as briefly.
            const QByteArray untimed = form->Captions()->line(0);
            form->ButtonDown();
            Settle(50);
            ExpectShownBriefly(form->Controls().lblSub->text(), untimed.mid(4));
            form->ButtonUp();
            break;
        }
        case Outcome::NoText:
            EXPECT_EQ(messages.size(), 1);
            EXPECT_EQ(messages.value(0).text, T(46) + QStringLiteral("\r\n\r\n") + T(47));
            EXPECT_TRUE(form->Captions()->lines().isEmpty());
            EXPECT_EQ(form->Controls().lblTextFile->text(), status);
            break;
        }
        // Opening never writes: the file kept open before and the one chosen are as they were.
        EXPECT_EQ(ReadAll(keptPath), kKeptText);
        if (!before.isEmpty() && QFileInfo::exists(path))
            EXPECT_EQ(ReadAll(path), before);
        QFile::remove(path);
    }
}

// ---- saves that cannot be written ----

struct SaveCase {
    const char* name;
    bool rootWritesAnyway; // permissions do not stop root
    // Prepares the target in `folder` and returns the name to save as.
    std::function<QString(const QString& folder)> arrange;
    // Run in a child process whose files may grow to this size (0: no limit, in this process).
    rlim_t fileSizeLimit = 0;
    // The reason the message gives; empty when it is the system's own words.
    QString reason;
};

const QByteArray kOldFile = "{1}{1}25.000\r\n{1}{2}the old file\r\n";

QString ExistingFile(const QString& folder)
{
    const QString target = folder + QStringLiteral("/movie.sub");
    Write(target, kOldFile);
    return target;
}

// Runs the save steps in the helper program under the file size limit.
SaveReport SaveInChild(const QString& text, const QString& target, rlim_t limit, QString* trouble)
{
    QProcess child;
    child.setChildProcessModifier([limit] {
        rlimit fileSize{};
        ::getrlimit(RLIMIT_FSIZE, &fileSize);
        fileSize.rlim_cur = limit;
        ::setrlimit(RLIMIT_FSIZE, &fileSize);
    });
    child.start(QStringLiteral(CUEWRIGHT_SAVE_UNDER_LIMIT_HELPER), {text, target});
    if (!child.waitForFinished(120000) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0) {
        *trouble = QStringLiteral("the program did not keep running: %1, exit %2, signal %3\n%4")
                       .arg(child.errorString())
                       .arg(child.exitStatus() == QProcess::NormalExit ? child.exitCode() : -1)
                       .arg(child.exitStatus() == QProcess::CrashExit ? child.exitCode() : 0)
                       .arg(QString::fromLocal8Bit(child.readAllStandardError()));
        return {};
    }
    return SaveReport::FromJson(child.readAllStandardOutput());
}

TEST(BadSaveTest, AFailedSaveSaysWhyAndKeepsTheListTheChangeAndTheOldFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Timed lines, so no question; larger than the file size limit below.
    QByteArray text;
    for (int i = 0; i < 6000; ++i)
        text += QByteArray("{%1}{%2}Caption number %1\r\n").replace("%1", QByteArray::number(i * 100)).replace("%2", QByteArray::number(i * 100 + 50));
    const QString textPath = dir.filePath(QStringLiteral("captions.txt"));
    Write(textPath, text);

    const SaveCase cases[] = {
        {"read-only folder", true,
         [](const QString& folder) {
             const QString target = ExistingFile(folder);
             QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
             return target;
         }},
        {"read-only file", true,
         [](const QString& folder) {
             const QString target = ExistingFile(folder);
             QFile::setPermissions(target, QFileDevice::ReadOwner);
             return target;
         }},
        {"a folder of that name", false,
         [](const QString& folder) {
             const QString target = folder + QStringLiteral("/movie.sub");
             QDir().mkdir(target);
             return target;
         },
         0, OwnText(OwnKey::FolderOfThatName)},
        // A disk that fills up: the file may not grow past 64 KiB.
        {"out of space", false, ExistingFile, 64 * 1024, QStringLiteral("File too large")},
    };
    int n = 0;
    for (const SaveCase& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.rootWritesAnyway && ::geteuid() == 0) {
            std::cout << "[ SKIPPED  ] " << c.name << ": root writes whatever the permissions\n";
            continue;
        }
        const QString folder = dir.filePath(QStringLiteral("case%1").arg(n++));
        ASSERT_TRUE(QDir().mkdir(folder));
        const QString target = c.arrange(folder);
        const QByteArray before = ReadAll(target);
        const QStringList entries = QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);

        QString trouble;
        const SaveReport report = c.fileSizeLimit ? SaveInChild(textPath, target, c.fileSizeLimit, &trouble)
                                                  : SaveThroughTheWindow(textPath, target);
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        ASSERT_TRUE(trouble.isEmpty()) << trouble.toStdString();

        EXPECT_FALSE(report.saved);
        ASSERT_EQ(report.messages.size(), 1);
        const QString prefix = OwnText(OwnKey::FileCannotBeWritten).arg(Shown(target), QString());
        const QString& message = report.messages[0].text;
        EXPECT_TRUE(message.startsWith(prefix)) << message.toStdString();
        const QString reason = message.mid(prefix.size());
        if (!c.reason.isEmpty())
            EXPECT_EQ(reason, c.reason);
        EXPECT_FALSE(reason.isEmpty());
        EXPECT_FALSE(reason.contains(QStringLiteral("Unknown error"), Qt::CaseInsensitive)) << reason.toStdString();
        EXPECT_EQ(report.messages[0].icon, QMessageBox::Critical);
        // Nothing is lost: the list, its unsaved change, the old file and the folder are as they were.
        ASSERT_EQ(report.linesBefore.size(), 6000);
        EXPECT_EQ(report.linesBefore[0], "{100}{160}Caption number 0");
        EXPECT_EQ(report.linesAfter, report.linesBefore);
        EXPECT_TRUE(report.modifiedAfter);
        EXPECT_EQ(ReadAll(target), before);
        EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), entries);
    }
}

} // namespace
