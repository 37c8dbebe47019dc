#include "dialogs/PreviewFontDialog.h"

#include "app/Settings.h"
#include "dialogs/modDialog.h"
#include "i18n/LanguageState.h"
#include "i18n/StringTable.h"

#include <QLabel>

namespace modDialog {

void ShowPreviewFontDialog(QWidget* form, QLabel* preview, const std::function<void()>& charsetChanged)
{
    // The dialog opens on what the preview shows and on the working set, so
    // that OK by habit neither resets the preview nor asks about a new set.
    const QColor shown = preview->palette().color(QPalette::WindowText);
    const FontChoice initial =
        InitialFontChoice(preview->font().family(), preview->font().pointSizeF(), preview->font().bold(),
                          settings::ColourValue(shown.red(), shown.green(), shown.blue()), modMain::gSubtitleCharset);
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

} // namespace modDialog
