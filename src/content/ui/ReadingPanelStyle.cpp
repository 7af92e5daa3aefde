/*
 * Fills the panel's name into a shared style sheet and passes the result to themed() for its @
 * colours.
 */
#include "content/ui/ReadingPanelStyle.h"

#include "platform/ui/Theme.h"

using namespace Qt::StringLiterals;

namespace zr {

QString readingPanelStyle(const QString& panelName) {
    // The name selector, such as QWidget#Panel14, keeps the background off the panel's child
    // widgets. SpeedButton45 is matched by name because it has a border and a disabled look that
    // the flat entry buttons lack.
    return themed(
        u"QWidget#%1 { background: @panel; }"
        u"QGroupBox { color: @ink; font-weight: bold; border: 1px solid @lineStrong;"
        u" border-radius: 5px; margin-top: 10px; }"
        u"QGroupBox::title { subcontrol-origin: margin; left: 12px; padding: 0 4px; }"
        u"QScrollArea { background: transparent; }"
        u"QPushButton[entry=\"true\"] { text-align: left; padding-left: 4px; border: none;"
        u" border-radius: 3px; color: @inkStrong; background: transparent; }"
        u"QPushButton[entry=\"true\"]:hover { background: @tintHover; }"
        u"QPushButton[entry=\"true\"]:pressed { background: @tintPressed; }"
        u"QPushButton#SpeedButton45 { color: @inkStrong; border: 1px solid @lineStrong;"
        u" border-radius: 4px; background: @surfaceTint; }"
        u"QPushButton#SpeedButton45:disabled { color: @inkDisabled; border-color: @disabledLine;"
        u" background: @disabledFill; }"_s.arg(panelName));
}

}  // namespace zr
