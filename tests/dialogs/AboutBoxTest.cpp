// The About box on the offscreen platform: its texts in the interface
// language on every activation, the memory line, and its three links.
#include "dialogs/frmAbout.h"

#include "i18n/LanguageState.h"
#include "support/EventWait.h"
#include "support/RecordingOpener.h"
#include "support/ScopedLanguage.h"
#include "support/ScriptedPrompter.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// The order of the fields matters. Shown() and both language tables fill this struct by position,
// and as each field is a QString, two swapped entries would still compile and show up as failed
// comparisons.
struct AboutTexts {
    QString title, version, free, website, donate1, donate2, ok;
};

AboutTexts Shown(const frmAbout& box)
{
    return {box.windowTitle(),       box.lblVersion->text(), box.lblFree->text(), box.lblWebsite->text(),
            box.lblDonate1->text(), box.lblDonate2->text(), box.cmdOK->text()};
}

// Compares field by field with EXPECT, so a wrong title does not hide a wrong button text and each
// failure names its own field.
void ExpectTexts(const AboutTexts& shown, const AboutTexts& expected)
{
    EXPECT_EQ(shown.title, expected.title);
    EXPECT_EQ(shown.version, expected.version);
    EXPECT_EQ(shown.free, expected.free);
    EXPECT_EQ(shown.website, expected.website);
    EXPECT_EQ(shown.donate1, expected.donate1);
    EXPECT_EQ(shown.donate2, expected.donate2);
    EXPECT_EQ(shown.ok, expected.ok);
}

// Has to stand above the two tables. Objects at namespace scope are initialised in the order of
// their definition within a file, and both tables append this string to their version text.
const QString kVersion = QStringLiteral(CUEWRIGHT_VERSION_TEXT);

const AboutTexts kEnglish{
    QStringLiteral("About Cuewright..."),
    QStringLiteral("Version ") + kVersion,
    QStringLiteral("This program is Freeware."),
    QStringLiteral("Please visit cuewright.example for updates and support."),
    QStringLiteral("If you liked this software, please donate to help the program developer cover his costs."),
    QStringLiteral("How to donate"),
    QStringLiteral("OK"),
};
const AboutTexts kSpanish{
    QStringLiteral("Acerca de Cuewright..."),
    QStringLiteral("Versión ") + kVersion,
    QStringLiteral("Este programa es gratuito."),
    QStringLiteral("Visite cuewright.example para obtener actualizaciones y soporte."),
    QStringLiteral("Si le ha gustado este programa, haga una donación para ayudar al desarrollador a cubrir sus gastos."),
    QStringLiteral("Cómo donar"),
    QStringLiteral("Aceptar"),
};

// A memory figure the test sets.
struct FakeMemory {
    // An empty optional stands for "no figure available". The default gives a fraction on purpose:
    // 1536 / 1024 = 1.5 KB.
    std::optional<quint64> bytes = 1536;
    frmAbout::MemorySource Source()
    {
        // Captures this, not the value, so a test can change bytes while the box is open and the
        // next reading sees it. The FakeMemory therefore has to outlive the box, which is why it
        // is declared before the box everywhere.
        return [this] { return bytes; };
    }
};

// Activation arrives through the event loop, so the request is followed by a wait. A failed ASSERT
// leaves this helper, not the calling test, which then runs on.
void Activate(QWidget* w)
{
    w->activateWindow();
    ASSERT_TRUE(WaitFor([w] { return w->isActiveWindow(); }));
}

TEST(AboutBoxTest, TextsFollowTheLanguageOnEveryActivation)
{
    ScopedLanguage spanish(1);
    FakeMemory memory;
    // A second window to take the activation away. Without it the box would stay active and could
    // not be activated a second time.
    QWidget other;
    other.show();
    frmAbout box(nullptr, memory.Source());
    // Spanish is already in force here, yet the title is still the design one: the translated
    // texts arrive with the activation, not with construction.
    EXPECT_EQ(box.windowTitle(), QStringLiteral("About..."));
    box.show();
    Activate(&box);
    ExpectTexts(Shown(box), kSpanish);

    {
        // The language changes while the box is open: it shows when the box is next activated.
        ScopedLanguage english(0);
        Activate(&other);
        // English is in force by now, but losing the activation must not refresh the box, so it
        // still shows Spanish.
        ExpectTexts(Shown(box), kSpanish);
        Activate(&box);
        ExpectTexts(Shown(box), kEnglish);
    }
    // The inner scope has ended and Spanish is back in force. The box still shows English until
    // this round of activations refreshes it.
    Activate(&other);
    Activate(&box);
    ExpectTexts(Shown(box), kSpanish);

    // Never translated.
    EXPECT_EQ(box.lblTitle->text(), QStringLiteral("Cuewright"));
    EXPECT_TRUE(box.lblTitle->font().bold());
    EXPECT_TRUE(box.lblVersion->font().bold());
    EXPECT_EQ(box.lblCopyr->text(), QStringLiteral("Copyright © 2026"));
    EXPECT_EQ(box.lblAuthor->text(), QStringLiteral("The Cuewright developers"));
    EXPECT_EQ(box.lblAuthor->y(), box.lblCopyr->y()); // on one line
    for (const QLabel* link : {box.lblAuthor, box.lblDonate2}) // and neither broken over two
        EXPECT_LT(link->height(), 2 * link->fontMetrics().lineSpacing()) << link->objectName().toStdString();
    EXPECT_GT(box.lblAuthor->x(), box.lblCopyr->geometry().right());
}

