/*
 * Wraps the chart module's curve in a widget, passes points, depth and background on to it, and
 * recolours it when the theme changes.
 */
#include "records/ui/LearningCurve.h"

#include <QVBoxLayout>

#include "platform/ui/Charts.h"
#include "platform/ui/Pictures.h"

using namespace Qt::StringLiterals;

namespace zr {

LearningCurve::LearningCurve(QWidget* parent)
    : QWidget(parent), m_curve(chartFactories().curve(this)) {
    setObjectName(u"Chart1"_s);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_curve->widget());
    m_curve->setColours(themeChartColours());
    reloadOnThemeChange(this, [this] { m_curve->setColours(themeChartColours()); });
}

void LearningCurve::setBackground(const QPixmap& tile) {
    m_curve->setBackground(tile);
}

void LearningCurve::setPoints(const QList<QPointF>& points) {
    // Points and depth are also kept here, so the getters answer without asking the chart.
    m_points = points;
    m_curve->setPoints(points);
}

void LearningCurve::setDepth(bool on) {
    m_depth = on;
    m_curve->setDepth(on);
}

}  // namespace zr
