#include "HelpPanel.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QPushButton>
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

namespace {

constexpr int kUpdateButtonLeft = 32;
constexpr int kUpdateButtonWidth = 145;
constexpr int kUpdateButtonHeight = 33;

}  // namespace

HelpPanel::HelpPanel(MainWindowHost& window)
    : QWidget(window.panelHost()), m_window(window), m_state(window.state()) {
    setObjectName(u"Panel13"_s);
    setAttribute(Qt::WA_StyledBackground);
    m_column = new EntryColumn(u"gb99"_s, u"帮助中心"_s, 214, this);
    m_update = new QPushButton(u"  手工升级题库"_s);
    m_update->setObjectName(u"SpeedButton45"_s);
    // Usable once the program has a way to start the updater.
    m_update->setEnabled(bool(m_state.startUpdater));
    connect(m_update, &QPushButton::clicked, this, [this] {
        if (m_state.startUpdater) {
            m_state.startUpdater();
        }
    });
    m_column->placeFixed(m_update, QRect(kUpdateButtonLeft, updateButtonTop(0), kUpdateButtonWidth,
                                         kUpdateButtonHeight));
    m_browser = new WebView(this);
    m_browser->setObjectName(u"wb6"_s);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(4);
    layout->addWidget(m_column->area());
    layout->addWidget(m_browser, 1);
    setStyleSheet(readingPanelStyle(objectName()));
}

void HelpPanel::SpeedButton7Click() {
    m_window.bringToFront(this);
    m_column->loadPicture(m_state.file(u"skin/bg16.bmp"_s));
    m_browser->showUrl(*dataPage(m_state.programFolder, u"help.htm"_s));
    const QList<ReadingEntry> entries = readingEntries(m_state.bank(), ReadingList::Help);
    m_column->setButtons(entryButtons(entries, ReadingList::Help), m_state.programFolder,
                         [this](const ReadingEntry& key) { SpeedButton44Click(key); });
    m_column->placeFixed(m_update, QRect(kUpdateButtonLeft, updateButtonTop(int(entries.size())),
                                         kUpdateButtonWidth, kUpdateButtonHeight));
}

void HelpPanel::SpeedButton44Click(const ReadingEntry& key) {
    const WaitBox::Shown wait(m_window.openingBox());
    QCoreApplication::processEvents();
    const std::optional<ReadingEntry> entry = findEntry(m_state.bank(), ReadingList::Help, key);
    if (!entry) {
        return;
    }
    // No online check: the browser says itself when it cannot reach an address.
    const PageChoice choice =
        entryPage(*entry, ReadingList::Help, m_state.programFolder, /*online=*/true);
    if (choice.message) {
        m_state.dialogs->inform(choice.message->text, choice.message->caption,
                                choice.message->severity);
        return;
    }
    m_browser->showUrl(*choice.page);
}

}  // namespace zr
