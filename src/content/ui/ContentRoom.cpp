/*
 * Connects the main window's navigation buttons to the learning content. Four buttons open a
 * panel, which is created on demand and then reused, while the answer board has no panel of its
 * own and loads its page into the home panel. installContentPanels makes the connections; the work
 * happens on a click.
 */
#include "content/ui/ContentRoom.h"

#include <QAbstractButton>

#include "content/ReadingEntries.h"
#include "content/ui/CoursePanel.h"
#include "content/ui/DemoPanel.h"
#include "content/ui/GuidePanel.h"
#include "content/ui/HelpPanel.h"
#include "platform/Dialogs.h"
#include "platform/ui/WaitBox.h"
#include "shell/MainState.h"
#include "shell/host/MainWindowHost.h"

namespace zr {

namespace {

// Panels are built on their first opening: a window start pays for none of them.
template <typename Panel>
Panel* panel(MainWindowHost& host) {
    // The widget tree serves as the registry: a panel is found again by its type, so it must be a
    // descendant of panelHost, or the next click would build a second one.
    if (auto* existing = host.panelHost()->findChild<Panel*>()) {
        return existing;
    }
    auto* created = new Panel(host);
    host.addPanel(created);
    return created;
}

template <typename Panel>
void connectButton(MainWindowHost& host, NavButton button, void (Panel::*open)()) {
    QAbstractButton* control = host.navigationButton(button);
    control->setEnabled(true);
    // The lambda keeps a reference to the host, so the host must outlive the connection. Using the
    // window as context ends the connection when the window is destroyed.
    QObject::connect(control, &QAbstractButton::clicked, host.window(),
                     [&host, open] { (panel<Panel>(host)->*open)(); });
}

// "答疑板 ": the answer board's page on the home panel.
void SpeedButton8Click(MainWindowHost& host) {
    const WaitBox::Shown wait(host.openingBox());
    MainState& state = host.state();
    // An unset isOnline counts as offline; the first operand keeps it from being called.
    const PageChoice choice =
        answerBoardPage(state.settings.anwser_url, state.isOnline && state.isOnline());
    if (choice.message) {
        state.dialogs->inform(choice.message->text, choice.message->caption,
                              choice.message->severity);
        return;
    }
    // answerBoardPage fills `page` whenever it leaves `message` empty, so the dereference holds
    // after the return above.
    host.showHomePage(choice.page->toString());
}

}  // namespace

void installContentPanels(MainWindowHost& host) {
    connectButton(host, NavButton::ExamGuide, &GuidePanel::SpeedButton6Click);
    connectButton(host, NavButton::HelpCentre, &HelpPanel::SpeedButton7Click);
    connectButton(host, NavButton::OnlineCourses, &CoursePanel::SpeedButton5Click);
    connectButton(host, NavButton::Demos, &DemoPanel::SpeedButton2Click);
    QAbstractButton* answerBoard = host.navigationButton(NavButton::AnswerBoard);
    answerBoard->setEnabled(true);
    QObject::connect(answerBoard, &QAbstractButton::clicked, host.window(),
                     [&host] { SpeedButton8Click(host); });
}

}  // namespace zr
