#include "records/ui/LearningCurve.h"

#include <QAreaSeries>
#include <QChart>
#include <QChartView>
#include <QLineSeries>
#include <QVBoxLayout>
#include <QValueAxis>

#include "platform/ui/Theme.h"

using namespace Qt::StringLiterals;

namespace zr {

namespace {

// How far the ribbon reaches back: a share of the x range, and percentage points up.
constexpr double kDepthShare = 0.012;
constexpr double kDepthRise = 3.0;

}  // namespace

LearningCurve::LearningCurve(QWidget* parent) : QWidget(parent) {
    setObjectName(u"Chart1"_s);
    m_chart = new QChart;
    m_chart->legend()->hide();
    m_chart->setBackgroundRoundness(0);

    m_series = new QLineSeries(m_chart);
    m_series->setObjectName(u"Series1"_s);
    m_series->setName(u"正确率"_s);
    QPen line(themeColour(ColourRole::Danger));
    line.setWidthF(2.0);
    m_series->setPen(line);
    m_series->setPointsVisible(false);

    m_ridge = new QLineSeries(m_chart);
    m_base = new QLineSeries(m_chart);
    m_ribbon = new QAreaSeries(m_ridge, m_base);
    QColor face = themeColour(ColourRole::Danger);
    face.setAlpha(70);
    m_ribbon->setBrush(face);
    QColor edge = themeColour(ColourRole::Danger).darker(140);
    edge.setAlpha(140);
    m_ribbon->setPen(QPen(edge, 1.0));

    m_x = new QValueAxis(m_chart);
    m_x->setTitleText(u"次数"_s);
    m_x->setLabelFormat(u"%d"_s);
    m_y = new QValueAxis(m_chart);
    m_y->setTitleText(u"正确率%"_s);
    // The ribbon of a curve at 100 reaches past the top; it is cut there rather than the axis
    // showing shares above 100.
    m_y->setRange(0, 100);
    m_y->setTickCount(11);
    m_y->setLabelFormat(u"%d"_s);
    m_chart->addAxis(m_x, Qt::AlignBottom);
    m_chart->addAxis(m_y, Qt::AlignLeft);
    // The ribbon first, so the red line is drawn over its near edge.
    m_chart->addSeries(m_ribbon);
    m_chart->addSeries(m_series);
    for (QAbstractSeries* series :
         {static_cast<QAbstractSeries*>(m_ribbon), static_cast<QAbstractSeries*>(m_series)}) {
        series->attachAxis(m_x);
        series->attachAxis(m_y);
    }

    m_view = new QChartView(m_chart, this);
    m_view->setRenderHint(QPainter::Antialiasing);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    updateDepth();
}

void LearningCurve::setBackground(const QPixmap& tile) {
    m_chart->setBackgroundBrush(QBrush(tile));
}

void LearningCurve::setPoints(const QList<QPointF>& points) {
    m_points = points;
    m_series->replace(points);
    const double last = points.isEmpty() ? 1.0 : points.last().x();
    m_x->setRange(points.isEmpty() ? 0.0 : 1.0, std::max(last, 2.0));
    m_x->setTickCount(std::min(11, std::max(2, int(last))));
    updateDepth();
}

void LearningCurve::setDepth(bool on) {
    m_depth = on;
    updateDepth();
}

void LearningCurve::updateDepth() {
    if (!m_depth || m_points.isEmpty()) {
        m_ribbon->setVisible(false);
        m_ridge->clear();
        m_base->clear();
        return;
    }
    const double dx = std::max(0.15, (m_points.last().x() - m_points.first().x()) * kDepthShare);
    QList<QPointF> ridge;
    ridge.reserve(m_points.size());
    for (const QPointF& p : m_points) {
        ridge.append(QPointF(p.x() + dx, p.y() + kDepthRise));
    }
    m_ridge->replace(ridge);
    m_base->replace(m_points);
    m_ribbon->setVisible(true);
}

}  // namespace zr
