#include "quiz/ui/StartRun.h"

#include <QLineEdit>
#include <QWidget>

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

FieldLookup childField(QWidget* owner) {
    return [owner](const QString& name) { return owner->findChild<QWidget*>(name); };
}

bool startAttempt(const StartPlace& place, Dialogs& dialogs, qint64 questions,
                  const std::function<StartVerdict(Database&, const StartProgress&)>& build,
                  const FieldLookup& fields, const std::function<void()>& open) {
    StartVerdict verdict;
    runStart(place, questions,
             [&](Database& db, const StartProgress& progress) { verdict = build(db, progress); });
    if (verdict.cancelled) {
        return false;
    }
    if (verdict.refusal) {
        showMessage(dialogs, *verdict.refusal);
        // An empty name would find the first child of any name.
        QWidget* field = verdict.focusField.isEmpty() ? nullptr : fields(verdict.focusField);
        if (field && field->isEnabled()) {
            field->setFocus();
            if (auto* edit = qobject_cast<QLineEdit*>(field)) {
                edit->selectAll();
            }
        }
        return false;
    }
    if (verdict.notice) {
        showMessage(dialogs, *verdict.notice);
    }
    open();
    return true;
}

}  // namespace zr
