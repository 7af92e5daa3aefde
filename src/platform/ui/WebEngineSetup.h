#pragma once

namespace zr {

/// Settings the embedded browser needs before the application object exists; main() calls
/// it first. It switches off the browser's sandbox when the program runs as root, where the
/// browser would otherwise refuse to start. It leaves OpenGL contexts unshared, although the
/// browser asks for that: sharing sets up an OpenGL context while the application object is
/// built, about as slow as the rest of the start together, and the web-view module draws its
/// pages in software, where sharing has no use.
void prepareWebEngine();

/// Keeps the browser engine's warnings about its late start out of the log for the rest of
/// the run, passing every other message on. WebView calls it before it loads the web-view
/// module: the engine asks to be set up before the application object, and says so (three
/// warnings, the first while its library loads), although it works when started later.
void quietWebEngineLateStartWarnings();

/// Tells the browser engine, through its command-line flags, whether pages should take their
/// dark colours (the "prefers-color-scheme" of their style sheets). The engine reads the flags
/// once, when the web-view module starts it, so the set current then is what pages see.
void tellWebEngineColourScheme(bool dark);

}  // namespace zr
