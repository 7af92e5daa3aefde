#pragma once

#include <QDateTime>
#include <algorithm>
#include <chrono>
#include <vector>

#include "platform/Clock.h"

namespace zr::bench {

/// A clock that moves a second on at every reading, so each build gets a fresh key.
class TickingClock : public Clock {
public:
    QDateTime now() const override { return m_now = m_now.addSecs(1); }

private:
    mutable QDateTime m_now{QDate(2027, 1, 1), QTime(8, 0)};
};

/// The median of `times`, which must not be empty.
inline double medianMs(std::vector<double> times) {
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

/// How long `work` takes, in milliseconds.
template <class Work>
double timeMs(Work&& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

}  // namespace zr::bench
