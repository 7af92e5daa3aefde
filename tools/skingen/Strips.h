#pragma once

#include "SkinCanvas.h"

namespace skin {

/// The thin strips and tiles: notice pop-up (pop, bg16-2), learning-curve title and chart
/// tile (bg19, bg19-1), course toolbar (bg23) and the answer-sheet header (choice).
PictureList stripBackgrounds();

}  // namespace skin
