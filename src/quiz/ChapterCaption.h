#pragma once

#include <QString>

namespace zr {

/// Width of a chapter or paper button caption, in bytes of the GB18030 encoding.
inline constexpr int kCaptionBytes = 32;

/// The caption of a chapter button: the trimmed name, cut when it is longer than 28 bytes of
/// GB18030 (to 29 bytes when the 28th byte is above 128, to 28 otherwise), then padded with
/// blanks to 32 bytes. The buttons were laid out for that double-byte text, so the width is
/// measured there rather than in characters. A cut never splits a character: where the limit
/// falls inside one, the caption stops before it and takes one more blank instead.
QString chapterCaption(const QString& name);

/// Length of `text` in bytes of the GB18030 encoding.
int gb18030Length(const QString& text);

}  // namespace zr
