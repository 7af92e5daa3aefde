#include "Panels.h"

#include "ContentRoom.h"
#include "ExamRoom.h"
#include "NoticeChecks.h"
#include "PracticeRoom.h"
#include "RecordsRoom.h"

namespace zr {

void installPanels(MainWindowHost& host) {
    installPracticePanels(host);
    installContentPanels(host);
    installExamPanels(host);
    installRecordsPanels(host);
    installNoticeChecks(host);
}

}  // namespace zr
