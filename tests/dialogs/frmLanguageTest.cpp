// The Language and Encoding dialog with the main window on the offscreen
// platform (a fake player): the first start, switching the interface
// language while the dialog is open, the character set list and its number
// box, the links, and what OK stores.
#include "dialogs/frmLanguage.h"

#include "app/FailureRecord.h"
#include "app/Settings.h"
#include "window/frmMain.h"
#include "captions/CaptionListModel.h"
#include "dialogs/LanguageDialog.h"
#include "i18n/LanguageState.h"
#include "i18n/OwnTexts.h"
#include "i18n/StringTable.h"
#include "support/EventWait.h"
#include "support/FakePlayer.h"
#include "support/LanguageDialogAnswer.h"
#include "support/ScriptedPrompter.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

namespace {

// sync() writes the emptied file at once, so nothing of an earlier case waits in memory to be
// saved later.
void ClearSettings()
{
    QSettings s(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Tavrel"));
    s.clear();
    s.sync();
}

// Asks whether the key exists at all, which tells a setting that was never written from one stored
// as an empty text.
bool HasSetting(const QString& key)
{
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Tavrel"))
        .contains(QStringLiteral("Settings/") + key);
}

// Sets the locale variables that the system's code page comes from, and
// puts them back.
class ScopedLocale {
public:
    // Remembers all three variables but sets only LC_ALL, which outranks the other two. An unset
    // variable is kept as nullopt, apart from one that is set but empty.
    explicit ScopedLocale(const char* lcAll)
    {
        for (const char* name : kNames)
            mSaved.push_back(qEnvironmentVariableIsSet(name) ? std::optional<QByteArray>(qgetenv(name)) : std::nullopt);
        qputenv("LC_ALL", lcAll);
    }
    // A variable that was unset is removed again, because setting it to an empty text would not be
    // the same state. Objects of this class may be nested, as each puts back what it found.
    ~ScopedLocale()
    {
        for (size_t i = 0; i < std::size(kNames); ++i) {
            if (mSaved[i])
                qputenv(kNames[i], *mSaved[i]);
            else
                qunsetenv(kNames[i]);
        }
    }

private:
    // mSaved is filled in this order and read back by the same index.
    static constexpr const char* kNames[] = {"LC_ALL", "LC_CTYPE", "LANG"};
    std::vector<std::optional<QByteArray>> mSaved;
};

// Receives the addresses the program hands to the desktop.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    // Registered with QDesktopServices by its name as text, so it must stay a slot called "Open"
    // that takes a QUrl; the compiler would not notice a rename.
    void Open(const QUrl& url) { opened.append(url); }
};

// The file is closed, and so fully written, when `f` goes out of scope, before the program opens
// it. A failed open leaves only this helper, not the test.
void Write(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

class LanguageDialogTest : public ::testing::Test {
protected:
    // Puts the program's global state back to that of a fresh run before the form is built. The
    // form is not loaded here, so each test decides whether it is a first start or one with a
    // saved language.
    void SetUp() override
    {
        ClearSettings();
        modMain::UnloadLanguageDialog(); // each case is a run of its own
        modMain::gLanguage = QStringLiteral("---");
        modMain::gSubtitleCharset = 0;
        modMain::gInterfaceCharset = 0;
        // Emptied so that a text found later must have been loaded during the test.
        modMain::gInterfaceText.fill(QString());
        modMain::gLanguageNames.fill(QString());
        modMain::gLastLanguage = 0;
        gFailure().Clear();
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &urls, "Open");
        player = new FakePlayer;
        form = std::make_unique<frmMain>(player);
    }
    void TearDown() override
    {
        // `urls` is destroyed with the fixture, so the handler must be withdrawn before that;
        // otherwise a later address would go to an object that is gone.
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
        modMain::UnloadLanguageDialog();
        form.reset();
        ClearSettings();
        modMain::gSubtitleCharset = 0;
    }

    // Loads the main window as a start with `language` saved (no dialog).
    void LoadSaved(const QString& language = QStringLiteral("ENGLISH"))
    {
        settings::Save(QStringLiteral("Language"), language);
        form->Load();
    }
    // Opens the dialog from the Settings menu and runs `step` inside it;
    // OK closes it unless the step did.
    void OpenDialog(const LanguageDialogAnswer::Step& step)
    {
        // Must be in place before trigger(), which returns only after the dialog has closed.
        LanguageDialogAnswer answer(step);
        form->Controls().mnuEncoding->trigger();
        EXPECT_EQ(answer.Shown(), 1);
        // OK hides the dialog but keeps the object, so tests may go on reading its controls after
        // this.
        EXPECT_FALSE(Dialog().isVisible());
    }
    // Each answer is queued before the command that asks for it. The contents of the video file do
    // not matter to the fake player. The timing box is enabled once both files are open, so the
    // last line proves that both were accepted.
    void OpenBothFiles()
    {
        Write(dir.filePath(QStringLiteral("Movie.txt")), "one\r\ntwo\r\n");
        Write(dir.filePath(QStringLiteral("film.avi")), "video");
        prompts.AnswerText(dir.filePath(QStringLiteral("Movie.txt")));
        form->Controls().mnuOpenText->trigger();
        prompts.AnswerText(dir.filePath(QStringLiteral("film.avi")));
        form->Controls().mnuOpenVideo->trigger();
        ASSERT_TRUE(form->Controls().chkTiming->isEnabled());
    }
    // Loads the dialog if there is none yet, so merely asking for it has an effect. A test that
    // wants to know whether it is loaded has to use LanguageDialogLoaded().
    static frmLanguage& Dialog() { return modMain::LanguageDialog(); }
    // Waits for the poll to have applied the language at `position`.
    static bool Applied(frmLanguage& d, int position)
    {
        // The poll notes the name it applied, so for position 3 this waits until that is
        // gLanguageNames[3]. The second condition makes sure the list still stands on the same
        // language.
        return WaitFor([&] {
            return d.mAppliedLanguage == modMain::gLanguageNames[position] && d.comLanguage->currentIndex() == position;
        });
    }
    // Waits for the poll to have taken the working character set `charset`.
    static bool Polled(frmLanguage& d, const QString& label)
    {
        // The label carries the number, such as "Charset # 161", and is filled by the poll, so it
        // tells when a new entry has been taken.
        return WaitFor([&] { return d.lblCustomCharset->text() == label; });
    }

    // Declared first, so the locale is in place before the other members and SetUp, and is given
    // back after they are gone.
    const ScopedLocale locale{"en_US.UTF-8"}; // code page 1252: character set 0
    UrlCatcher urls;
    ScriptedPrompter prompts;
    FakePlayer* player = nullptr;
    std::unique_ptr<frmMain> form;
    QTemporaryDir dir;
};

TEST_F(LanguageDialogTest, FirstStartAsksBeforeTheMainWindowAndOkStoresEnglish)
{
    // The flags start with the opposite of what is expected, so the checks after Load() fail if
    // the dialog never appeared and the step never ran.
    struct Seen {
        bool mainWindowShown = true;
        bool modal = false;
        QString before, title, charsetLabel, more, reset, ok, translator;
        int languageCount = 0;
        QString firstLanguage;
        bool settingsWritten = true;
    } seen;
    // Load() shows the dialog and waits in it on a first start, so the answer is prepared
    // beforehand.
    LanguageDialogAnswer answer([&](frmLanguage& d) {
        seen.mainWindowShown = form->isVisible();
        seen.modal = d.isModal();
        // The label still has the text it was built with, which differs from the table's English
        // one. That difference makes the first tick visible even though the language is English
        // both times.
        seen.before = d.lblCharset->text();
        seen.languageCount = d.comLanguage->count();
        seen.firstLanguage = d.comLanguage->currentText();
        // The first tick applies the selected language.
        EXPECT_TRUE(WaitFor([&] { return d.lblCharset->text() != seen.before; }));
        seen.title = d.windowTitle();
        seen.charsetLabel = d.lblCharset->text();
        seen.more = d.lblMore->text();
        seen.reset = d.cmdReset->text();
        seen.ok = d.cmdOK->text();
        seen.translator = d.lblTranslator->text();
        // Read while the dialog is open, so that a setting written before OK would be noticed.
        seen.settingsWritten = HasSetting(QStringLiteral("Language")) || HasSetting(QStringLiteral("Charset"));
    });
    form->Load();

    EXPECT_EQ(answer.Shown(), 1);
    EXPECT_FALSE(seen.mainWindowShown);
    EXPECT_TRUE(seen.modal);
    EXPECT_EQ(seen.before, QStringLiteral("Working subtitles character set:"));
    EXPECT_EQ(seen.firstLanguage, QStringLiteral("British English"));
    // gLastLanguage is the highest position, not a count, hence the 1.
    EXPECT_EQ(seen.languageCount, modMain::gLastLanguage + 1);
    EXPECT_EQ(seen.title, QStringLiteral("Language and Encoding"));
    EXPECT_EQ(seen.charsetLabel, QStringLiteral("Subtitles character set:"));
    EXPECT_EQ(seen.more, QStringLiteral("Download more..."));
    EXPECT_EQ(seen.reset, QStringLiteral("Auto-detect"));
    EXPECT_EQ(seen.ok, QStringLiteral("OK"));
    EXPECT_EQ(seen.translator, QStringLiteral("Translator: Program author"));
    EXPECT_FALSE(seen.settingsWritten);

    EXPECT_EQ(settings::Read(QStringLiteral("Language")), QStringLiteral("ENGLISH"));
    EXPECT_EQ(settings::Read(QStringLiteral("Charset")), QStringLiteral("0"));
    EXPECT_EQ(modMain::gLanguage, QStringLiteral("ENGLISH"));
    // The poll must not go on behind a hidden dialog.
    EXPECT_FALSE(Dialog().tmrMain->isActive());
    EXPECT_EQ(form->Controls().lblVideoFile->text(), QStringLiteral("Please open a text and a video file to begin."));
    EXPECT_EQ(form->Controls().mnuEncoding->text(), QStringLiteral("Language and Encoding..."));
    EXPECT_TRUE(prompts.asked.isEmpty());
}

TEST_F(LanguageDialogTest, OkBeforeTheFirstTickStillAppliesAndStoresTheLanguage)
{
    // The click comes at once, so the poll has had no chance to apply anything and OK has to do
    // it. The texts of the main window and of the dialog are both checked below.
    LanguageDialogAnswer answer([](frmLanguage& d) { d.cmdOK->click(); });
    form->Load();
    ASSERT_EQ(answer.Shown(), 1);
    EXPECT_EQ(settings::Read(QStringLiteral("Language")), QStringLiteral("ENGLISH"));
    EXPECT_EQ(modMain::gInterfaceText[22], QStringLiteral("Welcome to Cuewright."));
    EXPECT_EQ(form->Controls().lblVideoFile->text(), QStringLiteral("Please open a text and a video file to begin."));
    EXPECT_EQ(Dialog().cmdReset->text(), QStringLiteral("Auto-detect"));
}

// The languages of the string table, in its order, by their own names; the
// table ships these five (a build may hold only the first ones).
TEST_F(LanguageDialogTest, TheLanguageListHoldsTheTablesLanguagesInOrder)
{
    const QStringList names = {QStringLiteral("ENGLISH"), QStringLiteral("SPANISH"), QStringLiteral("DUTCH"),
                               QStringLiteral("GREEK"), QStringLiteral("ITALIAN")};
    const QStringList shown = {QStringLiteral("British English"), QStringLiteral("Español"),
                               QStringLiteral("Nederlands"), QStringLiteral("Ελληνικά"), QStringLiteral("Italiano")};
    // Language names have the ids 500, 501 and so on without a gap, so the first id without a text
    // gives the number of languages.
    int count = 0;
    while (i18n::LoadString(500 + count))
        ++count;
    ASSERT_GE(count, 1);
    // A language added to the table beyond these five fails here until both lists above are
    // extended in the same order.
    ASSERT_LE(count, names.size());

    LoadSaved();
    const QComboBox* list = Dialog().comLanguage;
    ASSERT_EQ(list->count(), count);
    for (int i = 0; i < count; ++i) {
        EXPECT_EQ(list->itemText(i), shown[i]) << i;
        EXPECT_EQ(modMain::gLanguageNames[i], names[i]) << i;
    }
    EXPECT_EQ(modMain::gLastLanguage, count - 1);
    // The places behind the last language have to stay empty up to index 100.
    for (int i = count; i <= 100; ++i)
        EXPECT_TRUE(modMain::gLanguageNames[i].isEmpty()) << i;
}

TEST_F(LanguageDialogTest, TheSavedLanguageIsSelectedWhenTheDialogLoads)
{
    // Id 503 is 500 plus position 3, the name of Greek.
    const bool greek = i18n::LoadString(503).has_value();
    const struct {
        const char* saved;
        int position;
        bool needsGreek;
    } cases[] = {{"ENGLISH", 0, false}, {"---", 0, false}, {"english", 0, false}, {"GREEK", 3, true}};
    // The selection is made while the dialog loads, so each case unloads it, sets the language and
    // only then asks for the dialog again. "---", which names no language, ends on position 0.
    for (const auto& c : cases) {
        if (c.needsGreek && !greek)
            continue;
        SCOPED_TRACE(c.saved);
        modMain::UnloadLanguageDialog();
        modMain::gLanguage = QLatin1String(c.saved);
        EXPECT_EQ(Dialog().comLanguage->currentIndex(), c.position);
        EXPECT_FALSE(Dialog().isVisible());
    }
}

TEST_F(LanguageDialogTest, TheDialogIsFixedHasNoCloseBoxAndOnlyOkLeavesIt)
{
    LoadSaved();
    // The reference is kept so that its address can be compared at the end, after an opening and
    // an OK.
    frmLanguage& d = Dialog();
    EXPECT_FALSE(d.isVisible()); // loaded unseen by the translation at start
    EXPECT_FALSE(d.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(d.windowFlags() & Qt::WindowMinMaxButtonsHint);
    EXPECT_TRUE(d.cmdOK->isDefault());
    // Twenty entries at positions 0 to 19, the last being the one with a number of its own.
    EXPECT_EQ(d.comCharset->count(), 20);
    EXPECT_EQ(d.comCharset->itemText(19), QStringLiteral("User defined"));
    EXPECT_FALSE(d.comLanguage->isEditable());
    EXPECT_FALSE(d.comCharset->isEditable());
    EXPECT_EQ(d.txtCharset->alignment() & Qt::AlignHCenter, Qt::AlignHCenter);
    EXPECT_EQ(d.tmrMain->interval(), 100);

    OpenDialog([&](frmLanguage& shown) {
        // Equal smallest and largest sizes keep the user from resizing the dialog.
        EXPECT_EQ(shown.minimumSize(), shown.maximumSize());
        EXPECT_TRUE(shown.tmrMain->isActive());
        // Neither Escape nor a close request may end it. The short pause lets a wrong reaction
        // happen before the check.
        QTest::keyClick(&shown, Qt::Key_Escape);
        shown.close();
        Settle(50);
        EXPECT_TRUE(shown.isVisible());
    });
    // The same dialog, hidden: never destroyed.
    EXPECT_EQ(&Dialog(), &d);
}

TEST_F(LanguageDialogTest, TheFirstOpeningAppliesOnceMoreALaterOneOnlyOnAChange)
{
    LoadSaved();
    // Asked without Dialog(), which would load the dialog itself and so make the question
    // pointless.
    ASSERT_TRUE(modMain::LanguageDialogLoaded());
    EXPECT_TRUE(Dialog().mAppliedLanguage.isEmpty()); // the start applied without the poll

    // A mark that applying the language overwrites with "&File", so the title shows whether the
    // poll did any work.
    form->Controls().mnuFile->setTitle(QStringLiteral("changed"));
    // mAppliedLanguage is still empty here and so differs from the selected language; that makes
    // the first tick apply it.
    OpenDialog([&](frmLanguage& d) { EXPECT_TRUE(Applied(d, 0)); });
    EXPECT_EQ(form->Controls().mnuFile->title(), QStringLiteral("&File"));

    form->Controls().mnuFile->setTitle(QStringLiteral("changed"));
    // 300 ms cover about three ticks of the 100 ms timer. The language is already noted as
    // applied, so the mark has to survive them.
    OpenDialog([&](frmLanguage& d) { Settle(300); });
    EXPECT_EQ(form->Controls().mnuFile->title(), QStringLiteral("changed"));
}

// The telling rows of the four other languages; a language the table does
// not hold yet is skipped.
struct Language {
    const char* upperName;
    // Both kinds of id come from this number: the name is 500 + position, a text is position *
    // 1000 + key. For Greek, at 3, the name is 503 and key 66 is 3066.
    int position;
    const char* file;    // key 0
    const char* title;   // key 16
    const char* apply;   // key 39
    const char* start;   // key 40
    const char* welcome; // key 43
    const char* ok;      // key 66
    // Written out in full because, unlike the texts above, it is not looked up by a key here.
    const char* translator;   // the dialog's credit
    const char* shortcutKeys; // the Help menu's item
};

// GoogleTest finds this by its name and prints a parameter as "GREEK"; without it the report would
// show the raw bytes of the struct.
void PrintTo(const Language& l, std::ostream* os)
{
    *os << l.upperName;
}

// Adds the language as a parameter to the ordinary fixture, so each test below runs once per entry
// of the list at the end.
class LanguageSwitchTest : public LanguageDialogTest, public ::testing::WithParamInterface<Language> {
protected:
    void SetUp() override
    {
        // The base part comes first so that the form exists whether or not the test is then
        // skipped, since TearDown runs in both cases. The skip also protects Text(), which takes
        // its value without asking whether there is one.
        LanguageDialogTest::SetUp();
        if (!i18n::LoadString(500 + GetParam().position))
            GTEST_SKIP() << GetParam().upperName << " is not in the string table yet";
    }
    // The text of `key` in the language under test, and in English.
    QString Text(int key) const { return *i18n::LoadString(GetParam().position * 1000 + key); }
    // English stands at position 0, so the id is the key itself.
    static QString English(int key) { return *i18n::LoadString(key); }
};

TEST_P(LanguageSwitchTest, TheWholeInterfaceChangesWhileTheDialogIsOpen)
{
    const Language& l = GetParam();
    LoadSaved();
    OpenBothFiles();
    // The English labels are kept so that the expected ones can be made from them by exchanging
    // the translated parts; the file names must come through unchanged.
    const QString textFile = form->Controls().lblTextFile->text();
    const QString videoFile = form->Controls().lblVideoFile->text();
    ASSERT_TRUE(textFile.contains(QStringLiteral("Movie.txt")));

    OpenDialog([&](frmLanguage& d) {
        d.comLanguage->setCurrentIndex(l.position);
        // The change is made by the poll and not by the list, so nothing may be checked before
        // this wait is over.
        ASSERT_TRUE(Applied(d, l.position));
        // The dialog's own texts.
        EXPECT_EQ(d.windowTitle(), QString::fromUtf8(l.title));
        EXPECT_EQ(d.cmdOK->text(), QString::fromUtf8(l.ok));
        EXPECT_EQ(d.lblLanguage->text(), Text(62));
        EXPECT_EQ(d.lblTranslator->text(), QString::fromUtf8(l.translator));
        // Menus, labels, buttons and tooltips of the main window.
        EXPECT_EQ(form->Controls().mnuFile->title(), QString::fromUtf8(l.file));
        // The menu item is the dialog's title with three dots added, so both come from the same
        // key.
        EXPECT_EQ(form->Controls().mnuEncoding->text(), QString::fromUtf8(l.title) + QStringLiteral("..."));
        EXPECT_EQ(form->Controls().mnuExit->text(), Text(5));
        EXPECT_EQ(form->Controls().mnuShortcutKeys->text(), QString::fromUtf8(l.shortcutKeys));
        EXPECT_EQ(form->Controls().cmdApply->text(), QString::fromUtf8(l.apply));
        EXPECT_EQ(form->Controls().lblMin->text(), Text(28));
        // The status text keeps one space on either side in every language.
        EXPECT_EQ(form->Controls().lblStatus->text(), QLatin1Char(' ') + Text(21) + QLatin1Char(' '));
        EXPECT_EQ(form->Controls().List1->toolTip(), Text(71));
        EXPECT_EQ(form->Controls().txtFrame->toolTip(), Text(75));
        // The files open stay named, in the new language.
        EXPECT_EQ(form->Controls().lblTextFile->text(),
                  QString(textFile)
                      .replace(English(48), Text(48))
                      .replace(i18n::OwnText(i18n::OwnKey::TimingHint, 0), i18n::OwnText(i18n::OwnKey::TimingHint, l.position)));
        // Only the part under key 49 is exchanged; the rest, with the name of the video, has to be
        // the same as before the switch.
        EXPECT_EQ(form->Controls().lblVideoFile->text(), QString(videoFile).replace(English(49), Text(49)));
        // No text is loaded into this entry in any of the languages tested here.
        EXPECT_EQ(modMain::gInterfaceText[94], QString());
    });
    EXPECT_EQ(settings::Read(QStringLiteral("Language")), QLatin1String(l.upperName));
    EXPECT_EQ(prompts.Count(QStringLiteral("message")), 0);

    // In manual mode the button is Start; with no files open the welcome texts show.
    form->Controls().optManual->click();
    // Closing the files makes the labels fall back to their welcome texts, which the checks after
    // the second opening compare.
    form->CloseAll();
    OpenDialog([&](frmLanguage& d) {
        // The dialog still stands on the language under test, and the poll acts only on a change.
        // Going to English and back makes it apply that language again, now in manual mode and
        // without files.
        d.comLanguage->setCurrentIndex(0);
        ASSERT_TRUE(Applied(d, 0));
        d.comLanguage->setCurrentIndex(l.position);
        ASSERT_TRUE(Applied(d, l.position));
    });
    EXPECT_EQ(form->Controls().cmdApply->text(), QString::fromUtf8(l.start));
    EXPECT_EQ(form->Controls().lblMode->text(), Text(37));
    EXPECT_EQ(form->Controls().lblTextFile->text(), Text(22));
    EXPECT_EQ(form->Controls().lblSub->text(), QString::fromUtf8(l.welcome));
}

// The last argument names each run after its language, as in ".../GREEK". Such names may hold only
// ASCII letters and digits, which the upper-case names satisfy.
INSTANTIATE_TEST_SUITE_P(
    Languages, LanguageSwitchTest,
    ::testing::Values(
        Language{"SPANISH", 1, "&Archivo", "Lenguaje y Codificación", "Aplicar", "Inico", ".Bienvenido.", "Aceptar",
                 "Traducción: Autor del programa", "Teclas de acceso rápido..."},
        Language{"DUTCH", 2, "&Bestand", "Taal en Encodering", "Toepassen", "Start", ".Welkom.", "OK",
                 "Vertaling: Cuewright-vertalers", "Sneltoetsen..."},
        Language{"GREEK", 3, "&Αρχείο", "Γλώσσα και Κωδικοποίηση", "Εφαρμογή", "Εκκίνηση", ".Καλωσήρθατε.", "OK",
                 "Μετάφραση: Μεταφραστές του Cuewright", "Πλήκτρα συντόμευσης..."},
        Language{"ITALIAN", 4, "&File", "Lingua e codifica", "Applica", "Avvio", ".Benvenuti.", "OK",
                 "Traduzione: Traduttori di Cuewright", "Tasti di scelta rapida..."}),
    [](const ::testing::TestParamInfo<Language>& info) { return std::string(info.param.upperName); });

TEST_F(LanguageDialogTest, MissingTextsAreReportedOnceAndKeepThePreviousTexts)
{
    LoadSaved();
    ASSERT_TRUE(prompts.asked.isEmpty());
    // A copy of the whole array, so that a single entry changed by the failed attempt would show.
    const auto before = modMain::gInterfaceText;
    // No language selected: every id is negative and has no text.
    Dialog().comLanguage->setCurrentIndex(-1);
    // Planted so that the report can be checked for it: an older failure must not be mistaken for
    // one of the translation's own.
    gFailure().Set(13, QStringLiteral("left by the caller")); // forgotten at the start
    modMain::ApplyTranslation(form.get());
    // With position -1 the ids become -1000 + key, so key 16 asks for -984. Many texts are
    // missing, yet the user gets a single message.
    ASSERT_EQ(prompts.Count(QStringLiteral("message")), 1);
    const auto& message = prompts.asked.last();
    EXPECT_EQ(message.icon, QMessageBox::Warning);
    EXPECT_EQ(message.title, QStringLiteral("Cuewright"));
    EXPECT_TRUE(message.text.startsWith(QStringLiteral("Error while applying translation.\r\n\r\nRuntime error # ")))
        << message.text.toStdString();
    EXPECT_FALSE(message.text.contains(QStringLiteral("left by the caller")));
    EXPECT_EQ(modMain::gInterfaceText, before);
    // The failure is used up by the report; left in place it would look like an error of whatever
    // runs next.
    EXPECT_FALSE(gFailure().IsSet());

    Dialog().comLanguage->setCurrentIndex(0);
    modMain::ApplyTranslation(form.get());
    // Still one: with a language selected again, the translation succeeds and reports nothing.
    EXPECT_EQ(prompts.Count(QStringLiteral("message")), 1);
}

TEST_F(LanguageDialogTest, CharsetEntriesShowTheirNumberAndTheListFollowsAtOnce)
{
    LoadSaved();
    form->Captions()->setLines({"{}{}\xE1\xE2\xE3"}); // "αβγ" in cp1253, "бвг" in cp1251
    // Reads what the list would draw. The model is given bytes, and the working set decides how
    // they are shown, so the same line can be Greek or Cyrillic.
    auto shown = [&] { return form->Captions()->data(form->Captions()->index(0), Qt::DisplayRole).toString(); };
    const struct {
        int position;
        const char* label;
        qint16 charset;
        bool boxShown;
        const char* listShows;
    } cases[] = {
        {5, "Charset # 161", 161, false, "{}{}αβγ"},
        {11, "Charset # 204", 204, false, "{}{}бвг"},
        {19, "Charset #", 0, true, nullptr},
    };
    OpenDialog([&](frmLanguage& d) {
        // The first tick applies the language, which selects the working character set again.
        ASSERT_TRUE(Applied(d, 0));
        for (const auto& c : cases) {
            SCOPED_TRACE(c.label);
            d.comCharset->setCurrentIndex(c.position);
            ASSERT_TRUE(Polled(d, QLatin1String(c.label)));
            EXPECT_EQ(modMain::gSubtitleCharset, c.charset);
            // Only the user-defined entry has the box.
            EXPECT_EQ(d.txtCharset->isVisibleTo(&d), c.boxShown);
            if (c.listShows)
                EXPECT_EQ(shown(), QString::fromUtf8(c.listShows));
        }
        // The user-defined number: letters are discarded, a number above 255 becomes 255.
        d.txtCharset->setFocus();
        // Selected so that the typed digits replace the "0" already in the box.
        d.txtCharset->selectAll();
        QTest::keyClicks(d.txtCharset, QStringLiteral("3x0"));
        EXPECT_EQ(d.txtCharset->text(), QStringLiteral("30"));
        // The box held "30", so this makes 300, which is lowered at once to 255.
        QTest::keyClicks(d.txtCharset, QStringLiteral("0"));
        EXPECT_EQ(d.txtCharset->text(), QStringLiteral("255"));
        ASSERT_TRUE(WaitFor([] { return modMain::gSubtitleCharset == 255; }));
        // Only OK writes the settings.
        EXPECT_FALSE(HasSetting(QStringLiteral("Charset")));
        // Saved by LoadSaved() before the dialog opened, so its being there does not mean that the
        // dialog wrote it.
        EXPECT_EQ(settings::Read(QStringLiteral("Language")), QStringLiteral("ENGLISH"));
    });
    EXPECT_EQ(settings::Read(QStringLiteral("Charset")), QStringLiteral("255"));
}

TEST_F(LanguageDialogTest, TheStoredCharsetIsSelectedAtStartOrLoweredTo255)
{
    // A number that has an entry selects it and leaves the box at "0". 100 has none, so it goes to
    // position 19 and into the box; 300 does the same after being lowered to 255.
    const struct {
        const char* stored;
        int position;
        qint16 charset;
        const char* box;
    } cases[] = {
        {"161", 5, 161, "0"}, {"132", 14, 132, "0"}, {"0", 18, 0, "0"}, {"100", 19, 100, "100"}, {"300", 19, 255, "255"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        // Each case is a start of its own: no dialog, a new form, and the number saved before
        // LoadSaved() reads it.
        modMain::UnloadLanguageDialog();
        form = std::make_unique<frmMain>(new FakePlayer);
        settings::Save(QStringLiteral("Charset"), QLatin1String(c.stored));
        LoadSaved();
        EXPECT_EQ(Dialog().comCharset->currentIndex(), c.position);
        EXPECT_EQ(modMain::gSubtitleCharset, c.charset);
        EXPECT_EQ(Dialog().txtCharset->text(), QLatin1String(c.box));
        EXPECT_TRUE(prompts.asked.isEmpty());
    }
}

TEST_F(LanguageDialogTest, TheSystemsCodePageGivesBothCharsetsAndResetSelectsIt)
{
    // The Thai locale ends on set 0 at position 18, the same as a Western one. The null text for
    // zh_TW leaves the list out of the comparison.
    const struct {
        const char* locale;
        qint16 charset;
        int position;
        const char* listShows; // "\xE1" after Reset
    } cases[] = {
        {"el_GR.UTF-8", 161, 5, "α"}, {"ru_RU.UTF-8", 204, 11, "б"}, {"zh_TW.UTF-8", 132, 14, nullptr},
        {"th_TH.UTF-8", 0, 18, "á"},
    };
    LoadSaved();
    form->Captions()->setLines({"\xE1"});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale);
        // Lies inside the fixture's own locale and gives it back at the end of each round.
        const ScopedLocale system(c.locale);
        // 7 is none of the expected results, so both variables must really have been written by
        // the detection.
        modMain::gSubtitleCharset = modMain::gInterfaceCharset = 7;
        ASSERT_TRUE(modMain::DetectCharset());
        EXPECT_EQ(modMain::gSubtitleCharset, c.charset);
        EXPECT_EQ(modMain::gInterfaceCharset, c.charset);
        // Detection changes only the variables; this brings the list into line with them.
        modMain::SyncCharsetList();
        EXPECT_EQ(Dialog().comCharset->currentIndex(), c.position);

        // Reset finds it again after another choice; the language stays.
        Dialog().comCharset->setCurrentIndex(0);
        // Neither this set nor position 0 is an expected result, so Reset has to change both the
        // variable and the list.
        modMain::gSubtitleCharset = 178;
        Dialog().cmdReset->click();
        EXPECT_EQ(modMain::gSubtitleCharset, c.charset);
        EXPECT_EQ(Dialog().comCharset->currentIndex(), c.position);
        if (c.listShows) // the list follows at once
            EXPECT_EQ(form->Captions()->data(form->Captions()->index(0), Qt::DisplayRole).toString(),
                      QString::fromUtf8(c.listShows));
    }
}

TEST_F(LanguageDialogTest, WithoutACodePageTheCharsetsStayAndTheTranslationReportsIt)
{
    LoadSaved();
    const ScopedLocale none("1"); // names no language: no code page
    // 161 differs from the 0 that the fixture's locale would give, so a fallback to a default
    // would be noticed.
    modMain::gSubtitleCharset = modMain::gInterfaceCharset = 161;
    EXPECT_FALSE(modMain::DetectCharset());
    EXPECT_EQ(modMain::gSubtitleCharset, 161);
    EXPECT_EQ(modMain::gInterfaceCharset, 161);
    // Starts the next part without any failure that the direct call may have recorded.
    gFailure().Clear();

    modMain::ApplyTranslation(form.get());
    // Failing to find a code page is reported through the same single message as missing texts.
    ASSERT_EQ(prompts.Count(QStringLiteral("message")), 1);
    EXPECT_TRUE(prompts.asked.last().text.startsWith(QStringLiteral("Error while applying translation.")));
    EXPECT_EQ(modMain::gSubtitleCharset, 161);
    EXPECT_EQ(Dialog().comCharset->currentIndex(), 5); // the list still shows it

    // Reset keeps the character set and says nothing.
    Dialog().cmdReset->click();
    // The button fails quietly: the set stays, the count of messages stays at one, and no failure
    // is left behind for later code.
    EXPECT_EQ(modMain::gSubtitleCharset, 161);
    EXPECT_EQ(prompts.Count(QStringLiteral("message")), 1);
    EXPECT_FALSE(gFailure().IsSet());
}

TEST_F(LanguageDialogTest, TheLinksExplainAndOpenTheWebsite)
{
    LoadSaved();
    OpenDialog([&](frmLanguage& d) {
        ASSERT_TRUE(Applied(d, 0));
        // A point just inside the label, in its own coordinates.
        const QPointF at(2, 2);
        // For a release, Qt names the button let go as the cause and no longer counts it among
        // those held, hence NoButton. The release alone has to work, as no press is sent.
        QMouseEvent release(QEvent::MouseButtonRelease, at, d.lblWhatsThis->mapToGlobal(at), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        // sendEvent() returns after the label has handled the event, so the message can be checked
        // without waiting.
        QCoreApplication::sendEvent(d.lblWhatsThis, &release);
        ASSERT_EQ(prompts.Count(QStringLiteral("message")), 1);
        EXPECT_EQ(prompts.asked.last().icon, QMessageBox::Information);
        EXPECT_EQ(prompts.asked.last().title, QStringLiteral("Cuewright"));
        // The explanation consists of two texts of the table with an empty line between them.
        EXPECT_EQ(prompts.asked.last().text,
                  modMain::gInterfaceText[78] + QStringLiteral("\r\n\r\n") + modMain::gInterfaceText[79]);
        // After the message the link must be back in its resting look, blue and without the line.
        EXPECT_EQ(d.lblWhatsThis->palette().color(QPalette::WindowText), QColor(Qt::blue));
        EXPECT_FALSE(d.lblWhatsThis->font().underline());

        QMouseEvent more(QEvent::MouseButtonRelease, at, d.lblMore->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                         Qt::NoModifier);
        QCoreApplication::sendEvent(d.lblMore, &more);
        // The address arrives in `urls` because the fixture took over https, so no browser is
        // started.
        ASSERT_EQ(urls.opened.size(), 1);
        EXPECT_EQ(urls.opened.first(), QUrl(QStringLiteral("https://cuewright.example/")));
    });
}

} // namespace

#include "frmLanguageTest.moc"
