#pragma once

#include <QPixmap>
#include <QString>
#include <functional>

#include "platform/ui/Theme.h"

namespace zr {

/// Loads a picture of the program folder; a missing or unreadable file throws
/// FileError naming it, since the windows cannot be built without their pictures. In the dark
/// set it takes the picture's dark variant instead when the skin has one.
QPixmap loadPicture(const QString& path);

/// The file loadPicture() reads for `path` in `set`: for the dark set the variant beside it
/// with "-dark" before the extension ("skin/bg16-dark.bmp"), when that file exists; otherwise
/// `path` itself, so a skin of the original program, without variants, still shows.
QString themedPicturePath(const QString& path, ThemeSet set);

/// Calls `reload` whenever the windows change their set, for as long as `owner` lives: a
/// widget that keeps a picture of the skin loads it again and so shows the new set's variant.
void reloadOnThemeChange(QObject* owner, std::function<void()> reload);

/// Loads a small picture whose bottom-left pixel's colour marks the see-through parts, the
/// convention of the program's button and tree pictures.
QPixmap loadMaskedPicture(const QString& path);

}  // namespace zr
