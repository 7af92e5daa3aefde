#pragma once

#include <functional>

#include "practice/AttemptBuilder.h"

namespace zr {

class MainWindowHost;

/// Starts of more questions than this show their progress and can be cancelled.
inline constexpr qint64 kLargeStart = 10000;

/// Writes a start of `questions` questions through `build`. Up to kLargeStart it runs on the
/// bank's connection behind the "preparing" box, with no progress to report; a larger start
/// runs on a connection of its own on another thread behind a progress box, whose "取消"
/// makes the progress return false. Rethrows what `build` threw.
void runStart(MainWindowHost& window, qint64 questions,
              const std::function<void(Database&, const BuildProgress&)>& build);

}  // namespace zr
