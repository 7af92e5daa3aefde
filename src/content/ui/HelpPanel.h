#pragma once

#include "content/ui/ReadingPanel.h"

class QPushButton;

namespace zr {

/// The help-centre panel: a column of buttons built from ks_ad on every opening with the
/// manual-update button below them, and the browser that shows the page behind the pressed
/// one.
class HelpPanel : public ReadingPanel {
    Q_OBJECT
public:
    explicit HelpPanel(MainWindowHost& window);

    /// "  手工升级题库": kept below the help buttons; its action belongs to the update check.
    QPushButton* updateButton() const { return m_update; }

public Q_SLOTS:
    /// "帮助中心" on the navigation bar: brings the panel to the front with the help start
    /// page and rebuilds the column.
    void SpeedButton7Click();

private Q_SLOTS:
    void SpeedButton44Click(const zr::ReadingEntry& key);

private:
    void placeUpdateButton(int helpButtons);

    QPushButton* m_update;
};

}  // namespace zr
