#include "records/ui/RecordsRoom.h"

#include <QAbstractButton>

#include "records/ui/RecordsPanel.h"
#include "shell/host/MainWindowHost.h"

namespace zr {

namespace {

// Built on the first press, so the charts are not paid for at start-up.
RecordsPanel* recordsPanel(MainWindowHost& host) {
    if (auto* existing = host.panelHost()->findChild<RecordsPanel*>()) {
        return existing;
    }
    auto* panel = new RecordsPanel(host);
    host.addPanel(panel);
    return panel;
}

}  // namespace

void installRecordsPanels(MainWindowHost& host) {
    QAbstractButton* button = host.navigationButton(NavButton::Records);
    button->setEnabled(true);
    QObject::connect(button, &QAbstractButton::clicked, host.window(),
                     [&host] { recordsPanel(host)->SpeedButton9Click(); });
}

}  // namespace zr
