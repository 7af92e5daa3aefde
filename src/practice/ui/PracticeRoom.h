#pragma once

namespace zr {

class MainWindowHost;

/// Switches on the practice navigation button; its panel is built and added to the main
/// window when the button is first clicked.
void installPracticePanels(MainWindowHost& host);

}  // namespace zr
