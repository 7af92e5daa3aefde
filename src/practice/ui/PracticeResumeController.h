#pragma once

#include <QObject>

namespace zr {

class ChapterPracticePanel;
class MainWindowHost;
class ResumeBar;
class Tch_page;

/// The handlers of the chapter-practice panel's bar of unfinished practices: "继续" reopens
/// the practice window where the user was, "结束" finishes the practice as "退出练习" would
/// and shows its result on the panel.
class PracticeResumeController : public QObject {
    Q_OBJECT
public:
    PracticeResumeController(MainWindowHost& host, ChapterPracticePanel& panel, ResumeBar* bar);

    /// Lists the unfinished practices afresh, leaving out the one a window shows.
    void refresh();
    /// Lists them again now that `page` shows its attempt, and once more when it is gone.
    void follow(Tch_page* page);

private Q_SLOTS:
    void resumeClick();
    void finishClick();

private:
    /// True when the practice window in use shows `pageId`.
    bool shownInWindow(const QString& pageId) const;

    MainWindowHost& m_host;
    ChapterPracticePanel& m_panel;
    ResumeBar* m_bar;
};

}  // namespace zr
