#pragma once
// The captions as the picture shows them over the video: each caption of the
// list that lasts a frame, its text decoded with the list's character set
// and each "|" a line break, in list order.
#include "player/OverlayCaptions.h"

#include <QList>

class CaptionListModel;

namespace captions {

QList<OverlayCaption> OverlayCaptionsOf(const CaptionListModel& list);

} // namespace captions
