#pragma once

#include "SkinCanvas.h"

namespace skin {

/// Pictures of the nine navigation buttons, bg1 to bg9: a blue tile with a white
/// pictogram, sized to sit above the caption of an 81 x 73 button.
PictureList navigationIcons();

}  // namespace skin
