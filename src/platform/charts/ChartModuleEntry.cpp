// The chart module's entry point, opened at the program's first chart.
#include "platform/charts/ChartParts.h"

extern "C" Q_DECL_EXPORT const zr::ChartFactories* zrChartFactories() {
    static const zr::ChartFactories factories{&zr::makeCurveChart, &zr::makeBarChart};
    return &factories;
}
