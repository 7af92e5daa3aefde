#pragma once

#include <QWidget>

#include "quiz/AttemptBreakdown.h"

class QLabel;

namespace zr {

class BarChart;

/// The small bar chart of a result box: the attempt's accuracy by question type and, when it
/// spans several, by chapter, the weakest bars in the warning colour. An attempt without
/// records to count shows a sentence instead of an empty chart. Drawn by the chart module.
class BreakdownChart : public QWidget {
    Q_OBJECT
public:
    explicit BreakdownChart(QWidget* parent = nullptr);

    void showBreakdown(const AttemptBreakdown& breakdown);

    /// The bars as shown, type bars first; for tests and screen readers.
    const QList<BreakdownBar>& bars() const { return m_bars; }

private:
    QList<BreakdownBar> m_bars;
    BarChart* m_chart;
    QLabel* m_empty = nullptr;  ///< breakdownEmpty
};

}  // namespace zr
