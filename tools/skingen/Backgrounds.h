#pragma once

#include "SkinCanvas.h"

namespace skin {

/// The large stretched backgrounds: home panel (bg), splash and settings boxes (bg11),
/// exam window (bg13), question area (bg15), left columns (bg16), search box (bg18) and
/// login settings window (bg20). All but bg13 stay light so black captions read on them.
PictureList panelBackgrounds();

}  // namespace skin
