/*
 * Starts the updater: it reads the command line, sets up the application and its dialogs, picks
 * the program folder, and hands everything to the one window in an UpdaterContext. Without
 * parameters it shows a notice and exits with 0; an AppError during the setup is shown in a box
 * and gives 1.
 */
#include <QCommandLineParser>
#include <QDir>

#include "platform/CommandLine.h"
#include "platform/NetworkStatus.h"
#include "platform/SystemClock.h"
#include "platform/ui/ErrorReportingApplication.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/QtDialogs.h"
#include "platform/ui/ThemeStart.h"
#include "storage/Errors.h"
#include "storage/ProgramFolder.h"
#include "storage/Settings.h"
#include "updater/UpdaterStart.h"
#include "updater/ui/Tupdate_tools.h"

using namespace Qt::StringLiterals;

int main(int argc, char** argv) {
    QCoreApplication::setApplicationName(u"zarudava-update"_s);
    QCoreApplication::setApplicationVersion(QStringLiteral(ZR_VERSION));
    QCommandLineParser commandLine;
    zr::describeUpdaterCommandLine(commandLine);
    // A value here is an exit code, so the program ends before any application object or window is
    // created.
    if (const std::optional<int> exitCode = zr::readCommandLine(commandLine, argc, argv)) {
        return *exitCode;
    }
    zr::ErrorReportingApplication app(argc, argv);
    app.setErrorCaption(zr::kUpdaterTitle);
    zr::useTextFaceEverywhere();
    zr::QtDialogs dialogs;
    app.setDialogs(&dialogs);

    const std::optional<zr::UpdaterArguments> arguments =
        zr::updaterArguments(commandLine.positionalArguments());
    if (!arguments) {
        dialogs.inform(u"本程序不作为单独使用! "_s, zr::kUpdaterTitle);
        return 0;
    }
    // The context keeps this object's address, so the clock is declared outside the try block and
    // outlives the window.
    zr::SystemClock clock;
    try {
        // The same folder the program chose: its own, or the user's when that is read-only.
        const QString programFolder =
            zr::chooseProgramFolder(QCoreApplication::applicationDirPath());
        QDir::setCurrent(programFolder);
        // In the colours the user chose for the program, and following the desktop as it does.
        zr::startTheme(zr::settingsPath(programFolder), &app);
        // The theme is started before this point because the window's constructor already resolves
        // its colours through themed().
        zr::UpdaterContext context{
            programFolder, arguments->baseUrl, arguments->localListTime, zr::bankKey(programFolder),
            &clock,        &zr::isOnline};
        zr::Tupdate_tools window(std::move(context), dialogs);
        window.show();
        return app.exec();
    } catch (const zr::AppError& error) {
        dialogs.inform(error.message(), zr::kUpdaterTitle, zr::Severity::Error);
        return 1;
    }
}
