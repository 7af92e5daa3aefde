#pragma once

namespace zr {

/// Settings the embedded browser needs before the application object exists; main() calls
/// it first. It shares OpenGL contexts between windows, which the browser requires, and
/// switches off the browser's sandbox when the program runs as root, where the browser
/// would otherwise refuse to start.
void prepareWebEngine();

}  // namespace zr
