/*
 * Declares the chart makers that the module's entry point hands out.
 */
#pragma once

#include "platform/charts/ChartModule.h"

namespace zr {

CurveChart* makeCurveChart(QWidget* parent);
BarChart* makeBarChart(QWidget* parent);

}  // namespace zr
