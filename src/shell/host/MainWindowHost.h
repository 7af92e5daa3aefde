#pragma once

#include <QString>
#include <functional>

#include "shell/host/RoomRequests.h"

class QAbstractButton;
class QObject;
class QWidget;

namespace zr {

class WaitBox;
struct MainState;

/// The navigation buttons of the main window, left to right as the user reads them. Each
/// keeps its object name ("SpeedButton1" ...), by which tests and screen readers find it.
enum class NavButton {
    Home,           ///< homeButton "首页": the panel the program opens on, with its lines
    LoginSettings,  ///< SpeedButton1 "登陆设置"
    Demos,          ///< SpeedButton2 "操作演示"
    OnlineCourses,  ///< SpeedButton5 "网络课程"
    Practice,       ///< SpeedButton3 "章节练习"
    MockExam,       ///< SpeedButton4 "模拟考场"
    ExamGuide,      ///< SpeedButton6 "考试指南"
    AnswerBoard,    ///< SpeedButton8 "答疑板"
    Records,        ///< SpeedButton9 "学习进阶"
    HelpCentre,     ///< SpeedButton7 "帮助中心"
};

/// What a room's panels and windows may ask of the main window. The shell owns the frame;
/// rooms see only this, so none of them depends on the frame or on another room.
class MainWindowHost {
public:
    virtual ~MainWindowHost() = default;

    /// The state shared by every panel: settings, bank, dialogs, clock, current attempt.
    virtual MainState& state() = 0;
    /// The main window itself, as the parent and screen of a room's own windows.
    virtual QWidget* window() = 0;

    /// The parent for content panels; add them with addPanel.
    virtual QWidget* panelHost() const = 0;
    virtual void addPanel(QWidget* panel) = 0;
    /// Brings `panel` to the front; it becomes the current panel.
    virtual void bringToFront(QWidget* panel) = 0;
    virtual QWidget* currentPanel() const = 0;

    /// A navigation button; it starts disabled until its room switches it on.
    virtual QAbstractButton* navigationButton(NavButton button) const = 0;
    /// Runs `action` each time the window is maximised or restored by its button, for as long
    /// as `context` lives; the panel in front may rebuild itself for the new size.
    virtual void onMaximiseToggled(QWidget* context, std::function<void()> action) = 0;
    /// Runs `action` once the window's start is complete (bank open, login passed), for as
    /// long as `context` lives: where the checks that follow a start are armed.
    virtual void onStarted(QObject* context, std::function<void()> action) = 0;

    /// The wait box "请稍等.正在打开..." over the main window.
    virtual WaitBox* openingBox() const = 0;
    /// The wait box "请稍等.正在配置题目选择库....." over the main window.
    virtual WaitBox* preparingBox() const = 0;
    /// Sets the text of one panel of the status bar (0 to 2).
    virtual void setStatusText(int panel, const QString& text) = 0;

    /// What rooms ask of each other: the records panel's drill is opened by the practice
    /// room, which owns the practice window and answers `PracticeOpening`; the help centre's
    /// "手工升级题库" starts the updater through the notices room, which answers
    /// `UpdateRequest`. A room may not link another room's widgets, so the request travels by
    /// type through the main window to whichever room answers it.
    virtual RoomRequests& requests() = 0;

    /// Closes the main window, which ends the program (a course list with no course).
    virtual void endProgram() = 0;

    /// Brings the home panel to the front with its browser filling it, showing `address`
    /// (the answer board's page).
    virtual void showHomePage(const QString& address) = 0;
    /// Places a room's line on the home panel (the practice room's "今日复习"), in the
    /// panel's column of lines clear of its title and the bank's texts; see HomePanel.
    virtual void addHomeLine(QWidget* line) = 0;
};

}  // namespace zr
