#pragma once
// The Help menu's fixed texts and the logo that links to the website.
#include <QString>

class QLabel;

namespace help {

// The shortcut keys of Manual mode, in fixed English whatever the interface language.
QString ShortcutKeysText();

// Makes a left click on `logo` open the website, with a pointing hand and
// the address as its tooltip.
void LinkToWebsite(QLabel* logo);

} // namespace help
