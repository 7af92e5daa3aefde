#include "practice/ui/PracticeRoom.h"

#include <QAbstractButton>

#include "practice/ui/ChapterPracticePanel.h"
#include "practice/ui/DailyReviewButton.h"
#include "practice/ui/PracticeRoomState.h"
#include "practice/ui/Tch_page.h"
#include "shell/MainState.h"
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
    // The settings are opened afresh for the new size, as "章节练习" opens them. Any other box
    // in front (the mistake book, a special set, a result) keeps what the user was doing:
    // the layouts already fit it to the new size.
    host.onMaximiseToggled(practice, [&host, practice] {
        if (host.currentPanel() == practice && practice->showsSettings()) {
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
    // Attempts built by other rooms (the records panel's drill of weak spots) practise and
    // finish here, their result on the practice panel as every attempt's.
    host.requests().answer<PracticeOpening>(room, [&host, room](const PracticeOpening& opening) {
        host.state().attempt_kind = opening.attemptKind;
        Tch_page* page = Tch_page::open(host.state(), *room, opening, host.window());
        QObject::connect(page, &Tch_page::finished, room, [&host, room](const ResultTexts& texts) {
            ChapterPracticePanel* panel = practicePanel(host, *room);
            host.bringToFront(panel);
            panel->showResult(texts);
        });
    });
    return *room;
}

}  // namespace zr
