#pragma once

#include <QList>
#include <QString>
#include <utility>

#include "platform/ui/ThemeSwitch.h"

class QObject;

namespace zr {

/// The user's choice of colours as kept in the [zarudava] section of main.ini ("system",
/// "light" or "dark"); a missing or unknown value follows the desktop.
ThemeChoice readThemeChoice(const QString& iniPath);
void storeThemeChoice(const QString& iniPath, ThemeChoice choice);

/// Applies the choice kept in `iniPath` and follows the desktop's colour scheme from now on,
/// for as long as `owner` lives. Each program calls it once, before its first window.
void startTheme(const QString& iniPath, QObject* owner);

/// Every choice with the words the user sees for it (跟随系统, 浅色, 深色), in the list's order.
QList<std::pair<ThemeChoice, QString>> themeChoiceNames();

}  // namespace zr
