/*
 * Passes the request straight to Qt and keeps no state.
 */
#include "platform/ui/Beep.h"

#include <QApplication>

namespace zr {

void beep() {
    QApplication::beep();
}

}  // namespace zr
