#pragma once

#include <QWidget>

#include "exam/Calculator.h"

class QLabel;

namespace zr {

/// "计算器": a small calculator window above the exam window, non-modal, with the keys of
/// Calculator as buttons and from the keyboard (digits, point, + - * /, Enter or = for the
/// result, % , Backspace, Escape to clear, Delete to clear the entry).
class CalculatorWindow : public QWidget {
    Q_OBJECT
public:
    explicit CalculatorWindow(QWidget* owner);

    /// Presses one key by its caption, as a click on its button does.
    void press(const QString& key);
    QString displayText() const;

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void refresh();

    Calculator m_calculator;
    QLabel* m_display;
    QLabel* m_memory;
};

}  // namespace zr
