#include "exam/ui/ExamRoom.h"

#include <QAbstractButton>

#include "exam/ui/ExamRoomState.h"
#include "exam/ui/Panel9.h"
#include "shell/host/MainWindowHost.h"

namespace zr {

namespace {

// Built on its first opening, so a panel the user may never open does not hold back the
// main window's first paint.
Panel9* examPanel(MainWindowHost& host, ExamRoomState& room) {
    if (auto* existing = host.panelHost()->findChild<Panel9*>()) {
        return existing;
    }
    auto* panel = new Panel9(host, room);
    host.addPanel(panel);
    return panel;
}

}  // namespace

ExamRoomState& installExamPanels(MainWindowHost& host) {
    auto* room = new ExamRoomState(host.window());
    QAbstractButton* button = host.navigationButton(NavButton::MockExam);
    button->setEnabled(true);
    QObject::connect(button, &QAbstractButton::clicked, host.window(),
                     [&host, room] { examPanel(host, *room)->SpeedButton4Click(); });
    return *room;
}

}  // namespace zr
