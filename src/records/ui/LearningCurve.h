#pragma once

#include <QList>
#include <QPointF>
#include <QWidget>

class QAreaSeries;
class QCategoryAxis;
class QChart;
class QChartView;
class QLineSeries;
class QValueAxis;

namespace zr {

/// The learning curve (Chart1): the share of right answers per attempt as a red line, with a
/// depth view that draws the line as a lit ribbon standing out of the plot.
class LearningCurve : public QWidget {
    Q_OBJECT
public:
    explicit LearningCurve(QWidget* parent);

    /// Replaces the points (x ascending).
    void setPoints(const QList<QPointF>& points);
    void clear() { setPoints({}); }
    const QList<QPointF>& points() const { return m_points; }

    void setDepth(bool on);
    bool hasDepth() const { return m_depth; }
    /// The tiled picture behind the chart.
    void setBackground(const QPixmap& tile);

    QChart* chart() const { return m_chart; }
    /// Series1, the curve itself.
    QLineSeries* series() const { return m_series; }

private:
    /// Takes the line, ribbon, labels and grid from the roles of the current set.
    void applyColours();
    void updateDepth();
    void labelAttempts(int attempts);

    QList<QPointF> m_points;
    bool m_depth = true;
    double m_depthOffset = 0;  ///< how far back the ribbon reaches, in attempts
    QChartView* m_view;
    QChart* m_chart;
    QLineSeries* m_series;
    QLineSeries* m_ridge;   ///< the curve moved back and up: the far edge of the ribbon
    QLineSeries* m_base;    ///< the curve again, the near edge of the ribbon
    QAreaSeries* m_ribbon;  ///< the face between the two edges
    QCategoryAxis* m_x;
    QValueAxis* m_y;
};

}  // namespace zr
