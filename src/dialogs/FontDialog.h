#pragma once
// The preview font dialog as the main window uses it.
class frmMain;

namespace modDialog {

// Asks for the preview font and, on OK, gives it to the preview (face,
// colour, bold only at weight 700, size) and shows the face name there until
// the next caption; a character set other than the working one is taken
// over for the list and the preview only when the user confirms it.
// Cancel changes nothing.
void ShowFontDialog(frmMain* form);

} // namespace modDialog
