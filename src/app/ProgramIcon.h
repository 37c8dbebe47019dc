#pragma once
// The program's icon, for its windows: the one the desktop's icon theme has
// under the program's id, which an install puts there, else the copy built
// into the program.
#include <QIcon>

namespace app {

// The icon built into the program, in each size an install puts in the theme.
QIcon BuiltInIcon();

// The icon theme's icon for the program's id when the theme has one, else BuiltInIcon().
QIcon ProgramIcon();

// Gives every window of the program ProgramIcon() once the first of them has
// been painted. Looking it up in the theme and decoding its eight sizes take
// longer than painting the main window; until then the first window has none.
void SetProgramIconAfterFirstPaint();

} // namespace app
