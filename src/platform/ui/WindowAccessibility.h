#pragma once

namespace zr {

/// Makes each window of ours that belongs to another (the practice and exam windows over the
/// main window) a window of its own to screen readers. Left as the toolkit has it, such a
/// window hangs below its owner, and a reader that sees the owner inactive ignores every
/// focus inside it: the options of a question were never read. Called once, before the
/// first window.
void installWindowAccessibility();

}  // namespace zr
