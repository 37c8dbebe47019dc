// The working character set in the main window: how the caption list, the
// preview and the input boxes turn caption bytes into text and back.
#include "window/frmMain.h"

#include "app/Settings.h"
#include "captions/CaptionListModel.h"
#include "i18n/LanguageState.h"
#include "i18n/StringTable.h"
#include "support/FileBytes.h"
#include "support/FakePlayer.h"
#include "support/LocaleVariables.h"
#include "support/ScriptedPrompter.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QListView>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Works on the user-scope ini store, so the effect outlasts a single test. The sync writes the
// emptied state out at once, before a caller goes on to save its own keys.
void ClearSettings()
{
    QSettings s(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Tavrel"));
    s.clear();
    s.sync();
}

// gSubtitleCharset is a global that outlives each window, so it is reset both before a window is
// built and after the test. Otherwise the charset of one test would leak into the next.
class CharsetWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Loaded before the window is built, as ApplyTexts and the status label checks below rely
        // on these texts.
        modMain::LoadInterfaceTexts(0);
        modMain::gSubtitleCharset = 0;
        player = new FakePlayer;
        form = std::make_unique<frmMain>(player);
        form->ApplyTexts();
        ASSERT_TRUE(dir.isValid());
    }
    void TearDown() override { modMain::gSubtitleCharset = 0; }

    // Reads the row as the list displays it, decoded to text. Captions()->line() gives the stored
    // bytes instead, and the tests compare both to tell a change of view from a change of data.
    QString Shown(int row) const
    {
        return form->Captions()->data(form->Captions()->index(row), Qt::DisplayRole).toString();
    }
    // Takes two steps: the global holds the choice, and ApplySubtitleCharset then makes the open
    // window follow it.
    void UseCharset(int charset)
    {
        modMain::gSubtitleCharset = qint16(charset);
        form->ApplySubtitleCharset();
    }
    QString Path(const QString& name) const { return dir.filePath(name); }
    // The path is queued as the dialog's answer before the command runs, because the command asks
    // for it during the call.
    void Open(const QString& name, const QByteArray& bytes)
    {
        Write(Path(name), bytes);
        prompts.AnswerText(Path(name));
        form->OpenTextFile();
    }
    void SaveAs(const QString& name)
    {
        prompts.AnswerText(Path(name));
        form->SaveSubtitleFile();
    }
    // The caption preview of line `row`, as the press shows it.
    QString Preview(int row)
    {
        // The press acts on the selected row, so the selection has to come first. It also edits
        // the caption: its start becomes 0 and its end is emptied, so {70}{90} turns into {0}{}.
        form->SetListIndex(row);
        form->ButtonDown();
        return form->Controls().lblSub->text();
    }

    // Declared before the window, so it is destroyed after it.
    ScriptedPrompter prompts;
    FakePlayer* player = nullptr;
    std::unique_ptr<frmMain> form;
    QTemporaryDir dir;
};

TEST_F(CharsetWindowTest, SwitchingTheCharsetRedrawsListAndPreviewAtOnce)
{
    // Bytes E1 E2 E3 are "αβγ" in cp1253 and "бвг" in cp1251.
    const QList<QByteArray> lines = {"{}{}\xE1\xE2\xE3|\xE1", "{}{}Plain"};
    form->Captions()->setLines(lines);
    form->SetListIndex(0);
    form->ButtonDown();
    // Taken after the press, so it already holds the {0} start and later differences could come
    // only from switching the charset.
    const QByteArray opened = form->Captions()->line(0);

    UseCharset(161);
    EXPECT_EQ(Shown(0), QString::fromUtf8("{0}{}αβγ|α"));
    // The preview shows the caption's text without its frame numbers, and each | becomes a line
    // break.
    EXPECT_EQ(form->Controls().lblSub->text(), QString::fromUtf8("αβγ\nα"));
    // This row was never pressed, so its start stays empty, and its ASCII letters read the same in
    // both code pages.
    EXPECT_EQ(Shown(1), QStringLiteral("{}{}Plain"));

    UseCharset(204);
    EXPECT_EQ(Shown(0), QString::fromUtf8("{0}{}бвг|б"));
    EXPECT_EQ(form->Controls().lblSub->text(), QString::fromUtf8("бвг\nб"));
    EXPECT_EQ(form->Captions()->line(0), opened); // only the view changes
    EXPECT_EQ(form->Captions()->line(1), lines.at(1));
}

