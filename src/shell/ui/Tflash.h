#pragma once

#include <QWidget>

class QLabel;

namespace zr {

/// The splash window shown while the program starts; closing it only hides it.
class Tflash : public QWidget {
    Q_OBJECT
public:
    explicit Tflash(const QString& programFolder);
    /// Shows `text` in the status line and paints it at once.
    void setStatus(const QString& text);

private:
    QLabel* m_status;
};

}  // namespace zr
