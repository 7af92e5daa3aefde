#include "Panels.h"

#include "ContentRoom.h"
#include "PracticeRoom.h"
#include "RecordsRoom.h"

namespace zr {

void installPanels(MainWindowHost& host) {
    installPracticePanels(host);
    installContentPanels(host);
    installRecordsPanels(host);
}

}  // namespace zr
