#pragma once

#include <QList>

#include "platform/RandomSource.h"

namespace zr {

/// A random arrangement of the positions 1 … n (draw_positions): entry i is the 1-based
/// position of the item that comes i-th. Every arrangement is equally likely.
QList<int> drawPositions(int n, RandomSource& random);

}  // namespace zr
