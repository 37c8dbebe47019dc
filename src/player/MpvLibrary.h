#pragma once
// libmpv, loaded when the program runs rather than linked at build time, so
// that a missing or broken library reaches the start-up check instead of
// stopping the program in the system loader.
#include <QLibrary>
#include <QString>
#include <memory>

struct MpvFunctions;

class MpvLibrary {
public:
    // The name the system loader knows libmpv by.
    static QString DefaultFileName();

    // Loads `fileName` (a bare name is looked for as the system loader does,
    // a path is taken as it is) and resolves every function the player uses.
    // A file that is no shared library, or lacks one of them, counts as broken.
    explicit MpvLibrary(const QString& fileName);
    ~MpvLibrary();
    MpvLibrary(const MpvLibrary&) = delete;
    MpvLibrary& operator=(const MpvLibrary&) = delete;

    // True when the file loaded and every function resolved.
    bool IsLoaded() const { return mFunctions != nullptr; }
    // Why it is not loaded; empty when it is.
    QString Error() const { return mError; }
    // Absolute path of the file loaded; empty unless loaded.
    QString FilePath() const { return IsLoaded() ? mFileLookedFor : QString(); }
    // The one file the start-up check names: the file loaded, or the broken
    // file found, or else where the system keeps its libraries plus the name.
    QString FileLookedFor() const { return mFileLookedFor; }
    // The resolved functions; only while IsLoaded().
    const MpvFunctions& Functions() const { return *mFunctions; }

    // What the start-up check needs, found without loading anything: the
    // file the check names (as FileLookedFor() would after loading) and
    // whether it looks usable: a library for this machine with every
    // function the player uses. Whether the libraries libmpv needs load is
    // known only once it is loaded.
    struct Inspection {
        bool usable = false;
        QString fileLookedFor;
        QString problem; // empty when usable
    };
    static Inspection Inspect(const QString& fileName = DefaultFileName());

    // The libmpv of this process, loaded from `fileName` on the first call;
    // later calls return that one, whatever they name.
    static const MpvLibrary& Process(const QString& fileName = DefaultFileName());

    // The folder the system loader took Qt Core from: where this system keeps
    // its shared libraries, and so where it keeps libmpv.
    static QString SystemLibraryFolder();

private:
    QLibrary mLibrary;
    std::unique_ptr<MpvFunctions> mFunctions;
    QString mError;
    QString mFileLookedFor;
};
