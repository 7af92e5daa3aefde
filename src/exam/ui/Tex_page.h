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

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTextEdit;
class QTimer;

namespace zr {

class CalculatorWindow;
class ExamRoomState;
class TexAnswerSheet;
class OptionArea;

/// The exam window: one answer record of the attempt at a time with its question and
/// options, the tick rules and the judge step, moves, marks, the answer sheet, the candidate
/// card, the calculator, the two clocks and the hand-in with its summary. Everything that is
/// not a widget is done by the exam logic (ExamRecordSet, Countdown, ExamSummary) and the
/// practice logic it shares (AnswerJudge, ElapsedClock).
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
    void Button8Click();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void RadioButton1Click();
    void RadioButton2Click();
    void DBGrid1RowPicked(int position);

private:
    void buildControls();
    QWidget* buildAnswerPanel();
    QWidget* buildBottomBar();
    QWidget* buildInformation();
    QWidget* buildCandidateCard();
    /// Puts a new calculator where it hides none of the answering.
    void placeCalculator();
    void FormShow();
    /// Redraws the question of the current record.
    void DataSource3DataChange();
    /// The main window's refresh of the mark label and the status line.
    void DataSource4DataChange();
    /// Label14: "已标记" in red or "未标记" in white.
    void showMark(bool marked);
    void optionClick(int option);
    /// A move: judge, show-answer choice back to "不显示答案", step, boxes from the record.
    void move(bool (ExamRecordSet::*step)());
    void afterMove();
    void stopClocks();
    void resumeClocks(bool countdownWasOn, bool clockWasOn);
    /// Counts, writes the summary and tells the panel; then the window closes.
    void endExam(ExamEnd end);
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
    std::unique_ptr<ExamRecordSet> m_set;
    Countdown m_countdown;
    ElapsedClock m_elapsed;
    QPixmap m_background;
    QPointer<CalculatorWindow> m_calculator;

    QLabel* m_type = nullptr;              ///< Label1
    QLabel* m_status = nullptr;            ///< Label3
    QLabel* m_banner = nullptr;            ///< Image3
    QPushButton* m_candidate = nullptr;    ///< SpeedButton2
    QWidget* m_questionPanel = nullptr;    ///< Panel6
    QTextEdit* m_question = nullptr;       ///< DBMemo1
    QWidget* m_optionsPanel = nullptr;     ///< Panel3
    OptionArea* m_options = nullptr;       ///< ScrollBox1
    QWidget* m_answerPanel = nullptr;      ///< Panel5
    QLabel* m_correct = nullptr;           ///< DBText1
    QTextEdit* m_explanation = nullptr;    ///< DBMemo2
    QLabel* m_yourAnswer = nullptr;        ///< DBText9
    QWidget* m_cover = nullptr;            ///< Panel2
    QWidget* m_bottom = nullptr;           ///< Panel1
    QGroupBox* m_choice = nullptr;         ///< GroupBox1
    QRadioButton* m_hideAnswer = nullptr;  ///< RadioButton1
    QRadioButton* m_showAnswer = nullptr;  ///< RadioButton2
    QGroupBox* m_info = nullptr;           ///< GroupBox2
    QLabel* m_course = nullptr;            ///< DBText8
    QLabel* m_paper = nullptr;             ///< DBText10
    QLabel* m_startTime = nullptr;         ///< Label8
    QLabel* m_remaining = nullptr;         ///< Label9
    QLabel* m_used = nullptr;              ///< Label12
    QLabel* m_marked = nullptr;            ///< Label14
    QPushButton* m_handIn = nullptr;       ///< Button1
    QPushButton* m_cancel = nullptr;       ///< Button7
    QLabel* m_hint = nullptr;              ///< Label5
    TexAnswerSheet* m_sheet = nullptr;     ///< Panel4
    QGroupBox* m_card = nullptr;           ///< gb88
    QLabel* m_cardPicture = nullptr;       ///< Image2
    QPushButton* m_checkAnswer = nullptr;  ///< check_answer, never shown
    QTimer* m_timer1 = nullptr;
    QTimer* m_timer2 = nullptr;
};

}  // namespace zr
