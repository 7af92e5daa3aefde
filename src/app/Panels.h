#pragma once

namespace zr {

class MainWindowHost;

/// The composition root of the main program: every room adds its panels here, one line each.
void installPanels(MainWindowHost& host);

}  // namespace zr
