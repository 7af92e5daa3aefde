#include "platform/ui/FirstPaintReport.h"

#include <time.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QTimer>
#include <QWidget>
#include <cstdio>

namespace zr {

namespace {

double secondsOf(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// Seconds since the kernel created this process, in steps of a clock tick.
double secondsSinceProcessStart() {
    QFile stat(QStringLiteral("/proc/self/stat"));
    if (!stat.open(QIODevice::ReadOnly)) {
        return -1;
    }
    const QByteArray text = stat.readAll();
    // The command name may hold spaces and parentheses; the fields after it do not. The
    // start time is the 20th field after the name.
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 20) {
        return -1;
    }
    const double started = fields[19].toDouble() / static_cast<double>(sysconf(_SC_CLK_TCK));
    return secondsOf(CLOCK_BOOTTIME) - started;
}

QByteArray residentKilobytes() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine()) {
            if (line.startsWith("VmRSS:")) {
                return line.mid(6).trimmed().split(' ').value(0);
            }
        }
    }
    return "?";
}

}  // namespace

FirstPaintReport::FirstPaintReport(QWidget& window, QByteArray launch)
    : QObject(&window), m_launch(std::move(launch)) {
    window.installEventFilter(this);
}

void FirstPaintReport::installIfAsked(QWidget& window) {
    if (qEnvironmentVariableIsSet("ZR_REPORT_FIRST_PAINT")) {
        new FirstPaintReport(window, qgetenv("ZR_REPORT_FIRST_PAINT"));
    }
}

bool FirstPaintReport::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Paint && !m_painted) {
        m_painted = true;
        // Measured as the painting starts: the program may paint from inside a start-up step
        // (a processEvents() call) and go on with others before control returns here.
        // Quitting waits for the event loop, so the painting still completes.
        report();
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    }
    return QObject::eventFilter(watched, event);
}

void FirstPaintReport::report() const {
    // A plain flag such as "1" is no moment since the epoch; any time after 2001 is.
    const double launch = m_launch.toDouble();
    const double elapsed =
        launch > 1e9 ? secondsOf(CLOCK_REALTIME) - launch : secondsSinceProcessStart();
    std::printf("first-paint ms=%.1f rss_kb=%s\n", elapsed * 1000.0,
                residentKilobytes().constData());
    std::fflush(stdout);
}

}  // namespace zr
