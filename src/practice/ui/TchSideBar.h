#pragma once

#include <QGroupBox>
#include <QPixmap>
#include <array>

#include "practice/QuestionSet.h"

class QLabel;
class QPushButton;

namespace zr {

/// The side panel "功能区" (GroupBox7) of the practice window: where the practice stands
/// (course, chapter, counts, current type and number, times, marks, countdown) and the
/// buttons for all answers (SpeedButton6) and for ending the practice (SpeedButton5), over
/// the skin picture of the side panels.
class TchSideBar : public QGroupBox {
    Q_OBJECT
public:
    /// The labels and buttons the window fills and connects.
    struct Fields {
        QLabel* courseName = nullptr;         ///< DBText12
        QLabel* chapterName = nullptr;        ///< DBText13
        QLabel* questionCount = nullptr;      ///< Label27
        std::array<QLabel*, 3> typeCounts{};  ///< Label56, Label57, Label58
        QLabel* typeText = nullptr;           ///< Label41
        QLabel* typeNumber = nullptr;         ///< Label28
        QLabel* startTime = nullptr;          ///< Label33
        QLabel* elapsed = nullptr;            ///< Label43
        QLabel* markState = nullptr;          ///< Label45
        QLabel* essenceState = nullptr;       ///< Label47
        QLabel* countdown = nullptr;          ///< Label24
        QPushButton* showAll = nullptr;       ///< SpeedButton6
        QPushButton* finish = nullptr;        ///< SpeedButton5
    };

    /// `background` is drawn under the whole panel.
    explicit TchSideBar(const QPixmap& background, QWidget* parent = nullptr);

    /// The skin picture behind the bar, taken again when the colours switch.
    void setBackground(const QPixmap& background) {
        m_background = background;
        update();
    }

    const Fields& fields() const { return m_fields; }

    /// Shows where the current question stands: names, type and number within the type (kept
    /// for a type the window does not know), and the two mark states in their colours.
    void showQuestion(const QuestionView& view);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap m_background;
    Fields m_fields;
};

}  // namespace zr
