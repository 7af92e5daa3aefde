#pragma once

#include <QSize>
#include <QString>
#include <QStringList>

namespace zr {

/// Reads the screen size and switches the display of a small screen to a bigger mode while
/// the program runs, and back at its end. On X11 it drives the `xrandr` command; elsewhere
/// (Wayland, offscreen, no xrandr) switching does nothing and lastMessage() says why. Nothing
/// here throws: a failed switch only leaves the screen as it was.
class DisplayMode {
public:
    /// Uses the running platform and the `xrandr` found on PATH.
    DisplayMode();

    /// Uses the given platform name ("xcb" is X11) and xrandr program, which may be empty for
    /// "not installed"; tests pass a stand-in program.
    DisplayMode(const QString& platformName, const QString& xrandrProgram);

    /// The size of the primary screen in pixels; empty when there is no screen.
    QSize screenSize() const;

    /// Switches the primary output to the mode `size` (for example 1024 × 768). Rate and
    /// colour depth are left to the system, and nothing is stored as the user's setting.
    /// False, with lastMessage() set, when the switch was not possible.
    bool switchTo(const QSize& size);

    /// Puts back the mode that was in use before the first successful switchTo(); true when
    /// there was nothing to put back or it was put back.
    bool restore();

    /// True between a successful switchTo() and restore().
    bool isChanged() const { return !m_changedOutput.isEmpty(); }

    /// What the last switchTo() or restore() did or why it did nothing.
    QString lastMessage() const { return m_message; }

private:
    bool runXrandr(const QStringList& arguments, QByteArray* output);

    QString m_platform;
    QString m_xrandr;
    QString m_changedOutput;
    QString m_originalMode;
    QString m_message;
};

}  // namespace zr
