#include "Panels.h"

#include "ContentRoom.h"
#include "PracticeRoom.h"

namespace zr {

void installPanels(MainWindowHost& host) {
    installPracticePanels(host);
    installContentPanels(host);
}

}  // namespace zr
