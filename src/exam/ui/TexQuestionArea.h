#pragma once

#include <QWidget>

class QLabel;
class QTextEdit;

namespace zr {

class OptionArea;
class TexAnswerBox;
struct ExamRecord;

/// The question side of the exam window: the heading line with the question type (Label1),
/// where the attempt stands (Label3) and the kind picture (Image3); under it the question box
/// (Panel6) with the question text (DBMemo1), and the options box (Panel3) with the options
/// (ScrollBox1) and the answer panel. It only shows what the window gives it.
class TexQuestionArea : public QWidget {
    Q_OBJECT
public:
    explicit TexQuestionArea(QWidget* parent = nullptr);

    /// Shows the question, its options and its answers; the options keep their ticks.
    void showRecord(const ExamRecord& record);
    /// What an attempt without records shows.
    void showNoRecord();
    void setStatus(const QString& text);
    void setBanner(const QPixmap& picture);
    /// The type word of the question shown, which the tick rules go by.
    QString typeText() const;
    /// The point size of the question, its options and the answers.
    void setTextPointSize(int points);
    /// Places the heading line at the top, the question box at `questionTop` with
    /// `questionHeight`, and the options box below it to the bottom of the area.
    void arrange(int questionTop, int questionHeight);

    OptionArea* options() const { return m_options; }
    TexAnswerBox* answerBox() const { return m_answerBox; }

private:
    QLabel* m_type;
    QLabel* m_status;
    QLabel* m_banner;
    QWidget* m_questionPanel;
    QTextEdit* m_question;
    QWidget* m_optionsPanel;
    OptionArea* m_options;
    TexAnswerBox* m_answerBox;
};

}  // namespace zr
