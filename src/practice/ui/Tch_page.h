#pragma once

#include <QPixmap>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>

#include "practice/AnswerPanel.h"
#include "practice/ForcedPace.h"
#include "practice/PracticeOpening.h"
#include "practice/PracticeSummary.h"
#include "practice/QuestionSet.h"
#include "quiz/ElapsedClock.h"
#include "shell/MainState.h"

class QLabel;
class QPushButton;
class QTextEdit;
class QTimer;

namespace zr {

class PracticeRoomState;
class TchAnswerBox;
class OptionArea;
class TchQuestionPage;
class TchQuestionPicker;
class TchSideBar;

/// The practice window: one question at a time with its options, moves between questions,
/// the answer panel, the choose-question panel, the forced pace, the elapsed clock, the marks
/// and the end of the practice with its summary. Every practice, review and special set runs
/// in one of these; the builders open it with open(). Everything that is not a widget is done
/// by the practice logic (QuestionSet, AnswerJudge, ForcedPace, ElapsedClock, PracticeSummary).
class Tch_page : public QWidget {
    Q_OBJECT
public:
    /// Opens a practice window on `opening`: asks the current practice window to close (it
    /// asks the user unless its practice is finished; nobody waits for the answer), makes a
    /// new one the current practice window and the opening's attempt the current attempt, and
    /// shows it maximised. `mainWindow` owns the window and comes to the front when it closes.
    static Tch_page* open(MainState& state, PracticeRoomState& room, const PracticeOpening& opening,
                          QWidget* mainWindow);

    Tch_page(MainState& state, QWidget* mainWindow);
    ~Tch_page() override;

    /// Copies the caller's settings onto the window; the question set opens at the showing.
    void applyOpening(const PracticeOpening& opening);
    /// A picture beside the position line that says what kind of review this is (Image1).
    void setKindPicture(const QPixmap& picture);
    /// Replaces the sound of the countdown's last seconds (the system beep by default).
    void setBeepSound(std::function<void()> sound) { m_beep = std::move(sound); }

    /// True once finishing wrote the summary; a close request then passes without a question.
    bool isFinished() const { return m_finished; }
    const QString& attemptKind() const { return m_attemptKind; }
    int questionTotal() const { return m_questionTotal; }
    /// The question set the window browses; null before the opening was applied.
    const QuestionSet* questionSet() const { return m_set.get(); }

Q_SIGNALS:
    /// Finishing wrote the summary row; the texts are for the practice result panel.
    void finished(const zr::ResultTexts& texts);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private Q_SLOTS:
    void check_answerClick();
    void SpeedButton3Click();
    void SpeedButton2Click();
    void SpeedButton9Click();
    void SpeedButton6Click();
    void SpeedButton10Click();
    void SpeedButton11Click();
    void SpeedButton1Click();
    void SpeedButton4Click();
    void SpeedButton5Click();
    void Timer1Timer();
    void Timer2Timer();
    void da1Click();
    void db1Click();
    void dc1Click();
    void dd1Click();
    void de1Click();
    void df1Click();
    void DBGrid1RowPicked(int position);
    void DBGrid1DblClick();

private:
    void buildControls();
    void FormShow();
    /// The refresh after a change of the current row or of its fields; the boxes take the
    /// stored ticks only when the row changed, so a mark stored in between keeps the ticks
    /// the user has not recorded yet.
    void DataSource4DataChange(bool rowChanged);
    void optionClick(int option);
    void move(MoveOutcome (QuestionSet::*step)());
    void showAnswerPanelState();
    void showPickerRows();
    /// Records the answer, stops the clocks, counts, asks and writes the summary; false when
    /// the user declined.
    bool finish();
    void stopClocks();
    /// Places a window that takes up an unfinished attempt at its question and clock.
    void takeUpResumePoint();
    /// Keeps where the window stands, so an attempt cut off here can be taken up again.
    void saveResumePoint();

    MainState& m_state;
    QPointer<QWidget> m_mainWindow;

    // Window state of the practice.
    QString m_attemptKind;
    /// The name of a set of our own, which the result shows in place of a chapter.
    QString m_setName;
    int m_questionTotal = 0;
    int m_fontSize = 12;
    bool m_finished = false;
    bool m_closed = false;
    bool m_shownOnce = false;
    std::unique_ptr<QuestionSet> m_set;
    std::optional<ResumePoint> m_resumeAt;
    /// The boxes a resumed window shows on its first question instead of the stored ticks.
    std::optional<OptionTicks> m_resumedTicks;
    ResumeKeeper m_resumeKeeper;
    AnswerPanel m_answerPanel;
    ForcedPace m_pace{0, false, false};
    ElapsedClock m_clock;
    std::function<void()> m_beep;

    // Controls, named as the handlers and the tests know them.
    TchQuestionPage* m_page = nullptr;      ///< Panel3
    TchSideBar* m_side = nullptr;           ///< GroupBox7
    QLabel* m_type = nullptr;               ///< DBText8
    QLabel* m_kindPicture = nullptr;        ///< Image1
    OptionArea* m_options = nullptr;        ///< ScrollBox1
    TchQuestionPicker* m_picker = nullptr;  ///< gb99
    QPushButton* m_showAnswer = nullptr;    ///< SpeedButton9
    QPushButton* m_mark = nullptr;          ///< SpeedButton1
    QPushButton* m_essence = nullptr;       ///< SpeedButton4
    QPushButton* m_checkAnswer = nullptr;   ///< check_answer, never shown
    QTimer* m_timer1 = nullptr;
    QTimer* m_timer2 = nullptr;
};

}  // namespace zr
