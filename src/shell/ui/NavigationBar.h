#pragma once

#include <QPixmap>
#include <QWidget>

#include "shell/host/MainWindowHost.h"

class QKeySequence;
class QToolButton;

namespace zr {

/// The bar of nine picture-above-caption buttons that opens the program's functions.
class NavigationBar : public QWidget {
    Q_OBJECT
public:
    NavigationBar(const QString& programFolder, QWidget* parent);
    QToolButton* button(NavButton button) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    /// Clicks `button` on `key` anywhere in the window, while the button is switched on.
    void clickOnKey(QToolButton* button, const QKeySequence& key);

    QPixmap m_background;  // stretched over the bar
};

}  // namespace zr
