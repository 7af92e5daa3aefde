#pragma once

namespace zr {

class MainWindowHost;

/// Switches on the navigation buttons of the learning content: exam guide, help centre,
/// answer board, online courses and demos. Each panel is built and added to the main window
/// when its button is first clicked.
void installContentPanels(MainWindowHost& host);

}  // namespace zr
