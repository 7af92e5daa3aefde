/*
 * Joins a button column and a browser into one panel driven by a single list of the bank. open()
 * reads the list and builds the buttons; a press reaches the derived panel's callback, which calls
 * showEntry(). That looks the entry up again and shows either a message or a page.
 */
#include "content/ui/ReadingPanel.h"

#include <QHBoxLayout>
#include <QScrollArea>

#include "content/ContentAddress.h"
#include "content/ui/EntryColumn.h"
#include "content/ui/ReadingPanelStyle.h"
#include "platform/Dialogs.h"
#include "platform/ui/WebView.h"
#include "shell/MainState.h"
#include "shell/host/MainWindowHost.h"

using namespace Qt::StringLiterals;

namespace zr {

ReadingPanel::ReadingPanel(MainWindowHost& window, ReadingList list, const Names& names)
    : QWidget(window.panelHost()),
      m_window(window),
      m_state(window.state()),
      m_column(new EntryColumn(names.column, names.title, names.columnWidth, this)),
      m_list(list),
      m_browser(new WebView(this)) {
    // Set before readingPanelStyle() reads it back for the selector.
    setObjectName(names.panel);
    setAttribute(Qt::WA_StyledBackground);
    m_browser->setObjectName(names.browser);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(4);
    layout->addWidget(m_column->area());
    layout->addWidget(m_browser, 1);
    setStyleSheet(readingPanelStyle(objectName()));
}

QList<ReadingEntry> ReadingPanel::open(const QString& startPage,
                                       const std::function<void(const ReadingEntry&)>& pressed) {
    m_window.bringToFront(this);
    m_column->loadPicture(m_state.file(u"skin/bg16.bmp"_s));
    m_browser->showUrl(*dataPage(m_state.programFolder, startPage));
    const QList<ReadingEntry> entries = readingEntries(m_state.bank(), m_list);
    m_column->setButtons(entryButtons(entries, m_list), m_state.programFolder, pressed);
    // Handed back so that a caller can place its own controls by the number of entries.
    return entries;
}

void ReadingPanel::showEntry(const ReadingEntry& key, bool online) {
    // The button holds the entry as it was when the column was built. The fresh lookup picks up
    // later changes, and an entry that is gone leaves the browser as it is.
    const std::optional<ReadingEntry> entry = findEntry(m_state.bank(), m_list, key);
    if (!entry) {
        return;
    }
    const PageChoice choice = entryPage(*entry, m_list, m_state.programFolder, online);
    if (choice.message) {
        m_state.dialogs->inform(choice.message->text, choice.message->caption,
                                choice.message->severity);
        return;
    }
    // Reached only without a message; entryPage() must then have supplied a page.
    m_browser->showUrl(*choice.page);
}

}  // namespace zr
