#pragma once

#include <QList>
#include <QPointF>
#include <QWidget>

#include "platform/charts/ChartModule.h"

namespace zr {

/// The learning curve (Chart1): the share of right answers per attempt as a red line, with a
/// depth view that draws the line as a lit ribbon standing out of the plot. Drawn by the
/// chart module, in the theme's colours.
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

    QChart* chart() const { return m_curve->chart(); }
    /// Series1, the curve itself.
    QLineSeries* series() const { return m_curve->series(); }

private:
    QList<QPointF> m_points;
    bool m_depth = true;
    CurveChart* m_curve;
};

}  // namespace zr
