#pragma once

namespace zr {

/// Where logic draws its random numbers. Random papers and shuffled question orders depend on
/// the draw, so tests hand in a scripted source to know which questions were picked.
class RandomSource {
public:
    virtual ~RandomSource() = default;

    /// A number from 0 to n - 1; 0 when n is 1 or less, so an empty range never fails.
    virtual int bounded(int n) = 0;
};

}  // namespace zr