TEST(AboutBoxTest, TranslatedControlsTakeTheInterfaceCharacterSet)
{
    ScopedLanguage greek(3);
    // The character set is a global that outlives this test, so the old value is kept and put back
    // at the end, after the inner block has destroyed the box.
    const qint16 before = modMain::gInterfaceCharset;
    modMain::gInterfaceCharset = 161;
    FakeMemory memory;
    {
        frmAbout box(nullptr, memory.Source());
        box.show();
        Activate(&box);
        for (QWidget* w : std::initializer_list<QWidget*>{box.lblVersion, box.lblFree, box.lblWebsite, box.lblDonate1,
                                                          box.lblDonate2, box.cmdOK})
            EXPECT_EQ(w->property("fontCharset").toInt(), 161) << w->objectName().toStdString();
        // An invalid property means that it was not set at all, which toInt() could not tell from
        // a character set of 0.
        for (QWidget* w : std::initializer_list<QWidget*>{box.lblTitle, box.lblCopyr, box.lblAuthor, box.lblMemo})
            EXPECT_FALSE(w->property("fontCharset").isValid()) << w->objectName().toStdString();
    }
    modMain::gInterfaceCharset = before;
}

TEST(AboutBoxTest, TheMemoryLineIsFilledAtOnceAndFollowsTheFreeMemory)
{
    FakeMemory memory;
    frmAbout box(nullptr, memory.Source());
    // Filled before the box is ever shown.
    EXPECT_EQ(box.lblMemo->text(), QStringLiteral("Physical memory free: 1.5 KB"));
    box.show();
    // 8 GiB is 2^33 bytes, and 2^33 / 1024 = 8388608 KB. Cut to 32 bits the figure would be 0. The
    // test calls nothing after this change: the open box has to pick it up by itself.
    memory.bytes = 8ull << 30; // 8 GiB, beyond 32 bits
    ASSERT_TRUE(WaitFor([&] { return box.lblMemo->text() == QStringLiteral("Physical memory free: 8388608 KB"); }));
    // 12 * 2^30 + 512 bytes, so the half kilobyte has to survive next to a large whole part:
    // 12582912.5.
    memory.bytes = 12884902400ull; // 12 GiB and a fraction of a kilobyte
    ASSERT_TRUE(WaitFor([&] { return box.lblMemo->text() == QStringLiteral("Physical memory free: 12582912.5 KB"); }));
}

// In the language of the interface, and within the line's width at a figure
// of 16 GiB.
TEST(AboutBoxTest, TheMemoryLineSpeaksTheInterfaceLanguageAndFits)
{
    const struct {
        int language;
        const char* line;
    } cases[] = {
        {0, "Physical memory free: 16777216 KB"},  {1, "Memoria física libre: 16777216 KB"},
        {2, "Vrij fysiek geheugen: 16777216 KB"},  {3, "Ελεύθερη φυσική μνήμη: 16777216 KB"},
        {4, "Memoria fisica libera: 16777216 KB"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        const ScopedLanguage shown(c.language);
        FakeMemory memory;
        // 2^34 bytes / 1024 = 16777216 KB, the figure in each expected line.
        memory.bytes = 16ull << 30;
        frmAbout box(nullptr, memory.Source());
        EXPECT_EQ(box.lblMemo->text(), QString::fromUtf8(c.line));
        // A size hint wider than the label would mean that the end of the line is cut off.
        EXPECT_LE(box.lblMemo->sizeHint().width(), box.lblMemo->width());
    }
}

TEST(AboutBoxTest, WithoutAFigureTheLineStaysAsItWas)
{
    FakeMemory memory;
    memory.bytes.reset();
    frmAbout box(nullptr, memory.Source());
    EXPECT_EQ(box.lblMemo->text(), QStringLiteral("..."));
    // Asks for a refresh directly instead of waiting for one, so the unchanged text is known to
    // come after a reading without a figure.
    box.Memo();
    EXPECT_EQ(box.lblMemo->text(), QStringLiteral("..."));
}

TEST(AboutBoxTest, TheRealMemoryLineShowsAFigure)
{
    // Built without a memory source, so the box uses its own. The figure differs from machine to
    // machine, and just the text around it can be compared.
    frmAbout box;
    EXPECT_TRUE(box.lblMemo->text().startsWith(QStringLiteral("Physical memory free: ")));
    EXPECT_TRUE(box.lblMemo->text().endsWith(QStringLiteral(" KB")));
}

// Members are built in the order of declaration and destroyed in reverse. The language, the
// prompter, the opener and the memory figure thus exist before the box and are still there when it
// goes.
class AboutLinksTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        box.show();
        Activate(&box);
    }
    static void Click(QLabel* link)
    {
        QTest::mouseClick(link, Qt::LeftButton, {}, QPoint(2, link->height() / 2));
    }

    ScopedLanguage english{0};
    ScriptedPrompter prompter;
    // Stays -1 until something is opened. The opener then notes how many messages had been shown
    // at that moment: 1 means the notice came first, 0 that the link was opened ahead of it.
    int messagesWhenOpened = -1;
    RecordingOpener desktop{[this](const QUrl&) { messagesWhenOpened = int(prompter.asked.size()); }};
    FakeMemory memory;
    frmAbout box{nullptr, memory.Source()};
};

