#pragma once

#include <QPointer>
#include <QWidget>
#include <memory>

#include "exam/Countdown.h"
#include "exam/ExamBuilder.h"
#include "exam/ExamRecordSet.h"
#include "exam/ExamSummary.h"
#include "quiz/ElapsedClock.h"
#include "shell/MainState.h"

class QLabel;
class QPushButton;
class QTimer;

namespace zr {

class CalculatorWindow;
class ExamRoomState;
class TexAnswerSheet;
class TexBottomBar;
class TexCandidateCard;
class TexInformationBox;
class TexQuestionArea;

/// The exam window: one answer record of the attempt at a time with its question and
/// options, the tick rules and the judge step, moves, marks, the answer sheet, the candidate
/// card, the calculator, the two clocks and the hand-in with its summary. Its parts
/// (TexQuestionArea, TexInformationBox, TexBottomBar, TexCandidateCard) only show; the window
/// wires them and holds the attempt. Everything that is not a widget is done by the exam logic
/// (ExamRecordSet, Countdown, ExamSummary) and the question kit (AnswerJudge, ElapsedClock).
class Tex_page : public QWidget {
    Q_OBJECT
public:
    /// Opens an exam window on `opening`: closes the exam window in use first, makes the
    /// opening's attempt the current attempt and shows the new window maximised.
    static Tex_page* open(MainState& state, ExamRoomState& room, const ExamOpening& opening,
                          QWidget* mainWindow);

    Tex_page(MainState& state, QWidget* mainWindow);
    ~Tex_page() override;

    void applyOpening(const ExamOpening& opening);

    const QString& pageId() const { return m_pageId; }
    int questionTotal() const { return m_questionTotal; }
    const ExamRecordSet* records() const { return m_set.get(); }
    /// The calculator opened by "计算器", if one is open.
    CalculatorWindow* calculator() const;
    bool countdownRunning() const;
    bool clockRunning() const;

Q_SIGNALS:
    /// The summary is written (or, for an attempt without records, there was nothing to
    /// write); the texts are for the exam panel's result box.
    void handedIn(const zr::ResultTexts& texts, zr::ExamEnd end);

public Q_SLOTS:
    void Timer1Timer();
    void Timer2Timer();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private Q_SLOTS:
    void check_answerClick();
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void Button5Click();
    void Button6Click();
    void Button7Click();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void RadioButton1Click();
    void RadioButton2Click();
    void DBGrid1RowPicked(int position);

private:
    void buildControls();
    /// Puts a new calculator where it hides none of the answering.
    void placeCalculator();
    void FormShow();
    /// Redraws the question of the current record.
    void DataSource3DataChange();
    /// The main window's refresh of the mark label and the status line.
    void DataSource4DataChange();
    void optionClick(int option);
    /// A move: judge, show-answer choice back to "不显示答案", step, boxes from the record.
    void move(bool (ExamRecordSet::*step)());
    void afterMove();
    void stopClocks();
    void resumeClocks(bool countdownWasOn, bool clockWasOn);
    /// Counts, writes the summary and tells the panel; then the window closes.
    void endExam(ExamEnd end);
    /// Places a window that takes up an unfinished exam at its record, clock and countdown.
    void takeUpResumePoint();
    /// Keeps where the window stands, so an exam cut off here can be taken up again.
    void saveResumePoint();
    /// True when a tick must not go on: the window closed or the exam ended meanwhile.
    bool tickCancelled(const QPointer<Tex_page>& alive) const;

    MainState& m_state;
    QPointer<QWidget> m_mainWindow;
    QString m_pageId;
    QString m_attemptKind;
    int m_questionTotal = 0;
    /// The attempt's points to the nearest whole number (halves to even), for the status line.
    int m_wholeScore = 0;
    int m_fontSize = 12;
    bool m_shownOnce = false;
    bool m_closed = false;
    bool m_ended = false;
    bool m_ending = false;
    bool m_timed = false;  ///< the exam has a countdown, running or run out
    std::unique_ptr<ExamRecordSet> m_set;
    std::optional<ResumePoint> m_resumeAt;
    ResumeKeeper m_resumeKeeper;
    Countdown m_countdown;
    ElapsedClock m_elapsed{kExamClockZero};
    QPixmap m_background;
    QPointer<CalculatorWindow> m_calculator;

    TexQuestionArea* m_question = nullptr;
    TexInformationBox* m_info = nullptr;  ///< GroupBox2
    TexBottomBar* m_bottom = nullptr;     ///< Panel1
    TexAnswerSheet* m_sheet = nullptr;    ///< Panel4
    TexCandidateCard* m_card = nullptr;   ///< gb88
    QPushButton* m_candidate = nullptr;   ///< SpeedButton2
    QPushButton* m_handIn = nullptr;      ///< Button1
    QPushButton* m_cancel = nullptr;      ///< Button7
    QLabel* m_hint = nullptr;             ///< Label5
    QTimer* m_timer1 = nullptr;
    QTimer* m_timer2 = nullptr;
};

}  // namespace zr