TEST_F(CharsetWindowTest, APreviewWithoutACaptionIsLeftAsItIs)
{
    form->Captions()->setLines({"{}{}\xE1"});
    // Nothing has been pressed yet, so the label still holds its initial text. It must not be
    // empty, or the comparison below would prove little.
    const QString welcome = form->Controls().lblSub->text();
    ASSERT_FALSE(welcome.isEmpty());
    UseCharset(161);
    EXPECT_EQ(form->Controls().lblSub->text(), welcome);
    EXPECT_EQ(Shown(0), QString::fromUtf8("{}{}α"));
}

// "αβγ|δ" and "Καλημέρα" in cp1253 and in UTF-8.
const QByteArray kGreek1253 = "{1}{1}25.000\r\n{10}{60}\xE1\xE2\xE3|\xE4\r\n{70}{90}\xCA\xE1\xEB\xE7\xEC\xDD\xF1\xE1\r\n";
// The same text as above in other bytes: α is E1 there and CE B1 here. The CRLF line ends count
// too, as the saved file is compared byte for byte.
const QByteArray kGreekUtf8 = "{1}{1}25.000\r\n{10}{60}\xCE\xB1\xCE\xB2\xCE\xB3|\xCE\xB4\r\n"
                              "{70}{90}\xCE\x9A\xCE\xB1\xCE\xBB\xCE\xB7\xCE\xBC\xCE\xAD\xCF\x81\xCE\xB1\r\n";

