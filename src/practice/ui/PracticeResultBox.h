#pragma once

#include <QList>
#include <utility>
#include "platform/ui/PictureGroupBox.h"

#include "practice/PracticeReview.h"
#include "practice/PracticeSummary.h"

class QLabel;
class QPushButton;

namespace zr {

/// The result box " 练习成绩" of the chapter-practice panel: the figures of the practice
/// finished last and the buttons that review it.
class PracticeResultBox : public PictureGroupBox {
    Q_OBJECT
public:
    explicit PracticeResultBox(QWidget* parent);

    /// Shows the figures of a finished practice.
    void showTexts(const ResultTexts& texts);

    /// The button of one review ("SpeedButton13" ... "SpeedButton17").
    QPushButton* reviewButton(ReviewKind kind) const;

private:
    QLabel* m_course;
    QLabel* m_chapter;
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
    QList<std::pair<ReviewKind, QPushButton*>> m_reviews;
};

}  // namespace zr
