#pragma once

#include <QWidget>

#include "platform/charts/ChartModule.h"
#include "quiz/AttemptBreakdown.h"

class QLabel;

namespace zr {

/// The small bar charts of a result box: the attempt's accuracy by question type and, when it
/// spans several, by chapter, each under a heading that says how it counts, the weakest bars
/// in the warning colour. An attempt without records to count shows a sentence instead of
/// empty charts. Drawn by the chart module.
class BreakdownChart : public QWidget {
    Q_OBJECT
public:
    explicit BreakdownChart(QWidget* parent = nullptr);

    void showBreakdown(const AttemptBreakdown& breakdown);

    /// The bars as shown, type bars first; for tests and screen readers.
    const QList<BreakdownBar>& bars() const { return m_bars; }
    /// The bars handed to the charts, with the colour each is drawn in.
    const QList<ChartBar>& typeBars() const { return m_typeBars; }
    const QList<ChartBar>& chapterBars() const { return m_chapterBars; }

private:
    QList<BreakdownBar> m_bars;
    QList<ChartBar> m_typeBars;
    QList<ChartBar> m_chapterBars;
    BarChart* m_types;
    BarChart* m_chapters;
    QLabel* m_typeHeading = nullptr;     ///< breakdownTypes
    QLabel* m_chapterHeading = nullptr;  ///< breakdownChapters
    QLabel* m_empty = nullptr;           ///< breakdownEmpty
};

}  // namespace zr
