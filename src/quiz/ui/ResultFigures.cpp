/*
 * Creates the labels of a result box once from a table of grid positions, then fills in their
 * texts on request, with table entry, text field and value label tied together only by their
 * shared index.
 */
#include "quiz/ui/ResultFigures.h"

#include <QGridLayout>
#include <QLabel>

using namespace Qt::StringLiterals;

namespace zr {

namespace {

// The fields in the order of the figure tables.
constexpr QString ResultTexts::*kFields[] = {
    &ResultTexts::course,     &ResultTexts::section,   &ResultTexts::startTime,
    &ResultTexts::elapsed,    &ResultTexts::questions, &ResultTexts::answered,
    &ResultTexts::unanswered, &ResultTexts::right,     &ResultTexts::wrong,
    &ResultTexts::fullScore,  &ResultTexts::score,     &ResultTexts::rate,
};
// A field added on one side only stops the build here. Two entries swapped still compile, and
// would put texts beside the wrong captions.
static_assert(std::size(kFields) == std::tuple_size_v<ResultFigureTable>);

}  // namespace

ResultFigures::ResultFigures(const ResultFigureTable& table, const QString& valueRole,
                             QGridLayout* grid, QWidget* owner) {
    for (std::size_t i = 0; i < table.size(); ++i) {
        const ResultFigure& figure = table[i];
        auto* caption = new QLabel(figure.caption, owner);
        caption->setProperty("role", u"caption"_s);
        grid->addWidget(caption, figure.row, figure.column, Qt::AlignRight | Qt::AlignVCenter);
        auto* value = new QLabel(owner);
        value->setObjectName(figure.name);
        value->setProperty("role", valueRole);
        // The value starts one column right of its caption: a figure at column 2 with span 3 fills
        // columns 3 to 5.
        grid->addWidget(value, figure.row, figure.column + 1, 1, figure.span);
        m_values[i] = value;
    }
}

void ResultFigures::show(const ResultTexts& texts) const {
    for (std::size_t i = 0; i < m_values.size(); ++i) {
        m_values[i]->setText(texts.*kFields[i]);
    }
}

}  // namespace zr
