#pragma once

#include <QWidget>

class QGroupBox;
class QPushButton;
class QRadioButton;

namespace zr {

/// The bottom bar (Panel1) of the exam window: the show/hide-answer choice (GroupBox1) and the
/// buttons for marking, the calculator and the moves. The window connects and answers them.
class TexBottomBar : public QWidget {
    Q_OBJECT
public:
    /// The controls the window connects.
    struct Controls {
        QGroupBox* choice = nullptr;         ///< GroupBox1
        QRadioButton* hideAnswer = nullptr;  ///< RadioButton1
        QRadioButton* showAnswer = nullptr;  ///< RadioButton2
        QPushButton* mark = nullptr;         ///< Button2
        QPushButton* calculator = nullptr;   ///< Button3
        QPushButton* previous = nullptr;     ///< Button4
        QPushButton* choose = nullptr;       ///< Button5
        QPushButton* next = nullptr;         ///< Button6
    };

    explicit TexBottomBar(QWidget* parent = nullptr);

    const Controls& controls() const { return m_controls; }

private:
    Controls m_controls;
};

}  // namespace zr
