#include "platform/SystemRandom.h"

#include <QRandomGenerator>

namespace zr {

int SystemRandom::bounded(int n) {
    // QRandomGenerator asserts on an empty range; an empty or single range has one answer.
    if (n <= 1) {
        return 0;
    }
    return QRandomGenerator::global()->bounded(n);
}

}  // namespace zr
