#include "shell/ui/ProgramEntry.h"

#include <QApplication>

#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/SingleInstance.h"
#include "platform/ui/FirstPaintReport.h"
#include "shell/MainState.h"
#include "shell/ui/Rara_vore.h"
#include "shell/ui/Tflash.h"
#include "shell/ui/ThemeSetting.h"

using namespace Qt::StringLiterals;

namespace zr {

bool claimSingleInstance(SingleInstance& instance, Dialogs& dialogs) {
    if (instance.tryAcquire()) {
        return true;
    }
    dialogs.inform(u"提示：本程序已在运行中..."_s, QString());
    return false;
}

int runMainWindow(MainState& state, const PanelInstaller& installPanels) {
    std::unique_ptr<Tflash> splash;
    std::unique_ptr<Rara_vore> window;
    startTheme(settingsPath(state.programFolder), qApp);
    try {
        splash = std::make_unique<Tflash>(state.programFolder);
        splash->show();
        splash->setStatus(u"请稍等,程序正在构建环境需求...."_s);
        state.settings = loadSettings(settingsPath(state.programFolder), state.clock->now().date());
        window = std::make_unique<Rara_vore>(state, splash.get());
        if (installPanels) {
            installPanels(*window);
        }
    } catch (const std::exception& error) {
        // Without its settings or pictures the main window cannot exist; say why and end.
        if (splash) {
            splash->hide();
        }
        state.dialogs->inform(QString::fromUtf8(error.what()), state.app_title, Severity::Error);
        return 1;
    }
    splash->setStatus(u"请稍等,正在初始化数据及调整屏幕尺寸...."_s);
    // A start that fails after the window exists (no bank, login cancelled) ends the run.
    QObject::connect(window.get(), &Rara_vore::startupFinished, [](bool ok) {
        if (!ok) {
            QCoreApplication::exit(1);
        }
    });
    FirstPaintReport::installIfAsked(*window);
    // From here the window deletes the splash, at its first showing.
    splash.release();
    window->show();
    return QApplication::exec();
}

}  // namespace zr
