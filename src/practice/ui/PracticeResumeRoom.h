#pragma once

#include "quiz/ui/ResumeController.h"

namespace zr {

class ChapterPracticePanel;
class MainWindowHost;

/// The practice room's part in the bar of unfinished practices on the chapter-practice
/// panel: "继续" opens the practice window, "结束" finishes as "退出练习" does and shows the
/// result on the panel.
ResumeRoom practiceResumeRoom(MainWindowHost& host, ChapterPracticePanel& panel);

}  // namespace zr
