#pragma once

namespace zr {

/// Colours the question windows give their state texts and the rows of their question lists;
/// each window maps them to its palette.
enum class TextColour { Black, Red, White };

/// The text colour of a row of the question picker or the answer sheet: red once answered,
/// white on the selection, black otherwise.
inline TextColour gridColour(bool answered, bool selected) {
    if (answered) {
        return TextColour::Red;
    }
    return selected ? TextColour::White : TextColour::Black;
}

}  // namespace zr
