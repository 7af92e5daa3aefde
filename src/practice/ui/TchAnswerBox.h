#pragma once

#include <QFrame>
#include <QString>

class QLabel;
class QTextEdit;

namespace zr {

/// The answer panel (Panel5) of the practice window: the correct answer (DBText1) and its
/// explanation (dbtext16), and below them the user's answer (DBText9) with the earlier answer
/// (DBText14). The cover Panel1 lies over those last two while a practice runs; reviews take
/// it away so the user can compare.
class TchAnswerBox : public QFrame {
    Q_OBJECT
public:
    explicit TchAnswerBox(QWidget* parent = nullptr);

    /// The texts of the current question, shown as given.
    void showAnswer(const QString& correct, const QString& explanation, const QString& yours,
                    const QString& first);
    /// The point size of the answers and the explanation.
    void setTextPointSize(int points);
    /// Shows or takes away the cover Panel1.
    void setCovered(bool covered);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* m_correct;
    QTextEdit* m_explanation;
    QWidget* m_yoursRow;
    QLabel* m_yours;
    QLabel* m_first;
    QFrame* m_cover;
};

}  // namespace zr
