#pragma once

#include "SkinCanvas.h"

namespace skin {

/// The main window's frame: title bar (copy), navigation bar (top) and the minimise,
/// close, maximise and restore buttons (spm, spc, spx, spx1).
PictureList frameSkin();

/// Colour of the navigation bar picture at row y. The navigation glyphs are drawn on it so
/// that they look right even where a button does not key out their background.
QColor navigationBarColour(qreal y);

}  // namespace skin
