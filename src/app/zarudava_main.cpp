#include <QDate>
#include <QDir>

#include "ErrorReportingApplication.h"
#include "MainState.h"
#include "NetworkStatus.h"
#include "Panels.h"
#include "ProgramEntry.h"
#include "QtDialogs.h"
#include "Rara_vore.h"
#include "Settings.h"
#include "SingleInstance.h"
#include "SystemClock.h"
#include "SystemRandom.h"
#include "Tflash.h"
#include "WebEngineSetup.h"

using namespace Qt::StringLiterals;

int main(int argc, char** argv) {
    zr::prepareWebEngine();
    zr::ErrorReportingApplication app(argc, argv);
    app.setApplicationName(u"zarudava"_s);
    zr::QtDialogs dialogs;
    app.setDialogs(&dialogs);

    zr::SingleInstance instance;
    if (!zr::claimSingleInstance(instance, dialogs)) {
        return 0;
    }

    zr::SystemClock clock;
    zr::SystemRandom random;
    zr::MainState state;
    state.programFolder = QCoreApplication::applicationDirPath();
    state.dialogs = &dialogs;
    state.clock = &clock;
    state.random = &random;
    state.isOnline = &zr::isOnline;
    app.setErrorCaption(state.app_title);
    // Pages and pictures are also looked up relative to the working folder.
    QDir::setCurrent(state.programFolder);
    return zr::runMainWindow(state, &zr::installPanels);
}
