#pragma once

#include <QWidget>

class QLabel;
class QTextEdit;

namespace zr {

/// The answer panel (Panel5) of the exam window: the correct answer (DBText1), its explanation
/// (DBMemo2) and the user's answer (DBText9). During an exam the cover Panel2 lies over the
/// user's answer; reviews take it away.
class TexAnswerBox : public QWidget {
    Q_OBJECT
public:
    explicit TexAnswerBox(QWidget* parent = nullptr);

    /// The texts of the current record, shown as given.
    void showAnswer(const QString& correct, const QString& explanation, const QString& yours);
    /// The point size of the answers and the explanation.
    void setTextPointSize(int points);
    /// Shows or takes away the cover Panel2.
    void setCovered(bool covered);

private:
    QLabel* m_correct;
    QTextEdit* m_explanation;
    QLabel* m_yours;
    QWidget* m_cover;
};

}  // namespace zr
