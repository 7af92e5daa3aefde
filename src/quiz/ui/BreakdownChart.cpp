#include "quiz/ui/BreakdownChart.h"

#include <QLabel>
#include <QVBoxLayout>

#include "platform/ui/Charts.h"

using namespace Qt::StringLiterals;

namespace zr {

BreakdownChart::BreakdownChart(QWidget* parent)
    : QWidget(parent), m_chart(chartFactories().bars(this)) {
    setObjectName(u"breakdownChart"_s);
    m_empty = new QLabel(u"本次没有可以统计的答题记录,无法按题型和章节分析...."_s, this);
    m_empty->setObjectName(u"breakdownEmpty"_s);
    m_empty->setWordWrap(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_chart->widget());
    layout->addWidget(m_empty);
    m_empty->hide();
}

void BreakdownChart::showBreakdown(const AttemptBreakdown& breakdown) {
    m_bars = breakdown.byType + breakdown.byChapter;
    QList<ChartBar> bars;
    for (const BreakdownBar& bar : std::as_const(m_bars)) {
        bars.append({bar.name, bar.percent(), bar.weakest});
    }
    m_chart->setBars(bars, themeChartColours());
    m_empty->setVisible(m_bars.isEmpty());
    m_chart->widget()->setVisible(!m_bars.isEmpty());
}

}  // namespace zr
