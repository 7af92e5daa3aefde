#pragma once

#include "SkinCanvas.h"

namespace skin {

/// Small button and tree glyphs: the 13 x 13 tree icons (reg, reg1, reg2), the glyphs of
/// generated list buttons (001_31, 001_35, 001_45, 001_60), the candidate, audio and
/// download buttons (man, speaker, down) and the candidate card's photo (man1).
/// The bottom-left pixel of every glyph is the background that buttons key out.
PictureList smallGlyphs();
/// The candidate's placeholder photo, shown on the login and the exam's candidate card.
PictureList portraits();

}  // namespace skin
