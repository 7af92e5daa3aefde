/*
 * Hands the main window to each function area in turn, so that practice, content, exams, records
 * and notices attach themselves.
 */
#include "app/Panels.h"

#include "content/ui/ContentRoom.h"
#include "exam/ui/ExamRoom.h"
#include "notices/ui/NoticeChecks.h"
#include "practice/ui/PracticeRoom.h"
#include "records/ui/RecordsRoom.h"

namespace zr {

void installPanels(MainWindowHost& host) {
    installPracticePanels(host);
    installContentPanels(host);
    installExamPanels(host);
    installRecordsPanels(host);
    installNoticeChecks(host);
}

}  // namespace zr
