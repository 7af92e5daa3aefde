#pragma once

#include "SkinCanvas.h"

namespace skin {

/// The dark variant of each picture, named "<name>-dark", for the program's dark set. Light
/// grounds turn deep and dark ink turns pale, hues kept, so captions drawn into a picture stay
/// readable; pictures that are deep already only dim, keeping their white marks.
PictureList darkVariants(const PictureList& light);

}  // namespace skin