TEST_F(AboutLinksTest, LinksAreDarkBlueUnderlinedAndKeepTheirColourUnderThePointer)
{
    for (QLabel* link : {box.lblAuthor, box.lblWebsite, box.lblDonate2}) {
        // The pointer is put on the link before the colour is read, so a hover colour would be
        // caught.
        QTest::mouseMove(link, QPoint(2, link->height() / 2));
        EXPECT_EQ(link->palette().color(QPalette::WindowText), QColor(0, 0, 192)) << link->objectName().toStdString();
        EXPECT_TRUE(link->font().underline());
        EXPECT_EQ(link->cursor().shape(), Qt::PointingHandCursor);
    }
    EXPECT_FALSE(box.lblFree->font().underline());
}

TEST_F(AboutLinksTest, TheAuthorLinkShowsTheNoticeBeforeOpeningTheMail)
{
    Click(box.lblAuthor);
    ASSERT_EQ(prompter.asked.size(), 1);
    EXPECT_EQ(prompter.asked[0].title, QStringLiteral("Email Notice"));
    EXPECT_EQ(prompter.asked[0].icon, QMessageBox::Information);
    EXPECT_EQ(prompter.asked[0].buttons, QMessageBox::Ok);
    EXPECT_EQ(prompter.asked[0].text,
              QStringLiteral("When contacting the author please do it in english or spanish only.\r\n\r\n"
                             "Al contactar al autor por favor hazlo en inglés o español únicamente."));
    ASSERT_EQ(desktop.opened.size(), 1);
    EXPECT_EQ(messagesWhenOpened, 1); // the notice came first
    EXPECT_EQ(desktop.opened[0].toString(), QStringLiteral("mailto:mail@cuewright.example?subject=Cuewright:"));
}

TEST_F(AboutLinksTest, TheWebsiteLinkOpensTheHomePage)
{
    Click(box.lblWebsite);
    ASSERT_EQ(desktop.opened.size(), 1);
    EXPECT_EQ(desktop.opened[0].toString(), QStringLiteral("https://cuewright.example/"));
    EXPECT_TRUE(prompter.asked.isEmpty());
}

TEST_F(AboutLinksTest, TheDonationLinkShowsWhereToTurn)
{
    for (const int language : {0, 1}) {
        // The box is not activated again after this change, so the message has to take its
        // language at the moment of the click.
        ScopedLanguage shown(language);
        // Drops the message of the previous pass, so that the count of 1 and index 0 below belong
        // to this language.
        prompter.asked.clear();
        Click(box.lblDonate2);
        ASSERT_EQ(prompter.asked.size(), 1);
        const auto& message = prompter.asked[0];
        EXPECT_EQ(message.title, QStringLiteral("Cuewright"));
        EXPECT_EQ(message.icon, QMessageBox::NoIcon);
        EXPECT_EQ(message.buttons, QMessageBox::Ok);
        const QString intro = language == 0 ? QStringLiteral("To donate, please send check or international money order to:")
                                            : QStringLiteral("Para donar, envíe un cheque o un giro postal internacional a:");
        EXPECT_EQ(message.text, intro + QStringLiteral("\r\n\r\n"
                                                       "The Cuewright developers\r\n"
                                                       "No postal address is published:\r\n"
                                                       "how to donate is explained on the website,\r\n"
                                                       "cuewright.example"));
    }
    EXPECT_TRUE(desktop.opened.isEmpty());
}

TEST_F(AboutLinksTest, AClickBesideALinkOrWithAnotherButtonDoesNothing)
{
    QTest::mouseClick(box.lblWebsite, Qt::RightButton, {}, QPoint(2, 2));
    QTest::mouseClick(box.lblFree, Qt::LeftButton, {}, QPoint(2, 2));
    // Hits the box itself, 20 pixels to the right of the link. geometry() is in the coordinates of
    // the link's parent, so the point fits as long as the link is a direct child of the box.
    QTest::mouseClick(&box, Qt::LeftButton, {}, box.lblDonate2->geometry().topRight() + QPoint(20, 4));
    EXPECT_TRUE(desktop.opened.isEmpty());
    EXPECT_TRUE(prompter.asked.isEmpty());
}

} // namespace
