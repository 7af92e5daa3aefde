/*
 * Opens the guide's list with its start page and shows the entry behind a pressed button, with the
 * wait box held until the handler returns.
 */
#include "content/ui/GuidePanel.h"

#include "platform/ui/WaitBox.h"
#include "shell/MainState.h"
#include "shell/host/MainWindowHost.h"

using namespace Qt::StringLiterals;

namespace zr {

GuidePanel::GuidePanel(MainWindowHost& window)
    : ReadingPanel(window, ReadingList::Guide,
                   {u"Panel10"_s, u"gb55"_s, u"考试指南"_s, 240, u"wb3"_s}) {}

void GuidePanel::SpeedButton6Click() {
    open(u"ks_dg.htm"_s, [this](const ReadingEntry& key) { ks_dgClick(key); });
}

void GuidePanel::ks_dgClick(const ReadingEntry& key) {
    const WaitBox::Shown wait(m_window.openingBox());
    // An unset isOnline counts as offline.
    showEntry(key, m_state.isOnline && m_state.isOnline());
}

}  // namespace zr
