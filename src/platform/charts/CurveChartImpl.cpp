#include <QAreaSeries>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QLineSeries>
#include <QVBoxLayout>
#include <QValueAxis>

#include "platform/charts/ChartParts.h"

using namespace Qt::StringLiterals;

namespace zr {

namespace {

// How far the ribbon reaches back, as a share of the plot's width, and up in percentage
// points. A share of the width keeps the ribbon equally deep for 2 attempts and for 200.
constexpr double kDepthShare = 0.012;
constexpr double kDepthRise = 3.0;
// Half an attempt of room left of the first and right of the last, so their points and the
// marker of a lone attempt are not drawn on the frame.
constexpr double kEndRoom = 0.5;
constexpr int kMostAttemptLabels = 11;

// The whole number of attempts between two labels: 1, 2, 5, 10, 20, 50, ... with at most
// kMostAttemptLabels labels: attempt 1 and the multiples of the step.
int attemptStep(int attempts) {
    for (int decade = 1;; decade *= 10) {
        for (int factor : {1, 2, 5}) {
            const int step = factor * decade;
            if (attempts / step + (step > 1 ? 1 : 0) <= kMostAttemptLabels) {
                return step;
            }
        }
    }
}

// The ribbon's x offset for an axis spanning `span` attempts without the depth's own room:
// the room is a share of the whole axis, the room included.
double depthFor(double span) {
    return span * kDepthShare / (1.0 - kDepthShare);
}

class CurveChartImpl : public QWidget, public CurveChart {
public:
    explicit CurveChartImpl(QWidget* parent) : QWidget(parent) {
        m_chart = new QChart;
        m_chart->legend()->hide();
        m_chart->setBackgroundRoundness(0);

        m_series = new QLineSeries(m_chart);
        m_series->setObjectName(u"Series1"_s);
        m_series->setName(u"正确率"_s);
        m_series->setPointsVisible(false);
        m_series->setMarkerSize(9);

        m_ridge = new QLineSeries(m_chart);
        m_base = new QLineSeries(m_chart);
        m_ribbon = new QAreaSeries(m_ridge, m_base);

        // Labels only at whole attempts, written by us: a value axis spreads its ticks evenly
        // and labels one between two attempts with the attempt before it.
        m_x = new QCategoryAxis(m_chart);
        m_x->setTitleText(u"次数"_s);
        m_x->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
        m_y = new QValueAxis(m_chart);
        m_y->setTitleText(u"正确率%"_s);
        // Room above 100 for the ribbon of a curve at full marks; the labels stop at 100.
        m_y->setRange(0, 100 + kDepthRise);
        m_y->setTickType(QValueAxis::TicksDynamic);
        m_y->setTickAnchor(0);
        m_y->setTickInterval(10);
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

        auto* view = new QChartView(m_chart, this);
        view->setRenderHint(QPainter::Antialiasing);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(view);
        updateDepth();
    }

    QWidget* widget() override { return this; }
    QChart* chart() const override { return m_chart; }
    QLineSeries* series() const override { return m_series; }

    void setColours(const ChartColours& colours) override {
        const QColor red = colours.danger;
        QPen line(red);
        line.setWidthF(2.0);
        m_series->setPen(line);
        QColor face = red;
        face.setAlpha(70);
        m_ribbon->setBrush(face);
        // The ribbon's edge sets it off from the plot: darker than the line on light, lighter
        // on dark.
        QColor edge = colours.dark ? red.lighter(130) : red.darker(140);
        edge.setAlpha(140);
        m_ribbon->setPen(QPen(edge, 1.0));
        for (QAbstractAxis* axis :
             {static_cast<QAbstractAxis*>(m_x), static_cast<QAbstractAxis*>(m_y)}) {
            axis->setLabelsBrush(colours.ink);
            axis->setTitleBrush(colours.ink);
            axis->setLinePenColor(colours.lineStrong);
            axis->setGridLineColor(colours.line);
        }
    }

    void setBackground(const QPixmap& tile) override { m_chart->setBackgroundBrush(QBrush(tile)); }

    void setPoints(const QList<QPointF>& points) override {
        m_points = points;
        m_series->replace(points);
        // A line through one point draws nothing, so a lone attempt shows as a dot.
        m_series->setPointsVisible(points.size() == 1);
        const int attempts = points.isEmpty() ? 1 : std::max(1, int(points.last().x()));
        const double span = attempts - 1 + 2 * kEndRoom;
        m_depthOffset = depthFor(span);
        m_x->setRange(1 - kEndRoom, attempts + kEndRoom + m_depthOffset);
        m_x->setStartValue(1 - kEndRoom);
        labelAttempts(attempts);
        updateDepth();
    }

    void setDepth(bool on) override {
        m_depth = on;
        updateDepth();
    }

private:
    void labelAttempts(int attempts) {
        for (const QString& label : m_x->categoriesLabels()) {
            m_x->remove(label);
        }
        const int step = attemptStep(attempts);
        m_x->append(u"1"_s, 1);
        for (int attempt = step; attempt <= attempts; attempt += step) {
            if (attempt > 1) {
                m_x->append(QString::number(attempt), attempt);
            }
        }
    }

    void updateDepth() {
        if (!m_depth || m_points.size() < 2) {
            m_ribbon->setVisible(false);
            m_ridge->clear();
            m_base->clear();
            return;
        }
        QList<QPointF> ridge;
        ridge.reserve(m_points.size());
        for (const QPointF& p : m_points) {
            ridge.append(QPointF(p.x() + m_depthOffset, p.y() + kDepthRise));
        }
        m_ridge->replace(ridge);
        m_base->replace(m_points);
        m_ribbon->setVisible(true);
    }

    QList<QPointF> m_points;
    bool m_depth = true;
    double m_depthOffset = 0;  ///< how far back the ribbon reaches, in attempts
    QChart* m_chart;
    QLineSeries* m_series;
    QLineSeries* m_ridge;   ///< the curve moved back and up: the far edge of the ribbon
    QLineSeries* m_base;    ///< the curve again, the near edge of the ribbon
    QAreaSeries* m_ribbon;  ///< the face between the two edges
    QCategoryAxis* m_x;
    QValueAxis* m_y;
};

}  // namespace

CurveChart* makeCurveChart(QWidget* parent) {
    return new CurveChartImpl(parent);
}

}  // namespace zr
