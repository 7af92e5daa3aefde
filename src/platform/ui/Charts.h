#pragma once

#include "platform/charts/ChartModule.h"

namespace zr {

/// The chart module's factories; the module is opened at the first call and stays. Throws
/// FileError naming the module when it cannot be loaded.
const ChartFactories& chartFactories();

/// The current theme's colours for a chart.
ChartColours themeChartColours();

}  // namespace zr
