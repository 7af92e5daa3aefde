#include "practice/ui/PracticeRoom.h"

#include <QAbstractButton>

#include "practice/ui/ChapterPracticePanel.h"
#include "practice/ui/DailyReviewButton.h"
#include "practice/ui/PracticeRoomState.h"
#include "shell/host/MainWindowHost.h"

namespace zr {

namespace {

// The panel is built on its first opening: dozens of styled controls built with the window
// would hold back the window's first paint for a panel the user may not open.
ChapterPracticePanel* practicePanel(MainWindowHost& host, PracticeRoomState& room) {
    if (auto* existing = host.panelHost()->findChild<ChapterPracticePanel*>()) {
        return existing;
    }
    auto* practice = new ChapterPracticePanel(host, room);
    host.addPanel(practice);
    // The panel is rebuilt for the new size, which also resets its settings.
    host.onMaximiseToggled(practice, [&host, practice] {
        if (host.currentPanel() == practice) {
            practice->SpeedButton3Click();
        }
    });
    return practice;
}

}  // namespace

PracticeRoomState& installPracticePanels(MainWindowHost& host) {
    auto* room = new PracticeRoomState(host.window());
    QAbstractButton* button = host.navigationButton(NavButton::Practice);
    button->setEnabled(true);
    QObject::connect(button, &QAbstractButton::clicked, host.window(),
                     [&host, room] { practicePanel(host, *room)->SpeedButton3Click(); });
    installDailyReview(host, *room, [&host, room] { return practicePanel(host, *room); });
    return *room;
}

}  // namespace zr
