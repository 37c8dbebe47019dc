#pragma once
// Where "View readme file" finds Readme.txt: beside the program, as in the
// build and an unpacked copy, or in the documentation folder of an
// installed program.
#include <QString>
#include <optional>

namespace help {

// The documentation folder as seen from the program's folder in an install
// ("../share/doc/cuewright" for the usual layout).
QString DocumentationFromProgram();

// The readme file to open for a program in `programFolder`: its Readme.txt
// when that is a normal file, else the installed documentation's; nullopt
// when neither is.
std::optional<QString> FindReadme(const QString& programFolder);

} // namespace help
