#pragma once

namespace zr {

class MainWindowHost;

/// Adds the practice panels to the main window and switches on their navigation button.
void installPracticePanels(MainWindowHost& host);

}  // namespace zr
