/*
 * Looks a function up in a module by trying one folder after the other; the first place that has
 * it wins.
 */
#include "platform/ProgramModule.h"

#include <QCoreApplication>
#include <QLibrary>

using namespace Qt::StringLiterals;

namespace zr {

QFunctionPointer findProgramModuleFunction(const QString& name, const char* symbol,
                                           QString& reasons) {
    const QString inFolder = u"/lib/"_s + name;
    QStringList candidates{QCoreApplication::applicationDirPath() + inFolder};
    const QString appDir = qEnvironmentVariable("ZR_APP_DIR");
    if (!appDir.isEmpty()) {
        candidates.append(appDir + inFolder);
    }
    reasons.clear();
    for (const QString& path : candidates) {
        // QLibrary does not unload when it is destroyed, so the returned pointer outlives
        // `module`.
        QLibrary module(path);
        if (const QFunctionPointer function = module.resolve(symbol)) {
            return function;
        }
        // A success at the second place leaves the first place's reason here, so only a null
        // return means failure.
        reasons += u"\n"_s + module.errorString();
    }
    return nullptr;
}

}  // namespace zr
