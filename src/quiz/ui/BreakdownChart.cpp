#include "quiz/ui/BreakdownChart.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QHorizontalStackedBarSeries>
#include <QLabel>
#include <QVBoxLayout>
#include <QValueAxis>

#include "platform/ui/Theme.h"

using namespace Qt::StringLiterals;

namespace zr {

namespace {

constexpr int kBarHeight = 22;

}  // namespace

BreakdownChart::BreakdownChart(QWidget* parent) : QWidget(parent) {
    setObjectName(u"breakdownChart"_s);
    m_chart = new QChart;
    m_chart->legend()->hide();
    m_chart->setBackgroundVisible(false);
    m_chart->setMargins(QMargins(0, 0, 0, 0));
    m_view = new QChartView(m_chart, this);
    m_view->setRenderHint(QPainter::Antialiasing);
    m_view->setStyleSheet(u"background: transparent"_s);
    m_empty = new QLabel(u"本次没有可以统计的答题记录,无法按题型和章节分析...."_s, this);
    m_empty->setObjectName(u"breakdownEmpty"_s);
    m_empty->setWordWrap(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    layout->addWidget(m_empty);
    m_empty->hide();
}

void BreakdownChart::showBreakdown(const AttemptBreakdown& breakdown) {
    m_bars = breakdown.byType + breakdown.byChapter;
    m_chart->removeAllSeries();
    for (QAbstractAxis* axis : m_chart->axes()) {
        m_chart->removeAxis(axis);
        delete axis;
    }
    m_empty->setVisible(m_bars.isEmpty());
    m_view->setVisible(!m_bars.isEmpty());
    if (m_bars.isEmpty()) {
        return;
    }
    // Two sets stacked: every category has its value in one of them, so the weakest bars
    // take the warning colour and the others the accent.
    auto* plain = new QBarSet(u"正确率"_s);
    auto* weak = new QBarSet(u"最弱"_s);
    plain->setColor(themeColour(ColourRole::Accent));
    weak->setColor(themeColour(ColourRole::Danger));
    QStringList names;
    // Listed bottom to top: the first bar comes last so it shows at the top.
    for (auto it = m_bars.crbegin(); it != m_bars.crend(); ++it) {
        names << u"%1 %2%"_s.arg(it->name).arg(qRound(it->percent()));
        *plain << (it->weakest ? 0 : it->percent());
        *weak << (it->weakest ? it->percent() : 0);
    }
    auto* series = new QHorizontalStackedBarSeries;
    series->append(plain);
    series->append(weak);
    series->setBarWidth(0.7);
    m_chart->addSeries(series);
    auto* categories = new QBarCategoryAxis;
    categories->append(names);
    categories->setLabelsColor(themeColour(ColourRole::Ink));
    // The names carry the rates; an elided one says nothing.
    categories->setTruncateLabels(false);
    auto* values = new QValueAxis;
    values->setRange(0, 100);
    values->setLabelFormat(u"%d%%"_s);
    values->setTickCount(6);
    values->setLabelsColor(themeColour(ColourRole::InkSoft));
    m_chart->addAxis(categories, Qt::AlignLeft);
    m_chart->addAxis(values, Qt::AlignBottom);
    series->attachAxis(categories);
    series->attachAxis(values);
    m_view->setMinimumHeight(int(m_bars.size()) * kBarHeight + 48);
}

}  // namespace zr
