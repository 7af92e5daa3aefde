/*
 * Changes the screen mode by running xrandr as a child process and reading its text output.
 * switchTo() queries the outputs, picks one, checks that it offers the wanted mode and only then
 * sets it, noting the output and its former mode. restore() uses that note and clears it on
 * success. Each step that fails leaves its reason in the message and ends the call with false. The
 * calls block until xrandr has ended or a time limit has passed.
 */
#include "platform/ui/DisplayMode.h"

#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

namespace zr {

namespace {

// Holds for each wait on its own: starting, finishing and ending after a kill can together take
// three times as long.
constexpr int kXrandrTimeoutMs = 10000;

// One connected output of `xrandr --query`: its name, the mode in use and the modes it has.
struct Output {
    QString name;
    bool primary = false;
    QString currentMode;
    QStringList modes;
};

// Reads the outputs from `xrandr --query`. Output lines start in the first column
// ("HDMI-1 connected primary 1920x1080+0+0 ..."); their mode lines are indented and mark the
// mode in use with '*' ("   1280x720  60.00*+  50.00").
QList<Output> connectedOutputs(const QString& query) {
    QList<Output> outputs;
    bool inConnected = false;
    const QStringList lines = query.split(u'\n');
    for (const QString& line : lines) {
        const QStringList words = line.simplified().split(u' ', Qt::SkipEmptyParts);
        if (words.isEmpty()) {
            continue;
        }
        if (!line.front().isSpace()) {
            // Whole words are compared, so "disconnected" does not match. Any other line in the
            // first column, such as the "Screen 0:" heading, also ends the current output's block.
            inConnected = words.size() > 1 && words[1] == u"connected"_s;
            if (inConnected) {
                Output output;
                output.name = words[0];
                output.primary = words.size() > 2 && words[2] == u"primary"_s;
                outputs.append(output);
            }
            continue;
        }
        if (!inConnected) {
            continue;
        }
        // The flag is true only after an output was appended, so the list has a last element here.
        Output& output = outputs.last();
        output.modes.append(words[0]);
        for (qsizetype i = 1; i < words.size(); ++i) {
            // The star is attached to the rate, not to the mode: in "1280x720 60.00*+ 50.00" the
            // second word holds it and the first is the mode's name.
            if (words[i].contains(u'*')) {
                output.currentMode = words[0];
            }
        }
    }
    return outputs;
}

// The primary output, else the first connected one that shows a picture.
const Output* mainOutput(const QList<Output>& outputs) {
    // The result points into `outputs`, so the caller must keep that list alive and unchanged
    // while using it.
    const Output* found = nullptr;
    for (const Output& output : outputs) {
        // An output that is connected but switched off has no starred mode; it is passed over even
        // when it is the primary one.
        if (output.currentMode.isEmpty()) {
            continue;
        }
        if (output.primary) {
            return &output;
        }
        if (found == nullptr) {
            found = &output;
        }
    }
    return found;
}

}  // namespace

DisplayMode::DisplayMode()
    : DisplayMode(QGuiApplication::platformName(), QStandardPaths::findExecutable(u"xrandr"_s)) {}

DisplayMode::DisplayMode(const QString& platformName, const QString& xrandrProgram)
    : m_platform(platformName), m_xrandr(xrandrProgram) {}

QSize DisplayMode::screenSize() const {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->size() : QSize();
}

// Runs xrandr to its end and reports success only for a normal exit with code 0. `output` may be
// null when the text is not needed, and is written only on success.
bool DisplayMode::runXrandr(const QStringList& arguments, QByteArray* output) {
    QProcess process;
    process.start(m_xrandr, arguments);
    if (!process.waitForStarted(kXrandrTimeoutMs)) {
        m_message = u"cannot start "_s + m_xrandr + u": "_s + process.errorString();
        return false;
    }
    if (!process.waitForFinished(kXrandrTimeoutMs)) {
        // The second wait lets the killed process end before the QProcess object is destroyed.
        process.kill();
        process.waitForFinished(kXrandrTimeoutMs);
        m_message = m_xrandr + u" did not answer in time"_s;
        return false;
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        m_message = m_xrandr + u" "_s + arguments.join(u' ') + u" failed: "_s +
                    QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
        return false;
    }
    if (output != nullptr) {
        *output = process.readAllStandardOutput();
    }
    return true;
}

bool DisplayMode::switchTo(const QSize& size) {
    if (m_platform != u"xcb"_s) {
        m_message =
            u"the display mode can only be switched on X11, not on \""_s + m_platform + u"\""_s;
        return false;
    }
    if (m_xrandr.isEmpty()) {
        m_message = u"xrandr is not installed"_s;
        return false;
    }
    QByteArray query;
    if (!runXrandr({u"--query"_s}, &query)) {
        return false;
    }
    const QList<Output> outputs = connectedOutputs(QString::fromLocal8Bit(query));
    const Output* output = mainOutput(outputs);
    if (output == nullptr) {
        m_message = u"xrandr shows no connected output in use"_s;
        return false;
    }
    // Builds the name as xrandr lists it, so 1024 by 768 becomes "1024x768"; the comparison with
    // the output's modes is exact.
    const QString mode = u"%1x%2"_s.arg(size.width()).arg(size.height());
    if (!output->modes.contains(mode)) {
        m_message = u"output "_s + output->name + u" has no mode "_s + mode;
        return false;
    }
    // Counts as success but notes nothing, so this call alone gives restore() nothing to put back.
    if (output->currentMode == mode) {
        m_message = u"output "_s + output->name + u" already shows "_s + mode;
        return true;
    }
    const QString name = output->name;
    const QString original = output->currentMode;
    if (!runXrandr({u"--output"_s, name, u"--mode"_s, mode}, nullptr)) {
        return false;
    }
    // Only the first switch remembers what to go back to.
    if (m_changedOutput.isEmpty()) {
        // Going from 800x600 to 1024x768 and then to 1280x720 keeps 800x600 as the mode to return
        // to.
        m_changedOutput = name;
        m_originalMode = original;
    }
    m_message = u"output "_s + name + u" switched from "_s + original + u" to "_s + mode;
    return true;
}

bool DisplayMode::restore() {
    if (!isChanged()) {
        m_message = u"the display mode was not changed"_s;
        return true;
    }
    // A failure keeps the noted output and mode, so isChanged() stays true and restore() can be
    // called again.
    if (!runXrandr({u"--output"_s, m_changedOutput, u"--mode"_s, m_originalMode}, nullptr)) {
        return false;
    }
    m_message = u"output "_s + m_changedOutput + u" restored to "_s + m_originalMode;
    m_changedOutput.clear();
    m_originalMode.clear();
    return true;
}

}  // namespace zr
