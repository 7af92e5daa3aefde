#pragma once

#include <QWidget>

class QPushButton;

namespace zr {

class MainWindowHost;
class MediaPlayer;
class PictureGroupBox;
struct MainState;

/// The operation-demo panel: two buttons that play the installation and the usage demo
/// videos of data/mpg in the player beside them.
class DemoPanel : public QWidget {
    Q_OBJECT
public:
    explicit DemoPanel(MainWindowHost& window);

    MediaPlayer* player() const { return m_player; }

public Q_SLOTS:
    /// "操作演示" on the navigation bar: brings the panel to the front.
    void SpeedButton2Click();

private Q_SLOTS:
    void SpeedButton47Click();
    void SpeedButton49Click();
    void mp1Failed(const QString& text);

protected:
    /// Another panel came to the front: the demo does not play on behind it.
    void hideEvent(QHideEvent* event) override;

private:
    void play(const QString& relative);

    MainWindowHost& m_window;
    MainState& m_state;
    PictureGroupBox* m_group;
    QPushButton* m_install;
    QPushButton* m_usage;
    MediaPlayer* m_player;
};

}  // namespace zr
