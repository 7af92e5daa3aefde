#pragma once

#include <functional>

namespace zr {

class Dialogs;
class MainWindowHost;
class SingleInstance;
struct MainState;

/// Takes the single-instance lock; when another copy holds it, says so and returns false so
/// the caller ends without touching anything.
bool claimSingleInstance(SingleInstance& instance, Dialogs& dialogs);

/// Adds the content panels of the program's functions to a new main window.
using PanelInstaller = std::function<void(MainWindowHost&)>;

/// Shows the splash, reads the settings into `state`, builds the main window, lets
/// `installPanels` add the function panels, shows it and runs the event loop. Returns the
/// program's exit code.
int runMainWindow(MainState& state, const PanelInstaller& installPanels);

}  // namespace zr
