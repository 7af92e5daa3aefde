#pragma once

#include <QWidget>

#include "ReadingEntries.h"

namespace zr {

class EntryColumn;
class MainWindowHost;
class WebView;
struct MainState;

/// The exam-guide panel: a column of buttons built from ks_dg on every opening, and the
/// browser that shows the page behind the pressed one.
class GuidePanel : public QWidget {
    Q_OBJECT
public:
    explicit GuidePanel(MainWindowHost& window);

    EntryColumn* column() const { return m_column; }
    WebView* browser() const { return m_browser; }

public Q_SLOTS:
    /// "考试指南" on the navigation bar: brings the panel to the front with the guide's start
    /// page and rebuilds the column.
    void SpeedButton6Click();

private Q_SLOTS:
    void ks_dgClick(const zr::ReadingEntry& key);

private:
    MainWindowHost& m_window;
    MainState& m_state;
    EntryColumn* m_column;
    WebView* m_browser;
};

}  // namespace zr
