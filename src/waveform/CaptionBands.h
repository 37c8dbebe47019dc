// The captions as the waveform strip draws them: each timed line's row and
// its start and end frames, read once when the list changes rather than on
// every redraw. Qt Core only.
#pragma once

#include <QByteArray>
#include <QList>
#include <QtGlobal>

#include <optional>
#include <vector>

namespace waveform {

struct Band {
    int row = -1;
    qint32 start = 0;
    std::optional<qint32> end; // none: the caption is open, or only its start is set
    friend bool operator==(const Band&, const Band&) = default;
};

// The bands of `lines`, in row order: every line with a start frame (the
// file's header line, "{1}{1}", is no caption).
std::vector<Band> BandsOf(const QList<QByteArray>& lines);

} // namespace waveform
