#pragma once

#include <QString>
#include <memory>

#include "MainWindowHarness.h"

class QWidget;

namespace zr::test {

/// One of every window the program shows, held while a test looks at it.
struct Windows {
    MainWindowHarness run;
    std::unique_ptr<QWidget> own;

    /// Starts the main window with every room on a bank with a chapter and a paper.
    bool startMainWindow();

    /// The window named `which`, shown; null when it could not be opened.
    QWidget* open(const QString& which);
};

/// Every panel of the main window, brought forward one after another.
inline constexpr zr::NavButton kPanels[] = {zr::NavButton::Demos,     zr::NavButton::OnlineCourses,
                                            zr::NavButton::Practice,  zr::NavButton::MockExam,
                                            zr::NavButton::ExamGuide, zr::NavButton::Records,
                                            zr::NavButton::HelpCentre};

}  // namespace zr::test
