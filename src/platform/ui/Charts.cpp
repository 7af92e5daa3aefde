/*
 * Connects the program to the separately loaded chart module: one function fetches its factories,
 * the other gathers the theme's colours in the form the charts take.
 */
#include "platform/ui/Charts.h"

#include "platform/ui/ProgramModule.h"
#include "platform/ui/Theme.h"
#include "platform/ui/ThemeSwitch.h"

using namespace Qt::StringLiterals;

namespace zr {

const ChartFactories& chartFactories() {
    static const ChartFactories* factories = nullptr;
    // The pointer is set only after a successful load, so a call that threw leaves it null and the
    // next call tries again.
    if (factories == nullptr) {
        factories = reinterpret_cast<ChartFactoriesFunction>(
            programModuleFunction(u"zr_charts"_s, kChartFactoriesName, u"无法加载图表模块:"_s))();
    }
    return *factories;
}

ChartColours themeChartColours() {
    ChartColours colours;
    colours.ink = themeColour(ColourRole::Ink);
    colours.inkSoft = themeColour(ColourRole::InkSoft);
    colours.line = themeColour(ColourRole::Line);
    colours.lineStrong = themeColour(ColourRole::LineStrong);
    colours.accent = themeColour(ColourRole::Accent);
    colours.danger = themeColour(ColourRole::Danger);
    colours.dark = currentThemeSet() == ThemeSet::Dark;
    return colours;
}

}  // namespace zr
