#pragma once

#include <QGroupBox>

#include "exam/ExamReview.h"
#include "exam/ExamSummary.h"

class QLabel;
class QPushButton;

namespace zr {

/// The exam result box GroupBox23 "考试成绩" of the exam panel: the figures of the exam
/// handed in last and the five buttons back into it.
class ExamResultBox : public QGroupBox {
    Q_OBJECT
public:
    explicit ExamResultBox(QWidget* parent);

    void showTexts(const ResultTexts& texts);
    /// The button of `kind`: SpeedButton37, 34, 35, 38 or 36.
    QPushButton* button(ExamReviewKind kind) const;

private:
    QLabel* m_course;
    QLabel* m_paper;
    QLabel* m_startTime;
    QLabel* m_elapsed;
    QLabel* m_questions;
    QLabel* m_answered;
    QLabel* m_unanswered;
    QLabel* m_right;
    QLabel* m_wrong;
    QLabel* m_fullScore;
    QLabel* m_score;
    QLabel* m_rate;
    QList<QPushButton*> m_buttons;  ///< in the order of ExamReviewKind
};

}  // namespace zr
