#pragma once

#include <QPixmap>
#include <QWidget>

#include "practice/QuestionSet.h"

class QLabel;
class QPushButton;
class QTextEdit;

namespace zr {

class TchAnswerBox;
class OptionArea;
class TchQuestionPicker;

/// The question page (Panel3) of the practice window: the line with course, chapter, position
/// and type, the question box with the question text (DBtext15) and the options over the skin
/// picture of the question area, the answer panel, the row of buttons and the choose-question
/// panel. It only places its controls; the window fills them and handles their clicks.
class TchQuestionPage : public QWidget {
    Q_OBJECT
public:
    /// The controls the window fills and connects.
    struct Controls {
        QLabel* course = nullptr;             ///< DBText10
        QLabel* chapter = nullptr;            ///< DBText11
        QLabel* kindPicture = nullptr;        ///< Image1
        QLabel* position = nullptr;           ///< Label39
        QLabel* type = nullptr;               ///< DBText8
        QTextEdit* question = nullptr;        ///< DBtext15
        OptionArea* options = nullptr;        ///< ScrollBox1
        TchAnswerBox* answerBox = nullptr;    ///< Panel5
        TchQuestionPicker* picker = nullptr;  ///< gb99
        QPushButton* showAnswer = nullptr;    ///< SpeedButton9
        QPushButton* mark = nullptr;          ///< SpeedButton1
        QPushButton* essence = nullptr;       ///< SpeedButton4
        QPushButton* previous = nullptr;      ///< SpeedButton2
        QPushButton* next = nullptr;          ///< SpeedButton3
        QPushButton* choose = nullptr;        ///< SpeedButton10
    };

    /// `background` is drawn under the question and its options.
    explicit TchQuestionPage(const QPixmap& background, QWidget* parent = nullptr);

    /// The skin picture under the question, taken again when the colours switch.
    void setBackground(const QPixmap& background);

    const Controls& controls() const { return m_controls; }

    /// Shows the current question. The boxes take the stored ticks, and the texts and the
    /// option layout are renewed, only when the row changed: after a mark was stored the user's
    /// unrecorded ticks stay.
    void showQuestion(const QuestionView& view, bool rowChanged);
    /// What an empty question set shows.
    void showNoQuestion();
    /// The point size of the question, its options and the answers.
    void setTextPointSize(int points);

    /// Places everything for the page's size; the question box gives up the room of the
    /// answer panel while that is shown.
    void relayout();
    /// Shows the choose-question panel in the middle of the page.
    void showPicker();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* buildButtonRow();
    /// Places the buttons of `row` on one line, or on two when the page is too narrow.
    void arrangeButtons(QWidget* row, bool twoLines);

    Controls m_controls;
    QWidget* m_header = nullptr;
    QWidget* m_questionBox = nullptr;
    QWidget* m_rule = nullptr;
    QWidget* m_buttonRow = nullptr;
    bool m_buttonsOnTwoLines = false;
};

}  // namespace zr
