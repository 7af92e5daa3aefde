#include "platform/ui/WebEngineSetup.h"

#include <unistd.h>

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdio>

using namespace Qt::StringLiterals;

namespace zr {

namespace {

QtMessageHandler previousHandler = nullptr;

bool isLateStartWarning(const QString& message) {
    static const char* const starts[] = {
        "Qt WebEngine seems to be initialized from a plugin.",
        "QtWebEngineQuick::initialize() called with QCoreApplication object already created",
        "Attribute Qt::AA_ShareOpenGLContexts must be set before QCoreApplication is created.",
    };
    for (const char* start : starts) {
        if (message.startsWith(QLatin1StringView(start))) {
            return true;
        }
    }
    return false;
}

void passAllButLateStartWarnings(QtMsgType type, const QMessageLogContext& context,
                                 const QString& message) {
    if (type == QtWarningMsg && isLateStartWarning(message)) {
        return;
    }
    if (previousHandler != nullptr) {
        previousHandler(type, context, message);
    } else {
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
    }
}

}  // namespace

void prepareWebEngine() {
    // The sandbox relies on user namespaces that root may not enter; as any other user it
    // stays on.
    if (geteuid() == 0) {
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    }
}

void tellWebEngineColourScheme(bool dark) {
    // Split by hand: a regular expression here would load and set up its engine before the
    // first window paints, for one flag.
    const QString scheme = u"--blink-settings=preferredColorScheme="_s;
    QStringList flags = qEnvironmentVariable("QTWEBENGINE_CHROMIUM_FLAGS")
                            .simplified()
                            .split(u' ', Qt::SkipEmptyParts);
    flags.removeIf([&](const QString& flag) { return flag.startsWith(scheme); });
    // The engine's own numbering of the scheme: 0 dark, 1 light.
    flags.append(scheme + (dark ? u'0' : u'1'));
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags.join(u' ').toUtf8());
}

void quietWebEngineLateStartWarnings() {
    static bool installed = false;
    if (!installed) {
        installed = true;
        previousHandler = qInstallMessageHandler(&passAllButLateStartWarnings);
    }
}

}  // namespace zr
