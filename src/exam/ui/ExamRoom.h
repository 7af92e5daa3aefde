#pragma once

namespace zr {

class ExamRoomState;
class MainWindowHost;

/// Switches on the mock-exam navigation button; its panel is built and added to the main
/// window when the button is first clicked.
/// The room's state lives as long as the window.
ExamRoomState& installExamPanels(MainWindowHost& host);

}  // namespace zr
