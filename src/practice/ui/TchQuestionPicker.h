#pragma once

#include <QGroupBox>
#include <QList>

#include "practice/QuestionSet.h"

class QPushButton;
class QTableWidget;
class QTextEdit;

namespace zr {

/// The choose-question panel (gb99) of the practice window: a grid (DBGrid1) listing every
/// question of the set with its type, whether it was answered and whether it is marked, the
/// text of the highlighted question (DBMemo1) and the button "返回" (SpeedButton11).
/// Answered lines are drawn red, so the user sees at a glance what is still open.
class TchQuestionPicker : public QGroupBox {
    Q_OBJECT
public:
    explicit TchQuestionPicker(QWidget* parent = nullptr);

    /// Lists `rows` with the line at the 1-based `position` highlighted, and shows
    /// `questionText` as the highlighted question's text. Fills without signalling a pick.
    void showRows(const QList<GridRow>& rows, int position, const QString& questionText);

    /// The colour of the text of the 0-based line `row`, drawn selected or not.
    QColor lineColour(int row, bool selected) const;

    QTableWidget* grid() const { return m_grid; }
    QPushButton* backButton() const { return m_back; }

Q_SIGNALS:
    /// The user highlighted the line at the 1-based `position`.
    void rowPicked(int position);

private:
    QTableWidget* m_grid;
    QTextEdit* m_memo;
    QPushButton* m_back;
};

}  // namespace zr
