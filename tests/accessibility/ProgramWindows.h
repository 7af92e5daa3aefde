#pragma once

#include <QString>
#include <memory>

#include "MainWindowHarness.h"
#include "shell/ui/NavigationBar.h"

class QWidget;

namespace zr::test {

/// One of every window the program shows, held while a test looks at it. The tests of what a
/// user meets (names, Tab order, contrast) walk the same windows.
struct ProgramWindows {
    MainWindowHarness run;
    std::unique_ptr<QWidget> own;

    /// Starts the main window with every room installed on a bank with a paper.
    bool startMainWindow();

    /// The window named `which`, shown, or the part of it the name says (the picker, the
    /// answer sheet); null when it could not be opened. The names: "main
    /// window", "login", "login settings", "practice panel", "practice panel, unfinished" (with
    /// a practice left after one tick), "practice window", "practice picker", "exam panel",
    /// "exam window", "exam answer sheet", "calculator", "records panel", "records weak view",
    /// "records history view", "demo panel", "notice pop-up", "updater".
    QWidget* open(const QString& which);
};

/// Every panel of the main window, in the order of the navigation bar.
inline constexpr NavButton kEveryPanel[] = {
    NavButton::Demos,     NavButton::OnlineCourses, NavButton::Practice,  NavButton::MockExam,
    NavButton::ExamGuide, NavButton::Records,       NavButton::HelpCentre};

}  // namespace zr::test
