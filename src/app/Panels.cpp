#include "Panels.h"

#include "PracticeRoom.h"

namespace zr {

void installPanels(MainWindowHost& host) {
    installPracticePanels(host);
}

}  // namespace zr
