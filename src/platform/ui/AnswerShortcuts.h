#pragma once

#include <QList>
#include <QString>

class QAbstractButton;
class QWidget;

namespace zr {

/// The buttons of a window where questions are answered that the keyboard reaches.
struct AnswerButtons {
    QList<QAbstractButton*> options;  ///< A to F, in letter order
    QAbstractButton* next = nullptr;
    QAbstractButton* previous = nullptr;
    QAbstractButton* mark = nullptr;
    QAbstractButton* showAnswer = nullptr;  ///< may be null where the window has none
};

/// Gives `window` the answering keys: A to F and 1 to 6 tick the options, Space and Enter go
/// to the next question (Space ticks the option the focus is on, if any), Left and Right move, M
/// sets or clears the mark, S shows the answer. Each key clicks its button, so it does exactly what
/// the click does, and nothing while the button is hidden or disabled. The buttons' tooltips name
/// their keys.
void installAnswerShortcuts(QWidget* window, const AnswerButtons& buttons);

}  // namespace zr
