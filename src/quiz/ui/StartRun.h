#pragma once

#include <QByteArray>
#include <functional>

class QWidget;

namespace zr {

class Database;
class WaitBox;

/// Starts of more questions than this show their progress and can be cancelled.
inline constexpr qint64 kLargeStart = 10000;

/// Told after every row a start writes how many are written (`done` of `total`); returns
/// false to stop the start. The builders of every room take one of this shape.
using StartProgress = std::function<bool(qint64 done, qint64 total)>;

/// Where a start runs: the window its boxes stand over, the preparing box shown for a small
/// start, the bank's connection and the key that opens the bank file again.
struct StartPlace {
    QWidget* window;
    WaitBox* preparingBox;
    Database& bank;
    QByteArray key;
};

/// Writes a start of `questions` questions through `build`. Up to kLargeStart it runs on the
/// bank's connection behind the preparing box, with no progress to report; a larger start
/// runs on a connection of its own on another thread behind a progress box, whose "取消"
/// makes the progress return false. Rethrows what `build` threw.
void runStart(const StartPlace& place, qint64 questions,
              const std::function<void(Database&, const StartProgress&)>& build);

}  // namespace zr
