#pragma once

#include "platform/Clock.h"

namespace zr {

/// The machine's own clock, used by the programs; tests use a fixed one instead.
class SystemClock : public Clock {
public:
    /// The operating system's current local time.
    QDateTime now() const override;
};

}  // namespace zr
