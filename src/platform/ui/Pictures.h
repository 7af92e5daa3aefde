#pragma once

#include <QPixmap>
#include <QString>

namespace zr {

/// Loads a picture of the program folder; a missing or unreadable file throws
/// FileError naming it, since the windows cannot be built without their pictures.
QPixmap loadPicture(const QString& path);

/// Loads a small picture whose bottom-left pixel's colour marks the see-through parts, the
/// convention of the program's button and tree pictures.
QPixmap loadMaskedPicture(const QString& path);

}  // namespace zr
