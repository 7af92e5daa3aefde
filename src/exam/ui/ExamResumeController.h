#pragma once

#include <QObject>

namespace zr {

class ExamRoomState;
class MainWindowHost;
class Panel9;
class ResumeBar;
class Tex_page;

/// The handlers of the exam panel's bar of unfinished exams: "继续" reopens the exam window
/// where the candidate was, its countdown going on from what was left; "结束" hands the exam
/// in as "交卷" would and shows its result on the panel.
class ExamResumeController : public QObject {
    Q_OBJECT
public:
    ExamResumeController(MainWindowHost& host, Panel9& panel, ExamRoomState& room, ResumeBar* bar);

    /// Lists the unfinished exams afresh, leaving out the one a window shows.
    void refresh();
    /// Lists them again now that `page` shows its exam, and once more when it is gone.
    void follow(Tex_page* page);

private Q_SLOTS:
    void resumeClick();
    void finishClick();

private:
    bool shownInWindow(const QString& pageId) const;

    MainWindowHost& m_host;
    Panel9& m_panel;
    ExamRoomState& m_room;
    ResumeBar* m_bar;
};

}  // namespace zr
