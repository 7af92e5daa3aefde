#pragma once

#include <QPixmap>
#include <QWidget>

class QToolButton;

namespace zr {

/// The bar of nine picture-above-caption buttons that opens the program's functions.
class NavigationBar : public QWidget {
    Q_OBJECT
public:
    NavigationBar(const QString& programFolder, QWidget* parent);
    /// The button named `name` ("SpeedButton1" ... "SpeedButton9").
    QToolButton* button(const QString& name) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap m_background;  // stretched over the bar
};

}  // namespace zr
