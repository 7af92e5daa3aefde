#include "WebEngineSetup.h"

#include <unistd.h>

#include <QCoreApplication>

namespace zr {

void prepareWebEngine() {
    // The sandbox relies on user namespaces that root may not enter; as any other user it
    // stays on.
    if (geteuid() == 0) {
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    }
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}

}  // namespace zr
