/*
 * Builds fonts from ordered family lists, in which Qt turns to the later family when the first is
 * not installed or lacks a character.
 */
#include "platform/ui/Fonts.h"

#include <QApplication>

using namespace Qt::StringLiterals;

namespace zr {

namespace {

const QString kFallback = u"WenQuanYi Micro Hei"_s;

}  // namespace

QFont textFont(int pixels) {
    QFont font;
    font.setFamilies({u"SimSun"_s, kFallback});
    font.setPixelSize(pixels);
    return font;
}

QFont headingFont(int pixels, bool bold) {
    QFont font;
    font.setFamilies({u"SimHei"_s, kFallback});
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

void useTextFaceEverywhere() {
    // Starts from the application's font so that only the families change.
    QFont font = QApplication::font();
    font.setFamilies({u"SimSun"_s, kFallback});
    QApplication::setFont(font);
}

}  // namespace zr
