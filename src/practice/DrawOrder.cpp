#include "practice/DrawOrder.h"

#include <utility>

namespace zr {

QList<int> drawPositions(int n, RandomSource& random) {
    QList<int> positions;
    positions.reserve(qMax(0, n));
    for (int i = 1; i <= n; ++i) {
        positions.append(i);
    }
    // A Fisher–Yates shuffle gives every arrangement the same chance, as drawing each entry
    // again until it is new does, but with exactly n - 1 draws instead of a number that grows
    // with the square of n as the free positions run out.
    for (int i = n - 1; i > 0; --i) {
        const int j = random.bounded(i + 1);
        Q_ASSERT(j >= 0 && j <= i);
        std::swap(positions[i], positions[j]);
    }
    return positions;
}

}  // namespace zr
