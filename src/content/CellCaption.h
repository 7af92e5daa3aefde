#pragma once

#include <QString>

namespace zr {

/// Width of a guide button's caption in character cells.
inline constexpr int kGuideCaptionCells = 25;

/// How many character cells `text` takes on screen: two for a Chinese character and every
/// other wide, full-width or ambiguous character (as they are drawn in a Chinese setting),
/// one for the rest.
int displayCells(QStringView text);

/// The trimmed `name` cut or padded with blanks to exactly `cells` cells. A cut never splits a
/// character: where a wide character would cross the limit, the caption stops before it and
/// takes a blank instead.
QString fitToCells(const QString& name, int cells);

}  // namespace zr
