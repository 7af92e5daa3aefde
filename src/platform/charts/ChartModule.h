#pragma once

#include <QColor>
#include <QList>
#include <QPointF>
#include <QString>

class QChart;
class QLineSeries;
class QPixmap;
class QWidget;

namespace zr {

/// The colours a chart draws with, taken from the theme by the program: the module knows no
/// theme of its own.
struct ChartColours {
    QColor ink;
    QColor inkSoft;
    QColor line;
    QColor lineStrong;
    QColor accent;
    QColor danger;
    bool dark = false;
};

/// The learning curve as the chart module draws it: a red line of the share of right answers
/// per attempt, with a depth view that draws the line as a lit ribbon standing out of the
/// plot. Made by the module; its widget is a child of the parent given and owns it.
class CurveChart {
public:
    virtual ~CurveChart() = default;
    virtual QWidget* widget() = 0;
    /// Replaces the points (x ascending).
    virtual void setPoints(const QList<QPointF>& points) = 0;
    virtual void setDepth(bool on) = 0;
    /// The tiled picture behind the chart.
    virtual void setBackground(const QPixmap& tile) = 0;
    virtual void setColours(const ChartColours& colours) = 0;
    virtual QChart* chart() const = 0;
    /// The curve itself.
    virtual QLineSeries* series() const = 0;
};

/// One horizontal bar: a name with its rate beside it, 0 to 100, in the colour the program
/// chose for it (the warning colour for the weakest).
struct ChartBar {
    QString name;
    double percent = 0;
    QColor colour;

    bool operator==(const ChartBar&) const = default;
};

/// Horizontal bars, the first at the top, each on a faint track to 100 % so that a bar of
/// 0 % still shows where it stands. Made by the module; its widget is a child of the parent
/// given and owns it.
class BarChart {
public:
    virtual ~BarChart() = default;
    virtual QWidget* widget() = 0;
    virtual void setBars(const QList<ChartBar>& bars, const ChartColours& colours) = 0;
};

/// What the module exports, found by the name below. The module links the chart library, which
/// with its graphics libraries a start need not load: the program opens it at its first chart.
struct ChartFactories {
    CurveChart* (*curve)(QWidget* parent);
    BarChart* (*bars)(QWidget* parent);
};
using ChartFactoriesFunction = const ChartFactories* (*)();
inline constexpr char kChartFactoriesName[] = "zrChartFactories";

}  // namespace zr
