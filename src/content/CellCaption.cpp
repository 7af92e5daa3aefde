/*
 * Measures text in character cells and fits names to a fixed cell width. Both functions take a
 * character's width from cellsOf, so for a non-negative limit a fitted caption measures exactly
 * that many cells.
 */
#include "content/CellCaption.h"

#include <unicode/uchar.h>
#include <QList>

namespace zr {

namespace {

int cellsOf(char32_t character) {
    switch (u_getIntPropertyValue(UChar32(character), UCHAR_EAST_ASIAN_WIDTH)) {
        case U_EA_WIDE:
        case U_EA_FULLWIDTH:
        case U_EA_AMBIGUOUS:
            return 2;
        default:
            return 1;
    }
}

}  // namespace

int displayCells(QStringView text) {
    int cells = 0;
    for (char32_t character : text.toUcs4()) {
        cells += cellsOf(character);
    }
    return cells;
}

QString fitToCells(const QString& name, int cells) {
    QString caption;
    int used = 0;
    for (char32_t character : name.trimmed().toUcs4()) {
        const int width = cellsOf(character);
        // With 24 of 25 cells used, a wide character would make 26, so the loop ends and one blank
        // fills the last cell.
        if (used + width > cells) {
            break;
        }
        caption += QChar::fromUcs4(character);
        used += width;
    }
    return caption + QString(cells - used, u' ');
}

}  // namespace zr
