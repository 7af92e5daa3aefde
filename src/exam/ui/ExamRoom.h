#pragma once

namespace zr {

class MainWindowHost;

/// Switches on the mock-exam navigation button; its panel is built and added to the main
/// window when the button is first clicked.
void installExamPanels(MainWindowHost& host);

}  // namespace zr
