#pragma once

#include <QFrame>
#include <QList>

#include "exam/ExamRecordSet.h"

class QLabel;
class QPushButton;
class QTableWidget;
class QTextEdit;

namespace zr {

/// The answer sheet (Panel4) of the exam window: one line per answer record with its number,
/// "已做题"/"未做题" and "已标记"/"未标记" (grid DBGrid1), the current question's text
/// (DBMemo3) and the close button SpeedButton1. Answered lines are red, others black, the
/// selected one white.
class TexAnswerSheet : public QFrame {
    Q_OBJECT
public:
    explicit TexAnswerSheet(QWidget* parent);

    /// Shows the lines with the 1-based `current` one selected and the question text.
    void showRows(const QList<SheetRow>& rows, int current, const QString& questionText);
    void setPicture(const QPixmap& picture);

    QTableWidget* grid() const { return m_grid; }
    QPushButton* closeButton() const { return m_close; }

Q_SIGNALS:
    /// The user chose the line at the 1-based `position`.
    void rowPicked(int position);

private:
    QLabel* m_picture;
    QTableWidget* m_grid;
    QTextEdit* m_text;
    QPushButton* m_close;
};

}  // namespace zr
