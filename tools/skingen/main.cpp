// skingen: draws the skin pictures and the busy animation of the program folder.
//
// Usage: skingen <program folder>
// Writes <folder>/skin/*.bmp (24-bit), with a "-dark" variant of each ground, frame piece and
// strip, and <folder>/mafy.a (animated GIF). Needs no display:
// run it with QT_QPA_PLATFORM=offscreen.

#include "Backgrounds.h"
#include "BusyAnimation.h"
#include "DarkVariants.h"
#include "FrameSkin.h"
#include "GifWriter.h"
#include "NavIcons.h"
#include "ReviewBadges.h"
#include "SkinCanvas.h"
#include "SmallGlyphs.h"
#include "Strips.h"

#include <QDir>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImageWriter>
#include <QSaveFile>
#include <QSet>

#include <cstdio>

namespace {

int report(const QString& message) {
    std::fprintf(stderr, "skingen: %s\n", qPrintable(message));
    return 1;
}

// The picture loader of the program reads plain 24-bit bitmaps; Qt would write 32 bits
// for a picture with an alpha channel, so every picture is flattened first and the
// header is checked after writing.
bool saveBitmap(const QImage& image, const QString& path, QString* error) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        *error = QStringLiteral("cannot create %1: %2").arg(path, file.errorString());
        return false;
    }
    QImageWriter writer(&file, "bmp");
    if (!writer.write(image.convertToFormat(QImage::Format_RGB32))) {
        *error = QStringLiteral("cannot write %1: %2").arg(path, writer.errorString());
        return false;
    }
    if (!file.commit()) {
        *error = QStringLiteral("cannot write %1: %2").arg(path, file.errorString());
        return false;
    }
    QFile written(path);
    if (!written.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot read back %1").arg(path);
        return false;
    }
    const QByteArray header = written.read(30);
    const int bitsPerPixel = header.size() == 30 ? static_cast<unsigned char>(header[28]) |
                                                       (static_cast<unsigned char>(header[29]) << 8)
                                                 : 0;
    if (!header.startsWith("BM") || bitsPerPixel != 24) {
        *error = QStringLiteral("%1 was not written as a 24-bit bitmap").arg(path);
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    const QStringList arguments = QGuiApplication::arguments();
    if (arguments.size() != 2) {
        return report(QStringLiteral("usage: skingen <program folder>"));
    }
    // Without the CJK font the captions in the pictures would come out as empty boxes.
    if (!QFontDatabase::families().contains(skin::kCjkFamily)) {
        return report(QStringLiteral("the font \"%1\" is not installed").arg(skin::kCjkFamily));
    }

    const QDir programFolder(arguments.at(1));
    if (!programFolder.mkpath(QStringLiteral("skin"))) {
        return report(
            QStringLiteral("cannot create %1").arg(programFolder.filePath(QStringLiteral("skin"))));
    }

    skin::PictureList pictures;
    for (auto&& family :
         {skin::frameSkin(), skin::navigationIcons(), skin::panelBackgrounds(),
          skin::stripBackgrounds(), skin::smallGlyphs(), skin::portraits(), skin::reviewBadges()}) {
        pictures.insert(pictures.end(), family.begin(), family.end());
    }
    // The glyphs, icons and badges sit on controls with a key colour; only the grounds, the
    // frame, the strips and the photo change with the set.
    for (auto&& family : {skin::frameSkin(), skin::panelBackgrounds(), skin::stripBackgrounds(),
                          skin::portraits()}) {
        const skin::PictureList dark = skin::darkVariants(family);
        pictures.insert(pictures.end(), dark.begin(), dark.end());
    }

    QSet<QString> seen;
    for (const skin::Picture& picture : pictures) {
        if (seen.contains(picture.name)) {
            return report(QStringLiteral("two pictures are named %1").arg(picture.name));
        }
        seen.insert(picture.name);
        QString error;
        const QString path =
            programFolder.filePath(QStringLiteral("skin/%1.bmp").arg(picture.name));
        if (!saveBitmap(picture.image, path, &error)) {
            return report(error);
        }
    }

    QString error;
    const QString animation = programFolder.filePath(QStringLiteral("mafy.a"));
    if (!gif::writeAnimation(animation, skin::busyAnimationFrames(), {}, &error)) {
        return report(error);
    }
    return 0;
}
