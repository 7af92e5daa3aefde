#pragma once

namespace zr {

class Rara_vore;

/// Adds every function panel of the program to the main window and switches on the
/// navigation buttons that open them.
void installPanels(Rara_vore& window);

}  // namespace zr
