// What the program finds of its own at start-up and that must lose nothing:
// a settings file full of garbage, and autosaves left behind that are
// truncated or garbage. The window as the program loads it, a fake player,
// the dialogs answered by a script.
#include "window/frmMain.h"

#include "app/Settings.h"
#include "captions/Autosave.h"
#include "captions/CaptionListModel.h"
#include "i18n/OwnTexts.h"
#include "i18n/StringTable.h"
#include "support/FakePlayer.h"
#include "support/FileBytes.h"
#include "support/LanguageDialogAnswer.h"
#include "support/ScriptedPrompter.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QRandomGenerator>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using i18n::OwnKey;
using i18n::OwnText;

const QByteArray kText = "keep me\r\n{10}{60}and me\r\n";
const QList<QByteArray> kLines{"{}{}keep me", "{10}{60}and me"};

QString SettingsFile()
{
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Tavrel")).fileName();
}

QByteArray Garbage(int size, quint32 seed)
{
    QRandomGenerator random(seed);
    QByteArray bytes(size, '\0');
    for (char& b : bytes)
        b = char(random.bounded(256));
    return bytes;
}

class BadStoredFilesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        QFile::remove(SettingsFile());
        QDir(captions::AutosaveFolder()).removeRecursively();
        textPath = dir.filePath(QStringLiteral("kept.txt"));
        Write(textPath, kText);
    }
    // A window as the program starts it, on what the files say, with the
    // text file opened through the menu.
    std::unique_ptr<frmMain> StartWindow(const std::function<void()>& afterLoad = {})
    {
        auto form = std::make_unique<frmMain>(new FakePlayer);
        form->Load();
        if (afterLoad)
            afterLoad();
        form->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        prompts.AnswerText(textPath);
        form->Controls().mnuOpenText->trigger();
        EXPECT_EQ(form->Captions()->lines(), kLines);
        return form;
    }
    QStringList Messages() const
    {
        QStringList found;
        for (const auto& a : prompts.asked)
            if (a.kind == QLatin1String("message"))
                found << a.text;
        return found;
    }

    ScriptedPrompter prompts;
    QTemporaryDir dir;
    QString textPath;
};

struct SettingsCase {
    const char* name;
    QByteArray file;
    // No language in it: the first start's language dialog asks, and its OK writes the file.
    bool firstStart = false;
    const char* fontSize = ""; // as the file holds it
};

TEST_F(BadStoredFilesTest, GarbageSettingsGiveTheDesignValuesAndAreKept)
{
    const SettingsCase cases[] = {
        {"garbage in every key",
         "[Settings]\nDoubleClickEdit=zz\nFontName=" + QByteArray(5000, 'W') +
             "\nFontSize=1e308\nFontBold=perhaps\nFontColor=-99999999999999\nLanguage=KLINGON\nCharset=99999\n"
             "WindowState=7\nLastFolder=/no/such/folder/\nRecentFiles=\\x1\\x2, ,/nope, \"\n",
         false, "1e308"},
        {"numbers just out of range",
         "[Settings]\nDoubleClickEdit=1e999\nFontSize=2049\nFontBold=2e400\nFontColor=16777216\nLanguage=ENGLISH\n"
         "Charset=-32769\nWindowState=256\n",
         false, "2049"},
        {"not an INI file at all", Garbage(64 * 1024, 7), true},
        {"an INI file of another program", "[General]\nsize=@Size(1 2)\n[Settings]\n[Settings]\nFontSize\n=\n==\n[\n", true},
    };
    for (const SettingsCase& c : cases) {
        SCOPED_TRACE(c.name);
        prompts.asked.clear();
        QDir().mkpath(QFileInfo(SettingsFile()).path());
        Write(SettingsFile(), c.file);

        const LanguageDialogAnswer answer;
        // Loading reads the file and writes nothing to it; opening a file later writes LastFolder.
        const auto form = StartWindow([&] {
            if (!c.firstStart)
                EXPECT_EQ(ReadAll(SettingsFile()), c.file);
        });
        EXPECT_EQ(answer.Shown(), c.firstStart ? 1 : 0);
        // Loading keeps the design value of what does not convert, and tells nothing.
        EXPECT_TRUE(Messages().isEmpty()) << Messages().value(0).toStdString();
        const double points = form->Controls().lblSub->font().pointSizeF();
        EXPECT_GT(points, 0);
        EXPECT_LE(points, 2048);
        EXPECT_EQ(form->windowState() & Qt::WindowMinimized, 0);
        // The file dialogs start wherever the setting says; the dialog copes with a folder that is not there.
        prompts.AnswerText(QString());
        form->Controls().mnuOpenVideo->trigger();
        EXPECT_EQ(form->Captions()->lines(), kLines);
        // What did not convert is still there when the file is written, for the user to see or mend.
        if (!c.firstStart)
            EXPECT_EQ(settings::Read(QStringLiteral("FontSize")), QLatin1String(c.fontSize));
    }
}

struct AutosaveCase {
    const char* name;
    QByteArray bytes;
};

TEST_F(BadStoredFilesTest, ADamagedAutosaveIsToldOnceKeptAndTheListStays)
{
    const QByteArray whole = captions::SerialiseAutosave({QStringLiteral("/films/lost.txt"), QString(), 25, false},
                                                         {"{100}{160}Lost", "{}{}work"});
    const AutosaveCase cases[] = {
        {"truncated", whole.chopped(7)},
        {"one byte changed", QByteArray(whole).replace(whole.size() - 3, 1, "X")},
        {"garbage", Garbage(4096, 11)},
        {"empty", QByteArray()},
    };
    for (const AutosaveCase& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(captions::AutosaveFolder()).removeRecursively();
        QDir().mkpath(captions::AutosaveFolder());
        settings::Save(QStringLiteral("Language"), QStringLiteral("ENGLISH"));
        const QString left = captions::AutosaveFolder() + QStringLiteral("/4242-left.autosave");
        Write(left, c.bytes);
        prompts.asked.clear();

        const auto form = StartWindow();
        form->OfferLeftAutosaves();
        const QString kept = left + QStringLiteral(".damaged");
        ASSERT_EQ(Messages().size(), 1);
        EXPECT_EQ(Messages()[0], OwnText(OwnKey::AutosaveDamaged).arg(QDir::toNativeSeparators(left),
                                                                       QDir::toNativeSeparators(kept)));
        EXPECT_EQ(prompts.asked.last().icon, QMessageBox::Warning);
        EXPECT_EQ(form->Captions()->lines(), kLines);
        // Kept byte for byte for whoever wants to look at it, and not told again.
        EXPECT_FALSE(QFile::exists(left));
        EXPECT_EQ(ReadAll(kept), c.bytes);
        prompts.asked.clear();
        const auto next = StartWindow();
        next->OfferLeftAutosaves();
        EXPECT_TRUE(Messages().isEmpty()) << Messages().value(0).toStdString();
        EXPECT_EQ(ReadAll(kept), c.bytes);
    }
}

} // namespace
