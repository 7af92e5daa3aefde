#pragma once

#include <QDateTime>

namespace zr {

/// Where logic learns the current local time. Attempt keys, elapsed clocks and dates in the
/// settings all come from "now", so tests hand in a fixed clock to make them repeatable.
class Clock {
public:
    virtual ~Clock() = default;

    /// The current local date and time.
    virtual QDateTime now() const = 0;
};

}  // namespace zr
