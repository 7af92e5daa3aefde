#pragma once

#include <QPointer>
#include <QWidget>

#include "shell/MainState.h"
#include "shell/host/MainWindowHost.h"

class QStackedWidget;

namespace zr {

class DisplayMode;
class HomePanel;
class NavigationBar;
class StatusStrip;
class TitleBar;
class Tm_config;
class WaitBox;

/// The main window: a frameless frame with title bar, navigation bar, status bar and a
/// stack of content panels, one in front at a time. Each function of the program is a panel
/// class of its own room added here; this class only frames and switches them.
class Rara_vore : public QWidget, public MainWindowHost {
    Q_OBJECT
public:
    /// Runs the creation steps: settings are already in `state`; pictures, texts and the
    /// panels are built here. `splash` is closed and deleted at the first showing.
    Rara_vore(MainState& state, QWidget* splash = nullptr);
    ~Rara_vore() override;

    MainState& state() override { return m_state; }
    QWidget* window() override { return this; }
    QWidget* panelHost() const override;
    void addPanel(QWidget* panel) override;
    void bringToFront(QWidget* panel) override;
    QWidget* currentPanel() const override;
    QAbstractButton* navigationButton(NavButton button) const override;
    void onMaximiseToggled(QWidget* context, std::function<void()> action) override;
    void onStarted(QObject* context, std::function<void()> action) override;
    WaitBox* openingBox() const override { return m_panel3; }
    WaitBox* preparingBox() const override { return m_panel7; }
    void setStatusText(int panel, const QString& text) override;
    RoomRequests& requests() override { return m_requests; }
    void endProgram() override;
    void showHomePage(const QString& address) override;
    void addHomeLine(QWidget* line) override;

    HomePanel* homePanel() const { return m_home; }
    NavigationBar* navigation() const { return m_navigation; }
    StatusStrip* statusStrip() const { return m_status; }
    /// True once the first showing opened the bank and finished its steps.
    bool isStarted() const { return m_started; }

Q_SIGNALS:
    /// The first showing finished; `ok` is false when the program is ending instead.
    void startupFinished(bool ok);
    /// The window was maximised or restored by its button; the current panel may rebuild
    /// itself for the new size.
    void maximiseToggled();

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private Q_SLOTS:
    void FormShow();
    void SpeedButton1Click();
    void SpeedButton11Click();
    void SpeedButton12Click();
    void SpeedButton46Click();
    /// "首页": the home panel as the start left it, the news page included.
    void homeButtonClick();

private:
    void FormCreate();
    void runLogin();

    MainState& m_state;
    QPointer<QWidget> m_splash;
    TitleBar* m_title = nullptr;
    NavigationBar* m_navigation = nullptr;
    StatusStrip* m_status = nullptr;
    QStackedWidget* m_panels = nullptr;
    HomePanel* m_home = nullptr;
    WaitBox* m_panel3 = nullptr;
    WaitBox* m_panel7 = nullptr;
    DisplayMode* m_display = nullptr;
    QPointer<Tm_config> m_config;
    RoomRequests m_requests;
    /// The news page the start showed on the home panel; empty for none.
    QString m_news;
    bool m_shownOnce = false;
    bool m_started = false;
};

}  // namespace zr
