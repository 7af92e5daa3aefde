#include "platform/ui/WebEngineSetup.h"

#include <unistd.h>

#include <QByteArray>
#include <QRegularExpression>
#include <QString>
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
    static const QRegularExpression earlier(u"\\s*--blink-settings=preferredColorScheme=\\d"_s);
    QString flags = qEnvironmentVariable("QTWEBENGINE_CHROMIUM_FLAGS");
    flags.remove(earlier);
    // The engine's own numbering of the scheme: 0 dark, 1 light.
    flags += u" --blink-settings=preferredColorScheme="_s + (dark ? u'0' : u'1');
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags.trimmed().toUtf8());
}

void quietWebEngineLateStartWarnings() {
    static bool installed = false;
    if (!installed) {
        installed = true;
        previousHandler = qInstallMessageHandler(&passAllButLateStartWarnings);
    }
}

}  // namespace zr
