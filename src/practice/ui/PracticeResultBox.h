#pragma once

#include <QList>
#include <memory>
#include <utility>
#include "platform/ui/PictureGroupBox.h"

#include "practice/PracticeReview.h"
#include "practice/PracticeSummary.h"

class QLabel;
class QPushButton;

namespace zr {

class BreakdownChart;
class ResultFigures;

/// The result box " 练习成绩" of the chapter-practice panel: the figures of the practice
/// finished last and the buttons that review it.
class PracticeResultBox : public PictureGroupBox {
    Q_OBJECT
public:
    explicit PracticeResultBox(QWidget* parent);
    ~PracticeResultBox() override;

    /// Shows the figures of a finished practice.
    void showTexts(const ResultTexts& texts);

    /// The attempt's accuracy by type and chapter, under the figures.
    BreakdownChart* breakdown() const { return m_breakdown; }

    /// The button of one review ("SpeedButton13" ... "SpeedButton17").
    QPushButton* reviewButton(ReviewKind kind) const;

private:
    std::unique_ptr<ResultFigures> m_figures;
    BreakdownChart* m_breakdown = nullptr;
    QList<std::pair<ReviewKind, QPushButton*>> m_reviews;
};

}  // namespace zr
