/*
 * Keeps the user's colour choice in the settings file and puts it into force at start-up. One
 * table ties each choice to its stored word and its shown words, so reading, storing and listing
 * all walk the same rows. At the start the stored choice is applied first; after that, changes of
 * scheme reported by the desktop are passed on to the shared switch.
 */
#include "platform/ui/ThemeStart.h"

#include <QDBusConnection>

#include "platform/ui/DesktopColourScheme.h"
#include "storage/IniFile.h"

using namespace Qt::StringLiterals;

namespace zr {

namespace {

const QString kSection = u"zarudava"_s;
const QString kKey = u"theme"_s;

struct ChoiceName {
    ThemeChoice choice;
    const char16_t* stored;
    const char16_t* shown;
};
constexpr ChoiceName kChoices[] = {
    {ThemeChoice::FollowDesktop, u"system", u"跟随系统"},
    {ThemeChoice::Light, u"light", u"浅色"},
    {ThemeChoice::Dark, u"dark", u"深色"},
};

}  // namespace

ThemeChoice readThemeChoice(const QString& iniPath) {
    // The stored words are in lower case, so "Dark" in the file still matches "dark".
    const QString stored = IniFile(iniPath).value(kSection, kKey).toLower();
    for (const ChoiceName& name : kChoices) {
        if (stored == QStringView(name.stored)) {
            return name.choice;
        }
    }
    return ThemeChoice::FollowDesktop;
}

void storeThemeChoice(const QString& iniPath, ThemeChoice choice) {
    for (const ChoiceName& name : kChoices) {
        if (name.choice == choice) {
            writeSetting(iniPath, kSection, kKey, QString::fromUtf16(name.stored));
        }
    }
}

void startTheme(const QString& iniPath, QObject* owner) {
    ThemeSwitch& theSwitch = ThemeSwitch::instance();
    theSwitch.setChoice(readThemeChoice(iniPath));
    // setChoice() does nothing when the wanted set is already current; apply() installs style and
    // palette even then.
    theSwitch.apply();
    auto* desktop = new DesktopColourScheme(QDBusConnection::sessionBus(), owner);
    QObject::connect(desktop, &DesktopColourScheme::changed, owner,
                     [](bool dark) { ThemeSwitch::instance().setDesktopPrefersDark(dark); });
    // Started after the connection, so a scheme reported while starting is not lost.
    desktop->start();
}

QList<std::pair<ThemeChoice, QString>> themeChoiceNames() {
    QList<std::pair<ThemeChoice, QString>> names;
    for (const ChoiceName& name : kChoices) {
        names.append({name.choice, QString::fromUtf16(name.shown)});
    }
    return names;
}

}  // namespace zr
