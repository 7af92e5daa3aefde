#include "GuidePanel.h"

#include <QHBoxLayout>
#include <QScrollArea>

#include "ContentAddress.h"
#include "Dialogs.h"
#include "EntryColumn.h"
#include "MainState.h"
#include "MainWindowHost.h"
#include "ReadingPanelStyle.h"
#include "WaitBox.h"
#include "WebView.h"

using namespace Qt::StringLiterals;

namespace zr {

GuidePanel::GuidePanel(MainWindowHost& window)
    : QWidget(window.panelHost()), m_window(window), m_state(window.state()) {
    setObjectName(u"Panel10"_s);
    setAttribute(Qt::WA_StyledBackground);
    m_column = new EntryColumn(u"gb55"_s, u"考试指南"_s, 240, this);
    m_browser = new WebView(this);
    m_browser->setObjectName(u"wb3"_s);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(4);
    layout->addWidget(m_column->area());
    layout->addWidget(m_browser, 1);
    setStyleSheet(readingPanelStyle(objectName()));
}

void GuidePanel::SpeedButton6Click() {
    m_window.bringToFront(this);
    m_column->loadPicture(m_state.file(u"skin/bg16.bmp"_s));
    m_browser->showUrl(*dataPage(m_state.programFolder, u"ks_dg.htm"_s));
    const QList<ReadingEntry> entries = readingEntries(m_state.bank(), ReadingList::Guide);
    m_column->setButtons(entryButtons(entries, ReadingList::Guide), m_state.programFolder,
                         [this](const ReadingEntry& key) { ks_dgClick(key); });
}

void GuidePanel::ks_dgClick(const ReadingEntry& key) {
    const WaitBox::Shown wait(m_window.openingBox());
    const std::optional<ReadingEntry> entry = findEntry(m_state.bank(), ReadingList::Guide, key);
    if (!entry) {
        return;
    }
    const bool online = m_state.isOnline && m_state.isOnline();
    const PageChoice choice = entryPage(*entry, ReadingList::Guide, m_state.programFolder, online);
    if (choice.message) {
        m_state.dialogs->inform(choice.message->text, choice.message->caption,
                                choice.message->severity);
        return;
    }
    m_browser->showUrl(*choice.page);
}

}  // namespace zr
