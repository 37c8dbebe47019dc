// The Settings menu's preview font command.
#include "app/Settings.h"
#include "window/frmMain.h"
#include "dialogs/modDialog.h"
#include "i18n/LanguageState.h"
#include "i18n/StringTable.h"

#include <QLabel>

namespace {

// Asks for the preview font and, on OK, gives it to the preview (face,
// colour, bold only at weight 700, size) and shows the face name there until
// the next caption; a character set other than the working one is taken
// over for the list and the preview only when the user confirms it.
// Cancel changes nothing.
void ShowFontDialog(QWidget* form, QLabel* preview, const std::function<void()>& charsetChanged)
{
    using namespace modDialog;
    // The dialog always opens bold, white and without effects; only the face
    // and the size come from the preview.
    const FontChoice initial = InitialFontChoice(preview->font().family(), preview->font().pointSizeF());
    const std::optional<FontChoice> chosen = Prompts().Font(form, initial);
    if (!chosen)
        return;

    QFont font = preview->font();
    font.setFamily(chosen->face);
    QPalette palette = preview->palette();
    const qint32 c = chosen->colour;
    palette.setColor(QPalette::WindowText, QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF));
    preview->setPalette(palette);
    font.setWeight(IsBoldWeight(chosen->weight) ? QFont::Bold : QFont::Normal);
    font.setPointSizeF(ClampPreviewPoints(chosen->points));
    // Italic, underline and strike-out are not taken over.
    font.setItalic(false);
    font.setUnderline(false);
    font.setStrikeOut(false);
    preview->setFont(font);
    preview->setText(chosen->face);

    if (chosen->charset == modMain::gSubtitleCharset)
        return;
    const auto& t = modMain::gInterfaceText;
    const auto answer = MsgBox(form, QMessageBox::Question, t[82] + QStringLiteral("\r\n\r\n") + t[83],
                               QMessageBox::Ok | QMessageBox::Cancel);
    if (answer == QMessageBox::Ok) {
        modMain::gSubtitleCharset = qint16(chosen->charset);
        charsetChanged();
    }
}

} // namespace

void frmMain::FontClicked()
{
    ShowFontDialog(this, ui->lblSub, [this] { ApplySubtitleCharset(); });
    // Written also after Cancel, from what the preview shows now.
    const QFont font = ui->lblSub->font();
    const QColor colour = ui->lblSub->palette().color(QPalette::WindowText);
    settings::SavePreviewFont(font.family(), font.pointSizeF(), font.bold(),
                              settings::ColourValue(colour.red(), colour.green(), colour.blue()));
}
