#include "quiz/ui/StartRun.h"

#include "platform/ui/ProgressBox.h"
#include "platform/ui/WaitBox.h"
#include "storage/Database.h"

using namespace Qt::StringLiterals;

namespace zr {

void runStart(const StartPlace& place, qint64 questions,
              const std::function<void(Database&, const StartProgress&)>& build) {
    if (questions <= kLargeStart) {
        const WaitBox::Shown wait(place.preparingBox);
        build(place.bank, {});
        return;
    }
    // Tens of thousands of records and working rows take seconds, with a password many: they
    // are written on a connection of their own on another thread, while the window shows how
    // far it is and "取消" can stop it with nothing written.
    const QString path = place.bank.path();
    ProgressBox::run(place.window, u"请稍等.正在配置题目选择库....."_s,
                     [&](const ProgressReport& report) {
                         Database own(path, place.key);
                         build(own, report);
                     });
}

}  // namespace zr
