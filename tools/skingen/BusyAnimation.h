#pragma once

#include "GifWriter.h"

namespace skin {

/// Frames of the busy animation the wait boxes play: a ring of twelve dots whose bright
/// head runs round once per cycle, on a transparent background so it suits any box.
QList<gif::Frame> busyAnimationFrames();

}  // namespace skin
