#include "Panels.h"

#include <QToolButton>

#include "ChapterPracticePanel.h"
#include "NavigationBar.h"
#include "Rara_vore.h"

using namespace Qt::StringLiterals;

namespace zr {

namespace {

// The panel is built on its first opening: dozens of styled controls built with the window
// would hold back the window's first paint for a panel the user may not open.
ChapterPracticePanel* practicePanel(Rara_vore& window) {
    if (auto* existing = window.findChild<ChapterPracticePanel*>()) {
        return existing;
    }
    auto* practice = new ChapterPracticePanel(window);
    window.addPanel(practice);
    // The panel is rebuilt for the new size, which also resets its settings.
    QObject::connect(&window, &Rara_vore::maximiseToggled, practice, [&window, practice] {
        if (window.currentPanel() == practice) {
            practice->SpeedButton3Click();
        }
    });
    return practice;
}

}  // namespace

void installPanels(Rara_vore& window) {
    QToolButton* practiceButton = window.navigation()->button(u"SpeedButton3"_s);
    practiceButton->setEnabled(true);
    QObject::connect(practiceButton, &QToolButton::clicked, &window,
                     [&window] { practicePanel(window)->SpeedButton3Click(); });
}

}  // namespace zr
