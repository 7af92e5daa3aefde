#pragma once

namespace zr {

class MainWindowHost;
class PracticeRoomState;

/// Switches on the practice navigation button; its panel is built and added to the main
/// window when the button is first clicked. The room's state lives as long as the window.
PracticeRoomState& installPracticePanels(MainWindowHost& host);

}  // namespace zr
