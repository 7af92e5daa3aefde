#pragma once

#include <QGroupBox>

#include "ExamSummary.h"

class QLabel;

namespace zr {

/// The exam result box GroupBox23 "考试成绩" of the exam panel: the figures of the exam
/// handed in last.
class ExamResultBox : public QGroupBox {
    Q_OBJECT
public:
    explicit ExamResultBox(QWidget* parent);

    void showTexts(const ExamResultTexts& texts);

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
};

}  // namespace zr
