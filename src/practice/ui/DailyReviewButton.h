#pragma once

#include <QPushButton>
#include <functional>

namespace zr {

class ChapterPracticePanel;
class MainWindowHost;
class PracticeRoomState;
struct MainState;

/// "今日复习" on the home panel: how many questions of the mistake book are due today (per
/// course on hover), and one click builds the review attempt "每日复习" of the due questions,
/// the most overdue first, up to the configured cap, and opens the practice window on it. The
/// count is taken once the main window's start is complete, never before its first paint, and
/// again whenever the home panel comes back ("首页"). With nothing due it says so and opens
/// nothing.
class DailyReviewButton : public QPushButton {
    Q_OBJECT
public:
    DailyReviewButton(MainWindowHost& host, PracticeRoomState& room,
                      std::function<ChapterPracticePanel*()> practicePanel);

    /// Counts the due questions again and shows the number.
    void refresh();
    /// The number shown; -1 before the first count.
    int shownCount() const { return m_count; }

protected:
    bool event(QEvent* event) override;

private Q_SLOTS:
    void startReview();

private:
    MainWindowHost& m_host;
    MainState& m_state;
    PracticeRoomState& m_room;
    std::function<ChapterPracticePanel*()> m_practicePanel;
    int m_count = -1;
};

/// Puts the daily review's button on the home panel.
void installDailyReview(MainWindowHost& host, PracticeRoomState& room,
                        std::function<ChapterPracticePanel*()> practicePanel);

}  // namespace zr
