#include "PracticeRoom.h"

#include <QAbstractButton>

#include "ChapterPracticePanel.h"
#include "MainWindowHost.h"

namespace zr {

void installPracticePanels(MainWindowHost& host) {
    auto* practice = new ChapterPracticePanel(host);
    host.addPanel(practice);
    QAbstractButton* button = host.navigationButton(NavButton::Practice);
    button->setEnabled(true);
    QObject::connect(button, &QAbstractButton::clicked, practice,
                     &ChapterPracticePanel::SpeedButton3Click);
    // The panel is rebuilt for the new size, which also resets its settings.
    host.onMaximiseToggled(practice, [&host, practice] {
        if (host.currentPanel() == practice) {
            practice->SpeedButton3Click();
        }
    });
}

}  // namespace zr
