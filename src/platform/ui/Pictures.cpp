#include "platform/ui/Pictures.h"

#include <QBitmap>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include "platform/ui/ThemeSwitch.h"
#include "storage/Errors.h"

namespace zr {

QString themedPicturePath(const QString& path, ThemeSet set) {
    if (set != ThemeSet::Dark) {
        return path;
    }
    const QFileInfo file(path);
    const QString variant =
        file.dir().filePath(file.completeBaseName() + QStringLiteral("-dark.") + file.suffix());
    return QFileInfo::exists(variant) ? variant : path;
}

QPixmap loadPicture(const QString& path) {
    const QString file = themedPicturePath(path, currentThemeSet());
    // Read by the format its name gives: guessing from the content makes the reader load
    // every picture plugin (and their libraries) at the first picture, before the first
    // window can paint.
    QImageReader reader(file, QFileInfo(file).suffix().toLatin1());
    reader.setAutoDetectImageFormat(false);
    const QPixmap picture = QPixmap::fromImage(reader.read());
    if (picture.isNull()) {
        throw FileError(QStringLiteral("无法打开文件 \"%1\"").arg(path));
    }
    return picture;
}

void reloadOnThemeChange(QObject* owner, std::function<void()> reload) {
    QObject::connect(&ThemeSwitch::instance(), &ThemeSwitch::changed, owner,
                     [reload = std::move(reload)](ThemeSet) { reload(); });
}

QPixmap loadMaskedPicture(const QString& path) {
    QPixmap picture = loadPicture(path);
    const QImage image = picture.toImage();
    picture.setMask(QBitmap::fromImage(
        image.createMaskFromColor(image.pixel(0, image.height() - 1), Qt::MaskInColor)));
    return picture;
}

}  // namespace zr
