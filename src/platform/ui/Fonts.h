#pragma once

#include <QFont>

namespace zr {

/// The program's text face at `pixels`: SimSun where it is installed, otherwise WenQuanYi Micro
/// Hei, which holds Chinese and Latin letters alike.
QFont textFont(int pixels);
/// The face of titles: SimHei, otherwise WenQuanYi Micro Hei.
QFont headingFont(int pixels, bool bold = false);
/// Makes the text face every widget's default, at the desktop's size: one face then draws
/// every text, where the desktop's default face would be set up beside it for the Latin
/// letters of a message or a status line.
void useTextFaceEverywhere();

}  // namespace zr
