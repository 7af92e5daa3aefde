#include "shell/ui/ThemeSetting.h"

#include <QComboBox>
#include <QDBusConnection>
#include <QHBoxLayout>
#include <QLabel>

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
    theSwitch.apply();
    auto* desktop = new DesktopColourScheme(QDBusConnection::sessionBus(), owner);
    QObject::connect(desktop, &DesktopColourScheme::changed, owner,
                     [](bool dark) { ThemeSwitch::instance().setDesktopPrefersDark(dark); });
    desktop->start();
}

QHBoxLayout* themeChoiceRow(const QString& iniPath, QWidget* parent) {
    auto* box = new QComboBox(parent);
    box->setObjectName(u"ThemeChoice"_s);
    for (const ChoiceName& name : kChoices) {
        box->addItem(QString::fromUtf16(name.shown), int(name.choice));
        if (name.choice == ThemeSwitch::instance().choice()) {
            box->setCurrentIndex(box->count() - 1);
        }
    }
    QObject::connect(box, &QComboBox::activated, box, [box, iniPath](int index) {
        const auto choice = ThemeChoice(box->itemData(index).toInt());
        storeThemeChoice(iniPath, choice);
        ThemeSwitch::instance().setChoice(choice);
    });
    auto* caption = new QLabel(u"界面颜色"_s, parent);
    caption->setBuddy(box);
    auto* row = new QHBoxLayout;
    row->addWidget(caption);
    row->addWidget(box);
    row->addStretch(1);
    return row;
}

}  // namespace zr
