#include "Panels.h"

#include <QToolButton>

#include "ChapterPracticePanel.h"
#include "NavigationBar.h"
#include "Rara_vore.h"

using namespace Qt::StringLiterals;

namespace zr {

void installPanels(Rara_vore& window) {
    auto* practice = new ChapterPracticePanel(window);
    window.addPanel(practice);
    QToolButton* practiceButton = window.navigation()->button(u"SpeedButton3"_s);
    practiceButton->setEnabled(true);
    QObject::connect(practiceButton, &QToolButton::clicked, practice,
                     &ChapterPracticePanel::SpeedButton3Click);
    // The panel is rebuilt for the new size, which also resets its settings.
    QObject::connect(&window, &Rara_vore::maximiseToggled, practice, [&window, practice] {
        if (window.currentPanel() == practice) {
            practice->SpeedButton3Click();
        }
    });
}

}  // namespace zr
