/*
 * Builds a drop-down list for the colour theme, with the current choice preselected and each entry
 * carrying its choice as item data.
 */
#include "shell/ui/ThemeSetting.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>

using namespace Qt::StringLiterals;

namespace zr {

QHBoxLayout* themeChoiceRow(const QString& iniPath, QWidget* parent) {
    auto* box = new QComboBox(parent);
    box->setObjectName(u"ThemeChoice"_s);
    for (const auto& [choice, shown] : themeChoiceNames()) {
        box->addItem(shown, int(choice));
        if (choice == ThemeSwitch::instance().choice()) {
            box->setCurrentIndex(box->count() - 1);
        }
    }
    // This signal comes only from a pick by the user, so preselecting an entry above stores
    // nothing. The choice is read from the item's data, not its position, so the entries can be
    // reordered freely.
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
