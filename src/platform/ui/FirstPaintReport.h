#pragma once

#include <QObject>

class QWidget;

namespace zr {

/// For the start-up benchmark: when the environment variable ZR_REPORT_FIRST_PAINT is set,
/// the window given to installIfAsked() prints, as its first paint begins, the time since the
/// process started and the resident memory, then ends the program. Its value is either
/// the launch moment in seconds since the epoch (as the shell's $EPOCHREALTIME gives it;
/// exact) or a flag such as 1 to take the kernel's start time of the process (10 ms steps).
class FirstPaintReport : public QObject {
    Q_OBJECT
public:
    /// Watches `window` if the report is asked for; does nothing otherwise.
    static void installIfAsked(QWidget& window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    FirstPaintReport(QWidget& window, QByteArray launch);
    void report() const;

    QByteArray m_launch;
    bool m_painted = false;
};

}  // namespace zr
