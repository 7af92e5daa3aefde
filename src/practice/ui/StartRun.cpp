#include "practice/ui/StartRun.h"

#include "platform/ui/ProgressBox.h"
#include "platform/ui/WaitBox.h"
#include "shell/MainState.h"
#include "shell/host/MainWindowHost.h"

using namespace Qt::StringLiterals;

namespace zr {

void runStart(MainWindowHost& window, qint64 questions,
              const std::function<void(Database&, const BuildProgress&)>& build) {
    MainState& state = window.state();
    if (questions <= kLargeStart) {
        const WaitBox::Shown wait(window.preparingBox());
        build(state.bank(), {});
        return;
    }
    // Tens of thousands of records and working rows take seconds, with a password many: they
    // are written on a connection of their own on another thread, while the window shows how
    // far it is and "取消" can stop it with nothing written.
    const QString path = state.bank().path();
    const QByteArray key = state.settings.user_pid.toUtf8();
    ProgressBox::run(window.window(), u"请稍等.正在配置题目选择库....."_s,
                     [&](const ProgressReport& report) {
                         Database own(path, key);
                         build(own, report);
                     });
}

}  // namespace zr