TEST_F(CharsetWindowTest, GreekFilesShowGreekAndSaveBackByteForByte)
{
    const struct {
        const char* name;
        QByteArray bytes;
        int charset;
        const char* encoding;
    } cases[] = {
        {"greek1253.sub", kGreek1253, 161, "windows-1253"},
        {"greekutf8.sub", kGreekUtf8, 161, "UTF-8"},
        {"greekutf8-latin.sub", kGreekUtf8, 0, "UTF-8"}, // only UTF-8 can show these bytes
        {"greekutf8-cyrillic.sub", kGreekUtf8, 204, "UTF-8"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UseCharset(c.charset);
        Open(QLatin1String(c.name), c.bytes);
        // Three lines give two rows: the leading {1}{1}25.000 line is not listed as a caption, yet
        // it must be back in the saved file.
        ASSERT_EQ(form->Captions()->count(), 2);
        EXPECT_EQ(Shown(0), QString::fromUtf8("{10}{60}αβγ|δ"));
        EXPECT_EQ(Shown(1), QString::fromUtf8("{70}{90}Καλημέρα"));
        EXPECT_EQ(form->Controls().lblTextFile->text(), modMain::gInterfaceText[48] + QLatin1Char(' ') + Path(QLatin1String(c.name))
                                                 + QStringLiteral(" (%1)").arg(QLatin1String(c.encoding)));

        // Saved before the previews below, whose presses change the frame numbers and would break
        // the byte comparison.
        SaveAs(QStringLiteral("out.sub"));
        EXPECT_EQ(ReadAll(Path(QStringLiteral("out.sub"))), c.bytes);

        EXPECT_EQ(Preview(1), QString::fromUtf8("Καλημέρα"));
        EXPECT_EQ(Preview(0), QString::fromUtf8("αβγ\nδ"));
    }
}

TEST_F(CharsetWindowTest, ALegacyFileFollowsTheCharsetAndAUtf8FileStaysUtf8)
{
    const QString status = modMain::gInterfaceText[48] + QLatin1Char(' ');
    UseCharset(161);
    Open(QStringLiteral("legacy.sub"), kGreek1253);
    EXPECT_EQ(Preview(1), QString::fromUtf8("Καλημέρα"));
    UseCharset(204);
    // The stored bytes are now read as cp1251: CA E1 EB, "Καλ" before, gives "Кбл". The {0}{}
    // comes from the press in Preview.
    EXPECT_EQ(Shown(1), QString::fromUtf8("{0}{}КблзмЭсб"));
    EXPECT_EQ(form->Controls().lblSub->text(), QString::fromUtf8("КблзмЭсб"));
    EXPECT_EQ(form->Controls().lblTextFile->text(), status + Path(QStringLiteral("legacy.sub")) + QStringLiteral(" (windows-1251)"));

    Open(QStringLiteral("utf8.sub"), kGreekUtf8);
    EXPECT_EQ(Preview(1), QString::fromUtf8("Καλημέρα"));
    // 128 comes last and stays in effect after the loop, which is why the legacy file opened next
    // reports Shift_JIS.
    for (int charset : {161, 0, 128}) {
        UseCharset(charset);
        EXPECT_EQ(Shown(1), QString::fromUtf8("{0}{}Καλημέρα")) << charset;
        EXPECT_EQ(form->Controls().lblSub->text(), QString::fromUtf8("Καλημέρα")) << charset;
        EXPECT_EQ(form->Controls().lblTextFile->text(), status + Path(QStringLiteral("utf8.sub")) + QStringLiteral(" (UTF-8)"));
    }

    // The next legacy file follows the working character set again.
    Open(QStringLiteral("legacy2.sub"), kGreek1253);
    EXPECT_EQ(form->Captions()->encoding(), QByteArray("Shift_JIS"));
}

TEST_F(CharsetWindowTest, TypedCaptionsAreStoredInTheFilesEncoding)
{
    const struct {
        const char* name;
        QByteArray bytes;
        int charset;
        const char* typed;
        // The expected bytes show which encoding was used: Γ is C3 in cp1253 and CE 93 in UTF-8.
        // The ASCII file fits both, and there the working charset decides.
        QByteArray stored;
    } cases[] = {
        {"legacy.sub", kGreek1253, 161, "Γεια", "{}{}\xC3\xE5\xE9\xE1"},
        {"ascii.txt", "Hello\r\n", 161, "Γεια", "{}{}\xC3\xE5\xE9\xE1"},
        {"utf8.sub", kGreekUtf8, 161, "Γεια", "{}{}\xCE\x93\xCE\xB5\xCE\xB9\xCE\xB1"},
        // A UTF-8 file holds what no legacy code page of the list would.
        {"utf8-mixed.sub", kGreekUtf8, 0, "Γεια 中", "{}{}\xCE\x93\xCE\xB5\xCE\xB9\xCE\xB1 \xE4\xB8\xAD"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UseCharset(c.charset);
        // The first case has no earlier edit to discard. The answer is queued ahead of the path
        // that Open adds.
        if (&c != std::begin(cases))
            prompts.AnswerButton(QMessageBox::Discard); // the caption added to the file before
        Open(QLatin1String(c.name), c.bytes);
        // The count before adding is also the index just past the last row, so the new caption
        // lands at the end.
        const int before = form->Captions()->count();
        prompts.AnswerText(QString::fromUtf8(c.typed));
        form->AddCaption(before);
        ASSERT_EQ(form->Captions()->count(), before + 1);
        EXPECT_EQ(form->Captions()->line(before), c.stored);
        EXPECT_EQ(Shown(before), QStringLiteral("{}{}") + QString::fromUtf8(c.typed));
    }
}

// The system's character set is Russian here; the choice saved last time is
// the one in use after loading.
TEST_F(CharsetWindowTest, TheSavedCharsetIsInUseAfterLoading)
{
    LocaleVariables locale;
    // Russian would show the bytes E1 E2 E3 as "бвг", which no case expects, so a pass means the
    // saved value won.
    locale.Set("ru_RU.UTF-8", nullptr, nullptr);
    // The third byte separates the Latin pages: E3 is ă in windows-1250 and ã in windows-1252. The
    // value 100 is kept as saved, but text is decoded as windows-1252.
    const struct {
        const char* saved;
        const char* encoding;
        const char* shown;
    } cases[] = {
        {"161", "windows-1253", "{}{}αβγ"},
        {"238", "windows-1250", "{}{}áâă"},
        {"100", "windows-1252", "{}{}áâã"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.saved);
        ClearSettings();
        settings::Save(QStringLiteral("Language"), QStringLiteral("ENGLISH"));
        settings::Save(QStringLiteral("Charset"), QLatin1String(c.saved));
        // A separate window is used because Load has to run after this case's settings are saved.
        frmMain loaded(new FakePlayer);
        loaded.Load();
        EXPECT_EQ(modMain::gSubtitleCharset, QString::fromLatin1(c.saved).toInt());
        EXPECT_EQ(loaded.Captions()->encoding(), QByteArray(c.encoding));
        loaded.Captions()->setLines({"{}{}\xE1\xE2\xE3"});
        EXPECT_EQ(loaded.Captions()->data(loaded.Captions()->index(0), Qt::DisplayRole).toString(),
                  QString::fromUtf8(c.shown));
    }
    ClearSettings();
}

} // namespace
