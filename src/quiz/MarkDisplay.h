#pragma once

#include <QString>

#include "quiz/TextColour.h"

namespace zr {

/// How one mark of the current question shows: the state label and the toggle button.
struct MarkView {
    QString stateText;  ///< Label45 or Label47
    TextColour colour = TextColour::Black;
    QString buttonCaption;  ///< SpeedButton1 or SpeedButton4
    bool operator==(const MarkView&) const = default;
};

/// The texts of the plain mark and the essence mark. A toggle button's caption is its state,
/// so the click handlers decide from the caption what the new state is.
class MarkDisplay {
public:
    /// The plain mark: "已标记" in red with the button "已标记", or "未标记" in black with
    /// "标记本题".
    static MarkView plain(bool marked);
    /// The essence mark: "精华类" in red with "已精华标记", or "普通类" in black with
    /// "设为精华题目".
    static MarkView essence(bool marked);
    /// The plain mark a click on SpeedButton1 sets: true when the button read "标记本题".
    static bool plainAfterClick(const QString& caption);
    /// The essence mark a click on SpeedButton4 sets: true when it read "设为精华题目".
    static bool essenceAfterClick(const QString& caption);
    /// The grid's "标记状态" text.
    static QString plainText(bool marked);
};

}  // namespace zr
