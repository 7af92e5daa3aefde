/*
 * Maps the answered and selected flags of a row to a theme colour and has a list delegate paint
 * the row's text in it.
 */
#include "quiz/ui/RowColours.h"

#include "platform/ui/Theme.h"

namespace zr {

QColor colourOf(TextColour colour) {
    switch (colour) {
        case TextColour::Red:
            return themeColour(ColourRole::Danger);
        case TextColour::White:
            return themeColour(ColourRole::OnAccent);
        case TextColour::Black:
            break;
    }
    // Black leaves the switch to arrive here, so Ink is also the fallback for a value without a
    // case.
    return themeColour(ColourRole::Ink);
}

QColor rowColour(bool answered, bool selected) {
    if (answered && selected) {
        return themeColour(ColourRole::DangerLight);
    }
    return colourOf(gridColour(answered, selected));
}

AnsweredRowDelegate::AnsweredRowDelegate(int answeredRole, QObject* parent)
    : QStyledItemDelegate(parent), m_answeredRole(answeredRole) {}

void AnsweredRowDelegate::initStyleOption(QStyleOptionViewItem* option,
                                          const QModelIndex& index) const {
    // The base call can put the model's own foreground colour into the palette, so the row colour
    // must be set after it.
    QStyledItemDelegate::initStyleOption(option, index);
    const QColor colour = rowColour(index.data(m_answeredRole).toBool(),
                                    option->state.testFlag(QStyle::State_Selected));
    option->palette.setColor(QPalette::Text, colour);
    option->palette.setColor(QPalette::HighlightedText, colour);
}

}  // namespace zr
