#include "platform/ui/Pictures.h"

#include <QBitmap>
#include <QImage>
#include "storage/Errors.h"

namespace zr {

QPixmap loadPicture(const QString& path) {
    QPixmap picture(path);
    if (picture.isNull()) {
        throw FileError(QStringLiteral("无法打开文件 \"%1\"").arg(path));
    }
    return picture;
}

QPixmap loadMaskedPicture(const QString& path) {
    QPixmap picture = loadPicture(path);
    const QImage image = picture.toImage();
    picture.setMask(QBitmap::fromImage(
        image.createMaskFromColor(image.pixel(0, image.height() - 1), Qt::MaskInColor)));
    return picture;
}

}  // namespace zr
