#pragma once

#include <QString>
#include <array>

#include "quiz/ResultTexts.h"

class QGridLayout;
class QLabel;
class QWidget;

namespace zr {

/// Where one figure of a result box stands: its caption at `column` of `row` of the box's
/// grid, its value (the label named `name`) beside it over `span` columns.
struct ResultFigure {
    QString name;
    QString caption;
    int row = 0;
    int column = 0;
    int span = 1;
};

/// The twelve figures of a finished attempt, in the order of ResultTexts' fields from course
/// to rate, as the practice's and the exam's result boxes both show them.
using ResultFigureTable = std::array<ResultFigure, 12>;

/// The caption and value labels of a result box's figures, laid into the box's grid; the
/// values carry the property role `valueRole` for the box's style sheet.
class ResultFigures {
public:
    ResultFigures(const ResultFigureTable& table, const QString& valueRole, QGridLayout* grid,
                  QWidget* owner);

    /// Shows the texts of a finished attempt.
    void show(const ResultTexts& texts) const;
    /// The value label of figure `index` (0 for the course).
    QLabel* value(int index) const { return m_values[std::size_t(index)]; }

private:
    std::array<QLabel*, 12> m_values{};
};

}  // namespace zr
