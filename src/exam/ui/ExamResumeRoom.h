#pragma once

#include "quiz/ui/ResumeController.h"

namespace zr {

class ExamRoomState;
class MainWindowHost;
class Panel9;

/// The exam room's part in the bar of unfinished exams on the exam panel: "继续" opens the
/// exam window, its countdown going on from what was left; "结束" hands the exam in as
/// "交卷" would and shows the result on the panel.
ResumeRoom examResumeRoom(MainWindowHost& host, Panel9& panel, ExamRoomState& exams);

}  // namespace zr
