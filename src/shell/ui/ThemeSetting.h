#pragma once

#include <QString>

#include "platform/ui/ThemeSwitch.h"

class QHBoxLayout;
class QWidget;

namespace zr {

/// The user's choice of colours as kept in the [zarudava] section of main.ini ("system",
/// "light" or "dark"); a missing or unknown value follows the desktop.
ThemeChoice readThemeChoice(const QString& iniPath);
void storeThemeChoice(const QString& iniPath, ThemeChoice choice);

/// Applies the choice kept in `iniPath` and follows the desktop's colour scheme from now on,
/// for as long as `owner` lives. The program calls it once, before its first window.
void startTheme(const QString& iniPath, QObject* owner);

/// The row of the login settings with the drop-down list "ThemeChoice" (跟随系统, 浅色, 深色)
/// and its caption. Choosing applies the choice at once and keeps it in `iniPath`.
QHBoxLayout* themeChoiceRow(const QString& iniPath, QWidget* parent);

}  // namespace zr
