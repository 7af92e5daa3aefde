#pragma once

#include <QGroupBox>
#include <memory>

#include "exam/ExamReview.h"
#include "exam/ExamSummary.h"

class QLabel;
class QPushButton;

namespace zr {

class BreakdownChart;
class ResultFigures;

/// The exam result box GroupBox23 "考试成绩" of the exam panel: the figures of the exam
/// handed in last and the five buttons back into it.
class ExamResultBox : public QGroupBox {
    Q_OBJECT
public:
    explicit ExamResultBox(QWidget* parent);
    ~ExamResultBox() override;

    void showTexts(const ResultTexts& texts);
    /// The button of `kind`: SpeedButton37, 34, 35, 38 or 36.
    QPushButton* button(ExamReviewKind kind) const;

    /// The exam's accuracy by type and paper, under the figures.
    BreakdownChart* breakdown() const { return m_breakdown; }

private:
    std::unique_ptr<ResultFigures> m_figures;
    BreakdownChart* m_breakdown = nullptr;
    QList<QPushButton*> m_buttons;  ///< in the order of ExamReviewKind
};

}  // namespace zr
