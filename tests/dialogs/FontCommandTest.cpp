// The Settings menu's preview font command: what OK gives the preview, the
// question about another character set, the four settings it writes (also
// after Cancel), and the next start showing the saved font.
#include "app/Settings.h"
#include "window/frmMain.h"
#include "captions/CaptionListModel.h"
#include "dialogs/FontChoice.h"
#include "dialogs/frmFont.h"
#include "dialogs/LanguageDialog.h"
#include "i18n/LanguageState.h"
#include "i18n/StringTable.h"
#include "support/FakePlayer.h"
#include "support/LanguageDialogAnswer.h"
#include "support/LocaleVariables.h"
#include "support/ModalAnswer.h"
#include "support/ScriptedPrompter.h"

#include <QAction>
#include <QFontInfo>
#include <QPushButton>
#include <QLabel>
#include <QSettings>
#include <gtest/gtest.h>
#include <memory>

namespace {

using modDialog::FontChoice;

// Empties the whole user file, not just the font keys. sync() writes that out at once, so that
// whatever is read next does not find values of an earlier test.
void ClearSettings()
{
    QSettings s(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Tavrel"));
    s.clear();
    s.sync();
}

// Holds the settings as the text that was written, so a comparison also covers the format, such as
// "True" or "10.5". The tables below fill it by position: name, size, bold, colour.
struct Stored {
    QString name, size, bold, colour;
    bool operator==(const Stored&) const = default;
};
// GoogleTest prints the values of a failed comparison with this. It has to be in the namespace of
// Stored to be found.
std::ostream& operator<<(std::ostream& os, const Stored& s)
{
    return os << s.name.toStdString() << " " << s.size.toStdString() << " " << s.bold.toStdString() << " "
              << s.colour.toStdString();
}
// The four font settings; "<absent>" for one not written.
Stored StoredFont()
{
    // A marker no setting holds, so that a key which was not written differs from one written as
    // an empty string.
    const QString absent = QStringLiteral("<absent>");
    return {settings::Read(QStringLiteral("FontName"), absent), settings::Read(QStringLiteral("FontSize"), absent),
            settings::Read(QStringLiteral("FontBold"), absent), settings::Read(QStringLiteral("FontColor"), absent)};
}

QColor TextColour(const QLabel* label)
{
    return label->palette().color(QPalette::WindowText);
}

// The colour number has red in the lowest byte: 0x0000FF is red, 0xFF0000 is blue and 65535
// (0x00FFFF) is yellow. Italic, underline and strike-out are left at the defaults of FontChoice.
FontChoice Chosen(const QString& face, double points, int weight, qint32 colour, int charset = 0)
{
    FontChoice f;
    f.face = face;
    f.points = points;
    f.weight = weight;
    f.colour = colour;
    f.charset = charset;
    return f;
}

class FontCommandTest : public ::testing::Test {
protected:
    // The order counts: the store is emptied first, then language and character set are written,
    // and the window is loaded last, because loading takes them from the store.
    void SetUp() override
    {
        ClearSettings();
        modMain::UnloadLanguageDialog();
        settings::Save(QStringLiteral("Language"), QStringLiteral("ENGLISH"));
        settings::Save(QStringLiteral("Charset"), QStringLiteral("0"));
        form = Load();
    }
    // The window goes first, so that anything it still writes is cleared with the rest. The
    // working character set is a global and would otherwise carry a test's 161 into the next one.
    void TearDown() override
    {
        form.reset();
        modMain::UnloadLanguageDialog();
        modMain::gSubtitleCharset = 0;
        ClearSettings();
    }
    // A start of the program: a new window and its loading sequence.
    static std::unique_ptr<frmMain> Load()
    {
        auto window = std::make_unique<frmMain>(new FakePlayer);
        LanguageDialogAnswer answer; // in case the dialog is shown
        window->Load();
        return window;
    }
    // The menu command, with the dialog answered by `answer`.
    void Choose(std::optional<FontChoice> answer)
    {
        // The answer has to be queued before the trigger, since the command asks for the font
        // while trigger() is still running. An empty answer stands for Cancel.
        prompts.AnswerFont(std::move(answer));
        form->Controls().mnuFont->trigger();
    }
    // Built from the loaded interface texts, so the expectation follows the language in force.
    QString CharsetQuestion() const
    {
        return modMain::gInterfaceText[82] + QStringLiteral("\r\n\r\n") + modMain::gInterfaceText[83];
    }

    ScriptedPrompter prompts;
    std::unique_ptr<frmMain> form;
};

TEST_F(FontCommandTest, OkGivesThePreviewFaceColourSizeAndBoldOnlyAtWeight700)
{
    // The cases run one after another in the same window, so each starts from the font the
    // previous one left. The size is held to 10 to 36 points: 8 becomes 10 and 48 becomes 36, and
    // the stored size is the limited one.
    const struct {
        const char* name;
        FontChoice chosen;
        double points;    // the preview's size afterwards
        bool bold;
        QColor colour;
        Stored stored;
    } cases[] = {
        {"yellow, bold", Chosen("DejaVu Sans", 12, 700, 65535), 12, true, Qt::yellow,
         {"DejaVu Sans", "12", "True", "65535"}},
        {"semi-bold is regular", Chosen("DejaVu Serif", 14, 600, 0x0000FF), 14, false, Qt::red,
         {"DejaVu Serif", "14", "False", "255"}},
        {"extra-bold is regular", Chosen("DejaVu Serif", 20, 800, 0xFF0000), 20, false, Qt::blue,
         {"DejaVu Serif", "20", "False", "16711680"}},
        {"regular", Chosen("DejaVu Sans Mono", 10.5, 400, 0x808080), 10.5, false, QColor(128, 128, 128),
         {"DejaVu Sans Mono", "10.5", "False", "8421504"}},
        {"below the range", Chosen("DejaVu Sans", 8, 700, 0xFFFFFF), 10, true, Qt::white,
         {"DejaVu Sans", "10", "True", "16777215"}},
        {"above the range", Chosen("DejaVu Sans", 48, 700, 0xFFFFFF), 36, true, Qt::white,
         {"DejaVu Sans", "36", "True", "16777215"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FontChoice chosen = c.chosen;
        chosen.italic = chosen.underline = chosen.strikeOut = true; // never taken over
        Choose(chosen);
        const QFont font = form->Controls().lblSub->font();
        EXPECT_EQ(font.family(), c.chosen.face);
        EXPECT_EQ(font.pointSizeF(), c.points);
        EXPECT_EQ(font.bold(), c.bold);
        // Stricter than bold(), which is true for each weight above medium. A weight of 800 passed
        // through unchanged would satisfy bold(), but is neither Bold nor Normal.
        EXPECT_EQ(font.weight(), c.bold ? QFont::Bold : QFont::Normal);
        EXPECT_FALSE(font.italic());
        EXPECT_FALSE(font.underline());
        EXPECT_FALSE(font.strikeOut());
        EXPECT_EQ(TextColour(form->Controls().lblSub), c.colour);
        EXPECT_EQ(form->Controls().lblSub->text(), c.chosen.face); // the face name, until the next caption
        EXPECT_EQ(StoredFont(), c.stored);
    }
    // Each case leaves the character set at 0, which equals the working set, so there is nothing
    // to ask.
    EXPECT_EQ(prompts.Count(QStringLiteral("message")), 0); // the character set never changed
    EXPECT_EQ(modMain::gSubtitleCharset, 0);
}

TEST_F(FontCommandTest, TheDialogOpensOnWhatThePreviewShowsAndTheWorkingSet)
{
    // The design preview first, then a regular yellow one in a Greek working set.
    Choose(std::nullopt);
    // Needed because the next choice brings set 161 while 0 is in use, and the question about it
    // comes up inside the same command.
    prompts.AnswerButton(QMessageBox::Ok);
    Choose(Chosen("DejaVu Serif", 16, 400, 65535, 161));
    ASSERT_EQ(modMain::gSubtitleCharset, 161);
    Choose(std::nullopt);
    // One entry for each opening of the dialog. The second opening still starts from the design
    // font, so the first and third are the ones compared.
    ASSERT_EQ(prompts.fontsOffered.size(), 3);
    const FontChoice& first = prompts.fontsOffered[0];
    EXPECT_EQ(first.face, QStringLiteral("Arial"));
    EXPECT_EQ(first.points, 12);
    EXPECT_EQ(first.weight, 700);
    EXPECT_EQ(first.colour, 16777215);
    EXPECT_EQ(first.charset, 0);
    const FontChoice& third = prompts.fontsOffered[2];
    EXPECT_EQ(third.face, QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(third.points, 16);
    EXPECT_EQ(third.weight, 400);
    EXPECT_EQ(third.colour, 65535);
    EXPECT_EQ(third.charset, 161);
    for (const FontChoice& offered : prompts.fontsOffered)
        EXPECT_FALSE(offered.italic || offered.underline || offered.strikeOut);
}

// The real dialog, its questions scripted: OK without a change, as by habit,
// leaves the preview and the working set as they were and asks nothing,
// whatever the preview shows and whichever set is in use.
TEST_F(FontCommandTest, OkWithoutAChangeChangesNothing)
{
    // Sends the font request to the real dialog while messages stay scripted. As it bypasses the
    // scripted font answer, it logs the request itself.
    class RealFontDialog : public ScriptedPrompter {
    public:
        std::optional<FontChoice> Font(QWidget* owner, const FontChoice& initial) override
        {
            asked.append({QStringLiteral("font"), QString(), initial.face});
            return mReal.Font(owner, initial);
        }

    private:
        modDialog::WidgetPrompter mReal;
    };
    LocaleVariables locale;
    locale.Set("en_US.UTF-8", nullptr, nullptr); // the locale's set is Western
    // The colours are decimal here: 8388608 is 0x800000, blue 128, hence navy, and 1193046 is
    // 0x123456, red 0x56, green 0x34, blue 0x12.
    const struct {
        const char* name;
        Stored stored; // "" for a setting left out
        const char* charset;
    } cases[] = {
        {"the design preview", {"", "", "", ""}, "0"},
        {"regular yellow at a fraction, Greek", {"DejaVu Serif", "13.5", "False", "65535"}, "161"},
        {"bold navy, Cyrillic", {"DejaVu Sans Mono", "20", "True", "8388608"}, "204"},
        {"regular red, a number of its own", {"DejaVu Sans", "10", "False", "255"}, "100"},
        {"a colour of no palette entry, Western", {"DejaVu Serif", "36", "True", "1193046"}, "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case is a fresh start of the program. The old window has to be gone before the
        // store is emptied and refilled for the next one.
        form.reset();
        modMain::UnloadLanguageDialog();
        ClearSettings();
        settings::Save(QStringLiteral("Language"), QStringLiteral("ENGLISH"));
        settings::Save(QStringLiteral("Charset"), QLatin1String(c.charset));
        // An empty name stands for the whole row: nothing is saved and the window keeps its design
        // font.
        if (!c.stored.name.isEmpty())
            settings::SavePreviewFont(c.stored.name, c.stored.size.toDouble(), c.stored.bold == QLatin1String("True"),
                                      c.stored.colour.toInt());
        form = Load();
        const QLabel* preview = form->Controls().lblSub;
        // The family really used, not the one asked for. The comparison thus holds even if the
        // dialog hands back the installed match for a face that is missing.
        const QString face = QFontInfo(preview->font()).family();
        const double points = preview->font().pointSizeF();
        const bool bold = preview->font().bold();
        const QColor colour = TextColour(preview);
        // Makes sure the saved set has become the working set. Otherwise "unchanged" below would
        // prove nothing.
        ASSERT_EQ(modMain::gSubtitleCharset, QString::fromLatin1(c.charset).toInt());

        RealFontDialog real;
        // Has to be in place before the trigger, which does not return until the modal dialog is
        // closed by this click.
        ModalAnswer<frmFont> answer([](frmFont& d) { d.cmdOK->click(); });
        form->Controls().mnuFont->trigger();
        // Proves that the real dialog did appear. If it had not, every check for "unchanged" below
        // would pass by itself.
        ASSERT_EQ(answer.Shown(), 1);
        EXPECT_EQ(real.Count(QStringLiteral("message")), 0); // no question about the character set
        EXPECT_EQ(modMain::gSubtitleCharset, QString::fromLatin1(c.charset).toInt());
        EXPECT_EQ(QFontInfo(preview->font()).family(), face);
        EXPECT_EQ(preview->font().pointSizeF(), points);
        EXPECT_EQ(preview->font().bold(), bold);
        EXPECT_EQ(TextColour(preview), colour);
        // The first case has no stored values to compare with. For the others, OK must write back
        // exactly what was read, down to "13.5".
        if (!c.stored.name.isEmpty())
            EXPECT_EQ(StoredFont(), c.stored);
    }
}

TEST_F(FontCommandTest, CancelChangesNothingButWritesTheFourSettings)
{
    form->Captions()->setLines({"{}{}Caption"});
    const QFont before = form->Controls().lblSub->font();
    const QString text = form->Controls().lblSub->text();
    // Nothing is stored yet, so the four values found after Cancel can come from the command
    // alone.
    ASSERT_EQ(StoredFont().name, QStringLiteral("<absent>"));

    Choose(std::nullopt);
    EXPECT_EQ(form->Controls().lblSub->font(), before);
    EXPECT_EQ(form->Controls().lblSub->text(), text);
    EXPECT_EQ(TextColour(form->Controls().lblSub), QColor(Qt::white));
    EXPECT_EQ(StoredFont(), (Stored{"Arial", "12", "True", "16777215"}));
    EXPECT_TRUE(prompts.asked.size() == 1 && prompts.asked[0].kind == QStringLiteral("font"));

    // Stored values that differ from what the preview shows are rewritten too.
    settings::SavePreviewFont(QStringLiteral("Other"), 30, false, 0);
    // The store was changed behind the open window. The command does not read it back but writes
    // what the preview shows, so 30 points and colour 0 are replaced.
    Choose(std::nullopt);
    EXPECT_EQ(StoredFont(), (Stored{"Arial", "12", "True", "16777215"}));
}

TEST_F(FontCommandTest, AnotherCharsetIsTakenOverOnlyWhenTheQuestionIsAnsweredOk)
{
    // Bytes E1 E2 E3: "áâã" in windows-1252, "αβγ" in windows-1253.
    form->Captions()->setLines({"{}{}\xE1\xE2\xE3"});
    // Goes through the model on each call, so the bytes are decoded with the character set in
    // force at that moment.
    const auto shown = [this] {
        return form->Captions()->data(form->Captions()->index(0), Qt::DisplayRole).toString();
    };
    ASSERT_EQ(shown(), QString::fromUtf8("{}{}áâã"));

    // Cancel keeps the working set; face, size and colour still apply.
    prompts.AnswerButton(QMessageBox::Cancel);
    Choose(Chosen("DejaVu Serif", 18, 700, 65535, 161));
    ASSERT_EQ(prompts.Count(QStringLiteral("message")), 1);
    // Refers into the prompter's list, so it is good until the next prompt is added, which may
    // move the entries.
    const auto& asked = prompts.asked.last();
    EXPECT_EQ(asked.text, CharsetQuestion());
    EXPECT_EQ(asked.title, QStringLiteral("Cuewright"));
    EXPECT_EQ(asked.icon, QMessageBox::Question);
    EXPECT_EQ(asked.buttons, QMessageBox::Ok | QMessageBox::Cancel);
    EXPECT_EQ(modMain::gSubtitleCharset, 0);
    EXPECT_EQ(shown(), QString::fromUtf8("{}{}áâã"));
    EXPECT_EQ(form->Controls().lblSub->font().family(), QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(form->Controls().lblSub->font().pointSizeF(), 18);
    EXPECT_EQ(TextColour(form->Controls().lblSub), QColor(Qt::yellow));

    // OK: the list and the preview follow the new set at once.
    prompts.AnswerButton(QMessageBox::Ok);
    Choose(Chosen("DejaVu Sans", 12, 700, 16777215, 161));
    // The count runs on from the first question, so 2 means one new question.
    EXPECT_EQ(prompts.Count(QStringLiteral("message")), 2);
    EXPECT_EQ(modMain::gSubtitleCharset, 161);
    EXPECT_EQ(shown(), QString::fromUtf8("{}{}αβγ"));
    EXPECT_EQ(form->Controls().lblSub->text(), QStringLiteral("DejaVu Sans")); // the face name stays until a caption
    // Puts the first caption into the preview. Its bytes now go through the new set, and the
    // "{}{}" in front is not shown.
    form->SetListIndex(0);
    form->ButtonDown();
    EXPECT_EQ(form->Controls().lblSub->text(), QString::fromUtf8("αβγ"));

    // The same set again asks nothing, and the set is not stored here.
    Choose(Chosen("DejaVu Sans", 12, 700, 16777215, 161));
    // The working set is already 161, so the same choice raises no question and the count stays at
    // 2.
    EXPECT_EQ(prompts.Count(QStringLiteral("message")), 2);
    // Still the value written by SetUp(), although the working set is 161 by now.
    EXPECT_EQ(settings::Read(QStringLiteral("Charset")), QStringLiteral("0"));
}

TEST_F(FontCommandTest, TheNextStartShowsTheSavedPreviewFont)
{
    // Covers a fraction, which has to survive being stored as text, and 36 points, the upper end
    // of the range. 0x800000 is blue 128.
    const struct {
        const char* name;
        FontChoice chosen;
        bool bold;
        QColor colour;
    } cases[] = {
        {"regular navy at a fraction", Chosen("DejaVu Serif", 13.5, 400, 0x800000), false, QColor(0, 0, 128)},
        {"bold yellow", Chosen("DejaVu Sans Mono", 36, 700, 65535), true, Qt::yellow},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Choose(c.chosen);
        // The old window is destroyed before the new one loads, so the font can reach the new one
        // through the store alone.
        form.reset();
        form = Load();
        const QFont font = form->Controls().lblSub->font();
        EXPECT_EQ(font.family(), c.chosen.face);
        EXPECT_EQ(font.pointSizeF(), c.chosen.points);
        EXPECT_EQ(font.bold(), c.bold);
        EXPECT_EQ(TextColour(form->Controls().lblSub), c.colour);
        // The face name shown after the command is not kept: a new start shows its welcome text,
        // in the saved font.
        EXPECT_EQ(form->Controls().lblSub->text(), QStringLiteral(".Welcome."));
    }
}

} // namespace
