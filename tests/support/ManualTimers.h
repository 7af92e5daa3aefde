#pragma once

#include <QObject>
#include <QTimer>
#include <chrono>

namespace zr::test {

/// Stretches every timer of `owner` to a day, so a test that fires their handlers by hand is
/// the only one ticking them, however slow the machine. The owner's own start() and stop()
/// still work; a handler that lets pending events run cannot meet a real tick.
inline void driveTimersByHand(QObject* owner) {
    for (QTimer* timer : owner->findChildren<QTimer*>()) {
        timer->setInterval(std::chrono::hours(24));
    }
}

}  // namespace zr::test
