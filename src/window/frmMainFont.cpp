// The Settings menu's preview font command.
#include "window/frmMain.h"

#include "app/Settings.h"
#include "dialogs/PreviewFontDialog.h"

#include <QLabel>

void frmMain::FontClicked()
{
    modDialog::ShowPreviewFontDialog(this, ui->lblSub, [this] { ApplySubtitleCharset(); });
    // Written also after Cancel, from what the preview shows now.
    const QFont font = ui->lblSub->font();
    const QColor colour = ui->lblSub->palette().color(QPalette::WindowText);
    settings::SavePreviewFont(font.family(), font.pointSizeF(), font.bold(),
                              settings::ColourValue(colour.red(), colour.green(), colour.blue()));
}
