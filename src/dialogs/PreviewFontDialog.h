#pragma once
// The Settings menu's preview font dialog as the main window uses it.
#include <functional>

class QLabel;
class QWidget;

namespace modDialog {

// Asks for the preview font and, on OK, gives it to the preview (face,
// colour, bold only at weight 700, size) and shows the face name there until
// the next caption; a character set other than the working one is taken
// over for the list and the preview only when the user confirms it.
// Cancel changes nothing.
void ShowPreviewFontDialog(QWidget* form, QLabel* preview, const std::function<void()>& charsetChanged);

} // namespace modDialog
