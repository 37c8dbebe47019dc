#pragma once
// What a file handed to the program from outside its file dialogs is (named
// on the command line, dropped on the window, chosen from Recent files):
// caption text or a video, by its name first and otherwise by its content.
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace files {

enum class Kind {
    Missing,  // nothing of that name exists
    UnreadableName, // nothing of that name, which lost bytes that are not UTF-8 (U+FFFD in their place)
    Folder,   // a folder, not a file
    Other,    // exists but is no regular file (a device, a socket ...)
    Captions, // a text or subtitle file
    Video,    // a video by its extension
    Unknown,  // an unknown extension and content that is not text: the player decides
};

// The extensions of a dialog filter ("description|*.a;*.b|..."), in lower
// case and without the dot; the pattern "*" names none.
QStringList FilterExtensions(const QString& filter);

// Whether the first bytes of a file read as text in any 8-bit or UTF-8
// encoding: no NUL byte and no control character but tab, line feed,
// vertical tab, form feed and carriage return. Video containers fail this
// within their first few bytes.
bool LooksLikeText(const QByteArray& head);

// How many bytes from the start of a file LooksLikeText is given.
constexpr int kSniffBytes = 4096;

// The kind of `path`: a caption extension, else a video extension (both
// matched whatever their case), else text content makes it captions and
// anything else is Unknown.
Kind Classify(const QString& path, const QStringList& captionExtensions, const QStringList& videoExtensions);

// The files named on a command line whose program name and Qt's own options
// are already taken out: every further argument, made absolute against
// `folder`; empty arguments are skipped.
QStringList CommandLineFiles(const QStringList& arguments, const QString& folder);

} // namespace files
