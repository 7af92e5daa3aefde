#include "content/ui/HelpPanel.h"

#include <QCoreApplication>
#include <QPushButton>

#include "content/ui/EntryColumn.h"
#include "notices/UpdateRequest.h"
#include "platform/ui/WaitBox.h"
#include "shell/MainState.h"
#include "shell/host/MainWindowHost.h"

using namespace Qt::StringLiterals;

namespace zr {

namespace {

constexpr int kUpdateButtonLeft = 32;
constexpr int kUpdateButtonWidth = 145;
constexpr int kUpdateButtonHeight = 33;

}  // namespace

HelpPanel::HelpPanel(MainWindowHost& window)
    : ReadingPanel(window, ReadingList::Help,
                   {u"Panel13"_s, u"gb99"_s, u"帮助中心"_s, 214, u"wb6"_s}),
      m_update(new QPushButton(u"  手工升级题库"_s)) {
    m_update->setObjectName(u"SpeedButton45"_s);
    // Usable once the program has a way to start the updater.
    m_update->setEnabled(m_window.requests().answered<UpdateRequest>());
    // The notices room starts the updater (notices/ui/NoticeChecks.cpp).
    connect(m_update, &QPushButton::clicked, this,
            [this] { m_window.requests().send(UpdateRequest{}); });
    placeUpdateButton(0);
}

void HelpPanel::placeUpdateButton(int helpButtons) {
    m_column->placeFixed(m_update, QRect(kUpdateButtonLeft, updateButtonTop(helpButtons),
                                         kUpdateButtonWidth, kUpdateButtonHeight));
}

void HelpPanel::SpeedButton7Click() {
    const QList<ReadingEntry> entries =
        open(u"help.htm"_s, [this](const ReadingEntry& key) { SpeedButton44Click(key); });
    placeUpdateButton(int(entries.size()));
}

void HelpPanel::SpeedButton44Click(const ReadingEntry& key) {
    const WaitBox::Shown wait(m_window.openingBox());
    QCoreApplication::processEvents();
    // No online check: the browser says itself when it cannot reach an address.
    showEntry(key, /*online=*/true);
}

}  // namespace zr
