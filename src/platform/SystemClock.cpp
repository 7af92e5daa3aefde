/*
 * Reads the system's time afresh at each call.
 */
#include "platform/SystemClock.h"

namespace zr {

QDateTime SystemClock::now() const {
    return QDateTime::currentDateTime();
}

}  // namespace zr
