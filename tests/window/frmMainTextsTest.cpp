// Every interface text of the main window fits its control in every language:
// the controls keep their design sizes and fonts (8 pt in the bottom panel,
// 7 pt for the mode description), so a long translation would be cut off or
// run under its neighbour. Offscreen uses the same fontconfig fonts as the
// real program.
#include "window/frmMain.h"

#include "dialogs/LanguageDialog.h"
#include "i18n/LanguageState.h"
#include "i18n/StringTable.h"
#include "support/FakePlayer.h"
#include "support/LanguageDialogAnswer.h"
#include "support/ScopedLanguage.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QSettings>
#include <QStyle>
#include <gtest/gtest.h>
#include <algorithm>
#include <memory>

namespace {

const struct {
    int index;
    const char* name;
} kLanguages[] = {{0, "English"}, {1, "Spanish"}, {2, "Dutch"}, {3, "Greek"}, {4, "Italian"}};

std::string Describe(const QWidget* control, const QString& text)
{
    return control->objectName().toStdString() + " \"" + text.toStdString() + "\"";
}

// A label on one line, a check box or an option button: what it asks for
// (text, indicator and spacing) within its own width.
void ExpectOnOneLine(const QWidget* control, const QString& text)
{
    EXPECT_LE(control->sizeHint().width(), control->width()) << Describe(control, text);
}

// The last row that a label paints text on, given all the height it asks for.
// The line box of the last line reaches below its glyphs, so the glyphs are
// what must stay inside the design height.
int LastInkRow(QLabel* label)
{
    const QRect design = label->geometry();
    label->resize(design.width(), std::max(design.height(), label->heightForWidth(design.width())));
    const QImage image = label->grab().toImage();
    label->setGeometry(design);
    const QRgb background = label->palette().color(label->backgroundRole()).rgb();
    for (int y = image.height() - 1; y >= 0; --y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != background)
                return y;
        }
    }
    return -1;
}

// A word-wrapped label: its lines within its height, its longest word within its width.
void ExpectWrapped(QLabel* label)
{
    EXPECT_LT(LastInkRow(label), label->height()) << Describe(label, label->text());
    EXPECT_LE(label->minimumSizeHint().width(), label->width()) << Describe(label, label->text());
}

// A push button: its text and the style's padding and frame, without the
// style's minimum width (the design buttons are narrower than that).
void ExpectOnButton(const QPushButton* button)
{
    const QStyle* style = button->style();
    const int padding = style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button)
                        + 2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button);
    const int text = button->fontMetrics().size(Qt::TextShowMnemonic, button->text()).width();
    EXPECT_LE(text + padding, button->width()) << Describe(button, button->text());
}

// A group title sits on the frame's top edge: it must end inside the frame,
// as far from its right edge as it starts from its left.
void ExpectTitleInFrame(const QLabel* title, const QFrame* frame)
{
    const int inset = title->x() - frame->x();
    EXPECT_LE(title->sizeHint().width(), title->width()) << Describe(title, title->text());
    EXPECT_LE(title->geometry().right(), frame->geometry().right() - inset) << Describe(title, title->text());
}

