#pragma once

#include <QString>

#include "platform/ui/ThemeStart.h"

class QHBoxLayout;
class QWidget;

namespace zr {

/// The row of the login settings with the drop-down list "ThemeChoice" (跟随系统, 浅色, 深色)
/// and its caption. Choosing applies the choice at once and keeps it in `iniPath`.
QHBoxLayout* themeChoiceRow(const QString& iniPath, QWidget* parent);

}  // namespace zr
