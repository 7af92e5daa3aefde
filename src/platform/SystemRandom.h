#pragma once

#include "platform/RandomSource.h"

namespace zr {

/// Draws from the system's pseudo-random generator, which Qt seeds on its own; the programs
/// use it, tests script the draw instead.
class SystemRandom : public RandomSource {
public:
    /// A uniformly drawn number from 0 to n - 1; 0 when n is 1 or less.
    int bounded(int n) override;
};

}  // namespace zr
