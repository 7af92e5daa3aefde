#include "Panels.h"

#include "ContentRoom.h"
#include "ExamRoom.h"
#include "PracticeRoom.h"

namespace zr {

void installPanels(MainWindowHost& host) {
    installPracticePanels(host);
    installContentPanels(host);
    installExamPanels(host);
}

}  // namespace zr
