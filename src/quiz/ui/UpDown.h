#pragma once

#include <QWidget>

class QLineEdit;
class QToolButton;

namespace zr {

/// A pair of arrow buttons that steps the whole number in a text field within a range. The
/// field stays a plain text field: the user may type a number beyond the range, or any text,
/// and whoever reads the field decides what it accepts. The arrows (and the Up and Down keys
/// in the field) only ever write numbers within the range.
class UpDown : public QWidget {
    Q_OBJECT
public:
    /// Names the arrows after `buddy`'s accessible name, so name the field first.
    UpDown(const QString& name, QLineEdit* buddy, int minimum, int maximum, QWidget* parent);

    int minimum() const { return m_minimum; }
    int maximum() const { return m_maximum; }
    void setMaximum(int maximum);

    /// Moves the field's number by `steps`, clamped to the range. A field that holds no whole
    /// number starts from the lower end.
    void stepBy(int steps);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* m_buddy;
    QToolButton* m_up;
    QToolButton* m_down;
    int m_minimum;
    int m_maximum;
};

}  // namespace zr
