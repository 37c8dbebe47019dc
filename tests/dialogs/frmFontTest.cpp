// The preview font dialog itself: it opens on the font it is given, its
// controls give back what was chosen within the allowed sizes and character
// sets, it speaks the interface language, and OK, Enter, Cancel and Escape
// end it as a user expects.
#include "dialogs/frmFont.h"

#include "dialogs/modDialog.h"
#include "i18n/Charsets.h"
#include "i18n/StringTable.h"
#include "support/EventWait.h"
#include "support/LocaleVariables.h"
#include "support/ScopedLanguage.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

using modDialog::FontChoice;

// Starts from the program's own default choice and then replaces only the weight, so a case can
// ask for a weight such as 600 that lies between normal and bold.
FontChoice Initial(const QString& face, double points, int weight = 700, int charset = modDialog::kDefaultCharset)
{
    FontChoice f = modDialog::InitialFontChoice(face, points, true, modDialog::kWhite, charset);
    f.weight = weight;
    return f;
}

// Finds the entry by its exact shown text, so it depends on the interface language that SetUp
// loaded. The assertion leaves only this helper: if the text is missing, the box keeps its entry
// and the calling test runs on.
void Select(QComboBox* box, const QString& text)
{
    const int i = box->findText(text);
    ASSERT_GE(i, 0) << text.toStdString();
    box->setCurrentIndex(i);
}

class FontDialogTest : public ::testing::Test {
protected:
    // The tests pick entries by their English names ("White", "Greek"), so language 0 has to be
    // loaded before a dialog is built.
    void SetUp() override { modMain::LoadInterfaceTexts(0); }
    LocaleVariables locale;
};

TEST_F(FontDialogTest, OpensOnTheFontItIsGiven)
{
    // The first two cases leave the character set at the default and expect it to follow the
    // locale. The third gives 77, which has no entry of its own, so it lands on the user-defined
    // position 19, where the label loses its number.
    const struct {
        const char* name;
        FontChoice initial;
        const char* lang;
        bool bold;
        int charsetPosition;
        const char* customLabel;
        int charset;
    } cases[] = {
        {"bold, the locale's Greek", Initial("DejaVu Serif", 16), "el_GR.UTF-8", true, 5, "Charset # 161", 161},
        {"600 is not bold, Western", Initial("DejaVu Serif", 16, 600), "en_GB.UTF-8", false, 18, "Charset # 0", 0},
        {"a number of its own", Initial("DejaVu Serif", 16, 700, 77), "el_GR.UTF-8", true, 19, "Charset #", 77},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The initial choices were built before this line, yet the expected sets follow the locale
        // set here. The default character set is therefore resolved when the dialog is built, and
        // this call must come before the constructor.
        locale.Set(nullptr, nullptr, c.lang);
        frmFont dialog(c.initial);
        EXPECT_EQ(dialog.comFace->currentText(), QStringLiteral("DejaVu Serif"));
        EXPECT_EQ(dialog.txtSize->text(), QStringLiteral("16"));
        EXPECT_EQ(dialog.chkBold->isChecked(), c.bold);
        EXPECT_EQ(dialog.comColour->currentText(), QStringLiteral("White"));
        EXPECT_EQ(dialog.comCharset->currentIndex(), c.charsetPosition);
        EXPECT_EQ(dialog.lblCustomCharset->text(), QString::fromLatin1(c.customLabel));
        // The dialog is never shown in this test, so isVisible() would be false for each control.
        // isVisibleTo() tells whether the box would appear together with the dialog.
        EXPECT_EQ(dialog.txtCharset->isVisibleTo(&dialog), c.charsetPosition == i18n::kUserDefinedPosition);

        // Untouched, it gives back what it showed.
        const FontChoice choice = dialog.Choice();
        EXPECT_EQ(choice.face, QStringLiteral("DejaVu Serif"));
        EXPECT_EQ(choice.points, 16);
        // The check box knows two weights only, so 600 opens unchecked and comes back as 400.
        EXPECT_EQ(choice.weight, c.bold ? 700 : 400);
        // Colours are numbers with red in the lowest byte: white is 255 + 255 * 256 + 255 * 65536
        // = 16777215.
        EXPECT_EQ(choice.colour, 16777215);
        EXPECT_EQ(choice.charset, c.charset);
        EXPECT_FALSE(choice.italic || choice.underline || choice.strikeOut);
    }
}

