/*
 * Turns each mark into label, colour and button caption, and reads a clicked caption back into the
 * new state.
 */
#include "quiz/MarkDisplay.h"

using namespace Qt::StringLiterals;

namespace zr {

namespace {

// Both the view and the click test use these constants, so they must stay shared.
const QString kMarkButton = u"标记本题"_s;
const QString kEssenceButton = u"设为精华题目"_s;

}  // namespace

MarkView MarkDisplay::plain(bool marked) {
    if (marked) {
        return {u"已标记"_s, TextColour::Red, u"已标记"_s};
    }
    return {u"未标记"_s, TextColour::Black, kMarkButton};
}

MarkView MarkDisplay::essence(bool marked) {
    if (marked) {
        return {u"精华类"_s, TextColour::Red, u"已精华标记"_s};
    }
    return {u"普通类"_s, TextColour::Black, kEssenceButton};
}

bool MarkDisplay::plainAfterClick(const QString& caption) {
    return caption == kMarkButton;
}

bool MarkDisplay::essenceAfterClick(const QString& caption) {
    // Any other caption, even an empty one, turns the mark off.
    return caption == kEssenceButton;
}

QString MarkDisplay::plainText(bool marked) {
    return plain(marked).stateText;
}

}  // namespace zr
