/*
 * Works out the wanted colour set from the user's choice and the desktop's preference, and carries
 * a change through the whole program. Both setters store their value first and switch only if the
 * result differs from the current set, while apply() switches regardless.
 */
#include "platform/ui/ThemeSwitch.h"

#include <QApplication>
#include <QWidget>

#include "platform/ui/ThemeStyle.h"
#include "platform/ui/WebEngineSetup.h"

namespace zr {

ThemeSwitch& ThemeSwitch::instance() {
    // Created on first use and never deleted, so its destructor does not run at exit.
    static ThemeSwitch* theSwitch = new ThemeSwitch;
    return *theSwitch;
}

void ThemeSwitch::setChoice(ThemeChoice choice) {
    m_choice = choice;
    if (wantedSet() != currentThemeSet()) {
        switchTo(wantedSet());
    }
}

void ThemeSwitch::setDesktopPrefersDark(bool dark) {
    m_desktopPrefersDark = dark;
    if (wantedSet() != currentThemeSet()) {
        switchTo(wantedSet());
    }
}

void ThemeSwitch::apply() {
    switchTo(wantedSet());
}

ThemeSet ThemeSwitch::wantedSet() const {
    switch (m_choice) {
        case ThemeChoice::Light:
            return ThemeSet::Light;
        case ThemeChoice::Dark:
            return ThemeSet::Dark;
        case ThemeChoice::FollowDesktop:
            break;
    }
    return m_desktopPrefersDark ? ThemeSet::Dark : ThemeSet::Light;
}

void ThemeSwitch::switchTo(ThemeSet set) {
    // Comes first, because rethemed() below looks colours up in the current set.
    setCurrentThemeSet(set);
    tellWebEngineColourScheme(set == ThemeSet::Dark);
    useThemeStyle();
    QApplication::setPalette(themePalette(set));
    for (QWidget* widget : QApplication::allWidgets()) {
        const QString sheet = widget->styleSheet();
        if (sheet.isEmpty()) {
            continue;
        }
        const QString redone = rethemed(sheet);
        // Setting a sheet makes the toolkit style the widget again, so unchanged sheets are left
        // alone.
        if (redone != sheet) {
            widget->setStyleSheet(redone);
        }
    }
    Q_EMIT changed(set);
}

}  // namespace zr