TEST_F(FontDialogTest, AFaceThatIsNotInstalledShowsTheOneStandingInForIt)
{
    const QString missing = QStringLiteral("No Such Face Here");
    // Which family stands in depends on the fonts of the machine, so Qt is asked for it and no
    // name is written here.
    const QString standIn = QFontInfo(QFont(missing)).family();
    // If the font system simply echoed the missing name, the expectations below would contradict
    // each other, so the test stops here.
    ASSERT_NE(standIn, missing);
    frmFont dialog(Initial(missing, 12));
    EXPECT_EQ(dialog.comFace->currentText(), standIn);
    EXPECT_EQ(dialog.comFace->findText(missing), -1); // only installed faces are offered
}

TEST_F(FontDialogTest, TheControlsGiveWhatWasChosen)
{
    locale.Set(nullptr, nullptr, "en_GB.UTF-8");
    frmFont dialog(Initial("DejaVu Sans", 12));
    // Shown for real because the number box is checked further down with isVisible(), which needs
    // a visible parent.
    dialog.show();
    Select(dialog.comFace, QStringLiteral("DejaVu Sans Mono"));
    // The dialog opened with weight 700, so this click removes the tick and the choice below has
    // weight 400.
    dialog.chkBold->click();
    Select(dialog.comColour, QStringLiteral("Yellow"));
    Select(dialog.comCharset, QStringLiteral("Greek"));
    dialog.txtSize->setValue(20);

    FontChoice choice = dialog.Choice();
    EXPECT_EQ(choice.face, QStringLiteral("DejaVu Sans Mono"));
    EXPECT_EQ(choice.points, 20);
    EXPECT_EQ(choice.weight, 400);
    // Yellow is red and green at full strength: 255 + 255 * 256 = 65535.
    EXPECT_EQ(choice.colour, 65535);
    EXPECT_EQ(choice.charset, 161);
    EXPECT_EQ(dialog.lblCustomCharset->text(), QStringLiteral("Charset # 161"));

    // The sample shows it.
    EXPECT_EQ(dialog.lblSample->font().family(), QStringLiteral("DejaVu Sans Mono"));
    EXPECT_EQ(dialog.lblSample->font().pointSizeF(), 20);
    EXPECT_FALSE(dialog.lblSample->font().bold());
    EXPECT_EQ(dialog.lblSample->palette().color(QPalette::WindowText), QColor(Qt::yellow));

    // A number of its own, lowered to 255.
    Select(dialog.comCharset, QStringLiteral("User defined"));
    EXPECT_TRUE(dialog.txtCharset->isVisible());
    // Emptied first so that only the typed keys count: "3", the "x" is discarded, "30", then "300"
    // exceeds the limit and becomes "255".
    dialog.txtCharset->clear();
    QTest::keyClicks(dialog.txtCharset, QStringLiteral("3x00"));
    EXPECT_EQ(dialog.txtCharset->text(), QStringLiteral("255"));
    EXPECT_EQ(dialog.Choice().charset, 255);
}

TEST_F(FontDialogTest, SizesStayWithin10And36Points)
{
    frmFont dialog(Initial("DejaVu Sans", 12));
    dialog.show();
    // The spin box's inner edit is used only to print the text in the box when an expectation
    // fails.
    QLineEdit* edit = dialog.txtSize->findChild<QLineEdit*>();
    ASSERT_NE(edit, nullptr);
    // The limits 10 and 36 are themselves allowed, and half points survive between them: "10.5"
    // stays 10.5 while "9.5" is raised to 10.
    const struct {
        const char* typed;
        double points;
    } typed[] = {{"9", 10}, {"36", 36}, {"37", 36}, {"40", 36}, {"10.5", 10.5}, {"9.5", 10}, {"24", 24}};
    for (const auto& t : typed) {
        SCOPED_TRACE(t.typed);
        dialog.txtSize->setFocus();
        // Each case types over the text that the one before it left; without the selection the
        // digits would be added to it.
        dialog.txtSize->selectAll();
        QTest::keyClicks(dialog.txtSize, QString::fromLatin1(t.typed));
        // Makes the spin box read its text now, so that Choice() does not depend on the focus
        // leaving the box.
        dialog.txtSize->interpretText();
        EXPECT_EQ(dialog.Choice().points, t.points) << edit->text().toStdString();
    }
    dialog.txtSize->setValue(36);
    // A step up from the largest size must stay there and not wrap round to the smallest.
    QTest::keyClick(dialog.txtSize, Qt::Key_Up);
    EXPECT_EQ(dialog.Choice().points, 36);
    // A preview size outside the range opens at the nearest one.
    EXPECT_EQ(frmFont(Initial("DejaVu Sans", 48)).Choice().points, 36);
    EXPECT_EQ(frmFont(Initial("DejaVu Sans", 6)).Choice().points, 10);
}

