#include "platform/ui/ChosenButton.h"

#include <QPushButton>
#include <QStyle>

namespace zr {

void showChosen(const QList<QPushButton*>& buttons, const QObject* chosen) {
    for (QPushButton* button : buttons) {
        const bool isChosen = button == chosen;
        if (button->property("chosen").toBool() == isChosen) {
            continue;
        }
        button->setProperty("chosen", isChosen);
        // A style sheet reads dynamic properties only when the widget is polished again.
        button->style()->unpolish(button);
        button->style()->polish(button);
    }
}

}  // namespace zr
