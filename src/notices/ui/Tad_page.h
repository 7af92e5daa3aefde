#pragma once

#include <QWidget>

#include "notices/Notice.h"

class QLabel;
class QPushButton;
class QTextEdit;
class QTimer;

namespace zr {

/// The notice pop-up: a small window that stays on top, rises from the bottom right of the
/// screen, shows the notice with a button that opens its link, counts down from 20 in its
/// caption and closes itself. It owns itself and is destroyed when closed.
class Tad_page : public QWidget {
    Q_OBJECT
public:
    /// `upper` and `lower` are the pictures of the text area and the button strip.
    Tad_page(const Notice& notice, const QPixmap& upper, const QPixmap& lower);

    /// Replaces the system's "open" for the button (tests).
    void setOpener(std::function<bool(const QString&)> opener) { m_open = std::move(opener); }

    QLabel* textLabel() const { return m_label; }
    QPushButton* button() const { return m_button; }

public Q_SLOTS:
    void Timer1Timer();
    void Timer2Timer();
    void SpeedButton1Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QRect screenArea() const;

    Notice m_notice;
    int m_ticks = 0;
    QLabel* m_label;
    QTextEdit* m_memo;
    QPushButton* m_button;
    QTimer* m_timer1;
    QTimer* m_timer2;
    std::function<bool(const QString&)> m_open;
};

}  // namespace zr