TEST_F(FontDialogTest, SpeaksTheInterfaceLanguage)
{
    // 3 is the position of Greek in the string table. It must be in force before the dialog is
    // built, as the dialog is never told of a later change here.
    const ScopedLanguage greek(3);
    frmFont dialog(Initial("DejaVu Sans", 12));
    EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8("Γραμματοσειρά προεπισκόπησης υποτίτλων"));
    EXPECT_EQ(dialog.chkBold->text(), QString::fromUtf8("Έντονα"));
    EXPECT_EQ(dialog.lblCharset->text(), modMain::gInterfaceText[63]);
    EXPECT_EQ(dialog.cmdCancel->text(), QString::fromUtf8("Άκυρο"));
    EXPECT_EQ(dialog.comColour->currentText(), QString::fromUtf8("Λευκό"));
    EXPECT_EQ(dialog.comColour->count(), 16);
}

// Runs `act` on the font dialog once it is shown modally.
void WhenShown(std::function<void(frmFont*)> act)
{
    // The timer has to be running before the modal call, because that call returns only when the
    // dialog has ended. `act` is copied into the slot since this function returns long before the
    // first tick.
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, poll, [poll, act] {
        if (auto* dialog = qobject_cast<frmFont*>(QApplication::activeModalWidget()); dialog && dialog->isVisible()) {
            // Stopped before `act` runs, so that events handled inside `act` cannot start it a
            // second time. The timer is in its own slot here, hence deleteLater() and no direct
            // delete.
            poll->stop();
            poll->deleteLater();
            act(dialog);
        }
    });
    poll->start(10);
}

TEST_F(FontDialogTest, OkAndEnterGiveTheChoiceCancelAndEscapeGiveNothing)
{
    // The real prompter is used here, so Font() runs the dialog's own modal loop and its result is
    // what a caller in the program gets.
    modDialog::WidgetPrompter real;
    const FontChoice initial = Initial("DejaVu Sans", 12, 700, 0);
    // Enter and Escape are sent to the colour list, not to a button, so the list has to let them
    // through to the dialog.
    const struct {
        const char* name;
        std::function<void(frmFont*)> end;
        bool chosen;
    } endings[] = {
        {"OK", [](frmFont* d) { d->cmdOK->click(); }, true},
        {"Enter", [](frmFont* d) { QTest::keyClick(d->comColour, Qt::Key_Return); }, true},
        {"Cancel", [](frmFont* d) { d->cmdCancel->click(); }, false},
        {"Escape", [](frmFont* d) { QTest::keyClick(d->comColour, Qt::Key_Escape); }, false},
    };
    for (const auto& e : endings) {
        SCOPED_TRACE(e.name);
        // Colour and size are changed before each ending. Cancel and Escape therefore show that
        // changes are dropped, not merely that nothing was chosen. Capturing `e` by reference
        // holds because Font() returns within the same round of the loop.
        WhenShown([&e](frmFont* d) {
            Select(d->comColour, QStringLiteral("Red"));
            d->txtSize->setValue(30);
            e.end(d);
        });
        const std::optional<FontChoice> result = real.Font(nullptr, initial);
        ASSERT_EQ(result.has_value(), e.chosen);
        if (result) {
            // Red alone fills the lowest byte, so its number is 255.
            EXPECT_EQ(result->colour, 255);
            EXPECT_EQ(result->points, 30);
            EXPECT_EQ(result->face, QStringLiteral("DejaVu Sans"));
        }
    }
}

} // namespace
