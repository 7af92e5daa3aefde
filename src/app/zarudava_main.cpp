/*
 * Starts the desktop program and hands control to its main window. The command line is dealt with
 * first and may end the run before an application object exists. After that come the dialogs, the
 * single-instance claim and the shared state, and the choice of program folder completes that
 * state. The panels are passed on as a function, so the shell needs no knowledge of them.
 */
#include <QCommandLineParser>
#include <QDate>
#include <QDir>

#include "app/Panels.h"
#include "platform/CommandLine.h"
#include "platform/NetworkStatus.h"
#include "platform/SingleInstance.h"
#include "platform/SystemClock.h"
#include "platform/SystemRandom.h"
#include "platform/ui/ErrorReportingApplication.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/QtDialogs.h"
#include "platform/ui/WebEngineSetup.h"
#include "shell/MainState.h"
#include "shell/ui/ProgramEntry.h"
#include "shell/ui/Rara_vore.h"
#include "shell/ui/Tflash.h"
#include "storage/Errors.h"
#include "storage/ProgramFolder.h"
#include "storage/Settings.h"

using namespace Qt::StringLiterals;

int main(int argc, char** argv) {
    QCoreApplication::setApplicationName(u"zarudava"_s);
    QCoreApplication::setApplicationVersion(QStringLiteral(ZR_VERSION));
    QCommandLineParser commandLine;
    commandLine.setApplicationDescription(
        u"Exam preparation: practise a question bank chapter by chapter, sit timed mock "
        "exams and review mistakes. Runs on the bank of its program folder."_s);
    // A value means the command line already settled the run, and it becomes the exit code; an
    // empty optional lets the start continue.
    if (const std::optional<int> exitCode = zr::readCommandLine(commandLine, argc, argv)) {
        return *exitCode;
    }
    zr::prepareWebEngine();
    zr::ErrorReportingApplication app(argc, argv);
    // Wayland desktops match the window to its menu entry, and so its icon, by this name.
    app.setDesktopFileName(u"org.zarudava.Zarudava"_s);
    zr::useTextFaceEverywhere();
    zr::QtDialogs dialogs;
    app.setDialogs(&dialogs);

    zr::SingleInstance instance;
    if (!zr::claimSingleInstance(instance, dialogs)) {
        return 0;
    }

    zr::SystemClock clock;
    zr::SystemRandom random;
    // The state holds plain pointers to the locals above, which therefore have to be declared
    // before it and live until runMainWindow returns.
    zr::MainState state;
    state.dialogs = &dialogs;
    state.clock = &clock;
    state.random = &random;
    state.isOnline = &zr::isOnline;
    app.setErrorCaption(state.app_title);
    try {
        state.programFolder = zr::chooseProgramFolder(QCoreApplication::applicationDirPath());
    } catch (const zr::AppError& error) {
        dialogs.inform(error.message(), state.app_title, zr::Severity::Error);
        return 1;
    }
    // Pages and pictures are also looked up relative to the working folder.
    QDir::setCurrent(state.programFolder);
    return zr::runMainWindow(state, &zr::installPanels);
}
