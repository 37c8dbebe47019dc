// Whether a video file's container lists where each keyframe lies, so that
// libmpv's exact seek can start decoding at the keyframe before a frame.
#pragma once

#include <QByteArray>
#include <QString>

namespace keyframeindex {

// `format` is libmpv's `file-format` of the file at `path` ("mkv" for
// Matroska). MP4 and its kin
// and AVI always have such an index; Matroska has one when its file names
// its Cues (a file written live, to a pipe or cut short has none: libmpv
// then seeks to the nearest cluster, which need not start with a keyframe).
bool Lists(const QByteArray& format, const QString& path);

// Whether the start of a Matroska file (its EBML header and first meta seek
// entries, `head`) names a Cues element.
bool MatroskaNamesCues(const QByteArray& head);

} // namespace keyframeindex
