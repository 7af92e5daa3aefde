#pragma once

#include "SkinCanvas.h"

namespace skin {

/// Banners that name the kind of review a practice or exam window shows: all answers
/// (a_1), wrong questions (e_1 practice, e_2 exam, which also counts unanswered ones),
/// unanswered questions (n_1, n_2) and answering again (s_1, shared by both windows).
PictureList reviewBadges();

}  // namespace skin
