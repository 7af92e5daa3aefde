#pragma once

#include "content/ui/ReadingPanel.h"

namespace zr {

/// The exam-guide panel: a column of buttons built from ks_dg on every opening, and the
/// browser that shows the page behind the pressed one.
class GuidePanel : public ReadingPanel {
    Q_OBJECT
public:
    explicit GuidePanel(MainWindowHost& window);

public Q_SLOTS:
    /// "考试指南" on the navigation bar: brings the panel to the front with the guide's start
    /// page and rebuilds the column.
    void SpeedButton6Click();

private Q_SLOTS:
    void ks_dgClick(const zr::ReadingEntry& key);
};

}  // namespace zr
