#pragma once

#include <QList>
#include <QWidget>
#include <functional>

#include "content/ReadingEntries.h"

namespace zr {

class EntryColumn;
class MainWindowHost;
class WebView;
struct MainState;

/// What the exam guide and the help centre share: a column of buttons built from one list of
/// the bank on every opening, beside the browser that shows the page behind the pressed one.
class ReadingPanel : public QWidget {
    Q_OBJECT
public:
    EntryColumn* column() const { return m_column; }
    WebView* browser() const { return m_browser; }

protected:
    /// Object names and the column's title and width, as each panel has its own.
    struct Names {
        QString panel;
        QString column;
        QString title;
        int columnWidth = 0;
        QString browser;
    };
    ReadingPanel(MainWindowHost& window, ReadingList list, const Names& names);

    /// Brings the panel to the front with `startPage` (under data/) in the browser and a
    /// button per entry of the list, which calls `pressed` with its entry; returns the
    /// entries.
    QList<ReadingEntry> open(const QString& startPage,
                             const std::function<void(const ReadingEntry&)>& pressed);
    /// Shows the page behind the entry `key` as the bank holds it now, or the message that
    /// says why it cannot be shown.
    void showEntry(const ReadingEntry& key, bool online);

    MainWindowHost& m_window;
    MainState& m_state;
    EntryColumn* m_column;

private:
    ReadingList m_list;
    WebView* m_browser;
};

}  // namespace zr
