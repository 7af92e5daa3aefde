#pragma once

namespace zr {

class Dialogs;
class SingleInstance;
struct MainState;

/// Takes the single-instance lock; when another copy holds it, says so and returns false so
/// the caller ends without touching anything.
bool claim_single_instance(SingleInstance& instance, Dialogs& dialogs);

/// Shows the splash, reads the settings into `state`, builds and shows the main window and
/// runs the event loop. Returns the program's exit code.
int run_main_window(MainState& state);

}  // namespace zr
