#pragma once
// The real program as a child process, with the libmpv it finds first chosen
// by the test. The test program defines CUEWRIGHT_NOT_MPV_LIBRARY.
#include "app/ChildProgram.h"

// Where the program finds libmpv.so.2 first.
enum class Library {
    System,    // the one installed
    NotElf,    // a file of that name that is no shared library
    NotMpv,    // a shared library of that name without libmpv's functions
};

// The program with the libmpv.so.2 that `library` says found first.
class Program : public ChildProgram {
public:
    using ChildProgram::ChildProgram;
    bool Start(const QString& executable, Library library, QString* error, Settings stored = LanguageChosen,
               const QStringList& arguments = {}, const QString& folder = {})
    {
        QProcessEnvironment variables;
        const QString libraries = Home() + QStringLiteral("/lib");
        QDir(Home()).mkpath(QStringLiteral("lib"));
        const QString libmpv = libraries + QStringLiteral("/libmpv.so.2");
        if (library == Library::NotElf) {
            QFile junk(libmpv);
            if (!junk.open(QIODevice::WriteOnly) || junk.write("not a shared library\n") < 0) {
                *error = junk.errorString();
                return false;
            }
        } else if (library == Library::NotMpv && !QFile::copy(QStringLiteral(CUEWRIGHT_NOT_MPV_LIBRARY), libmpv)) {
            *error = QStringLiteral("cannot copy ") + QStringLiteral(CUEWRIGHT_NOT_MPV_LIBRARY);
            return false;
        }
        if (library != Library::System)
            variables.insert(QStringLiteral("LD_LIBRARY_PATH"), libraries);
        return ChildProgram::Start(executable, error, stored, arguments, folder, variables);
    }
};

