#pragma once

namespace zr {

class Rara_vore;

/// Switches on the navigation buttons of the program's function panels; each panel is built
/// and added to the main window when its button is first clicked.
void installPanels(Rara_vore& window);

}  // namespace zr