class MainWindowTexts : public ::testing::Test {
protected:
    static void ClearSettings()
    {
        QSettings s(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Tavrel"));
        s.clear();
        s.sync();
    }
    void SetUp() override
    {
        ClearSettings();
        modMain::gLanguage = QStringLiteral("---");
        modMain::UnloadLanguageDialog();
        {
            LanguageDialogAnswer answer;
            form->Load();
        }
        form->show(); // at its design size
        QCoreApplication::processEvents();
    }
    void TearDown() override
    {
        modMain::UnloadLanguageDialog();
        ClearSettings();
    }

    std::unique_ptr<frmMain> form = std::make_unique<frmMain>(new FakePlayer);
};

TEST_F(MainWindowTexts, EveryTextFitsItsControlInEveryLanguage)
{
    frmMain& f = *form;
    const auto& t = modMain::gInterfaceText;
    for (const auto& language : kLanguages) {
        SCOPED_TRACE(language.name);
        const ScopedLanguage shown(language.index);
        f.ApplyTexts();

        const std::pair<QWidget*, QString> lines[] = {
            {f.Controls().chkTiming, t[27]}, {f.Controls().lblMin, t[28]},     {f.Controls().lblMax, t[29]},     {f.Controls().chkImmediate, t[30]},
            {f.Controls().optPress, t[33]},  {f.Controls().optManual, t[34]}, {f.Controls().optPreview, t[35]},
        };
        for (const auto& [control, text] : lines) {
            ASSERT_EQ(control->property("text").toString(), text) << control->objectName().toStdString();
            ExpectOnOneLine(control, text);
        }
        // The duration labels end before their boxes begin.
        for (const auto& [label, box] : {std::pair{f.Controls().lblMin, f.Controls().txtMin}, std::pair{f.Controls().lblMax, f.Controls().txtMax}})
            EXPECT_LE(label->x() + label->sizeHint().width(), box->x()) << Describe(label, label->text());

        ExpectTitleInFrame(f.Controls().lblStatus, f.Controls().fraStatus);
        ExpectTitleInFrame(f.Controls().lblOptions, f.Controls().fraOptions);
        ExpectTitleInFrame(f.Controls().lblFrame, f.Controls().fraFrame);
        ExpectTitleInFrame(f.Controls().lblCaptioning, f.Controls().fraMode);

        // The status lines: the welcome texts, then the ones shown while a file is missing.
        for (const auto& [label, key] : {std::pair{f.Controls().lblTextFile, 22}, std::pair{f.Controls().lblVideoFile, 23},
                                         std::pair{f.Controls().lblTextFile, 24}, std::pair{f.Controls().lblVideoFile, 25}}) {
            label->setText(t[key]);
            ExpectOnOneLine(label, t[key]);
        }
        EXPECT_EQ(f.Controls().lblSub->text(), t[43]);
        ExpectWrapped(f.Controls().lblSub);

        // Each captioning mode shows its description and its Apply or Start.
        const struct {
            QRadioButton* option;
            int description;
            int button;
        } modes[] = {{f.Controls().optManual, 37, 40}, {f.Controls().optPreview, 38, 40}, {f.Controls().optPress, 36, 39}};
        for (const auto& mode : modes) {
            mode.option->setChecked(true);
            f.ApplyTexts();
            ASSERT_EQ(f.Controls().lblMode->text(), t[mode.description]);
            ASSERT_EQ(f.Controls().cmdApply->text(), t[mode.button]);
            ExpectWrapped(f.Controls().lblMode);
            ExpectOnButton(f.Controls().cmdApply);
        }
        ASSERT_EQ(f.Controls().cmdNext->text(), t[41]);
        ASSERT_EQ(f.Controls().cmdEnd->text(), t[42]);
        for (QPushButton* button : {f.Controls().cmdNext, f.Controls().cmdEnd})
            ExpectOnButton(button);
    }
}

// In every language the review items have their own texts, and no review
// key is Alt and the letter of a top-level menu (that would open the menu
// in place of the command).
TEST_F(MainWindowTexts, TheReviewItemsAreTranslatedAndTheirKeysOpenNoMenu)
{
    frmMain& f = *form;
    for (const auto& language : kLanguages) {
        SCOPED_TRACE(language.name);
        const ScopedLanguage shown(language.index);
        f.ApplyTexts();
        QSet<QKeySequence> menuKeys;
        for (const QAction* menu : f.menuBar()->actions())
            if (const QKeySequence key = QKeySequence::mnemonic(menu->text()); !key.isEmpty())
                menuKeys.insert(key);
        QSet<QString> texts;
        for (const QAction* item : f.Controls().ReviewActions()) {
            EXPECT_FALSE(item->text().isEmpty()) << item->objectName().toStdString();
            texts.insert(item->text());
            EXPECT_FALSE(menuKeys.contains(item->shortcut())) << item->shortcut().toString().toStdString();
            const auto modifiers = item->shortcut()[0].keyboardModifiers();
            EXPECT_TRUE(modifiers & (Qt::ControlModifier | Qt::AltModifier)) << item->objectName().toStdString();
        }
        EXPECT_EQ(texts.size(), f.Controls().ReviewActions().size());
        EXPECT_FALSE(menuKeys.isEmpty());
    }
}

} // namespace
