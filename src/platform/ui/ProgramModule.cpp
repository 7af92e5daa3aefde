#include "platform/ui/ProgramModule.h"

#include <QCoreApplication>
#include <QLibrary>

#include "storage/Errors.h"

using namespace Qt::StringLiterals;

namespace zr {

QFunctionPointer programModuleFunction(const QString& name, const char* symbol,
                                       const QString& failure) {
    const QString inFolder = u"/lib/"_s + name;
    QStringList candidates{QCoreApplication::applicationDirPath() + inFolder};
    const QString appDir = qEnvironmentVariable("ZR_APP_DIR");
    if (!appDir.isEmpty()) {
        candidates.append(appDir + inFolder);
    }
    QString reasons;
    for (const QString& path : candidates) {
        QLibrary module(path);
        if (const QFunctionPointer function = module.resolve(symbol)) {
            return function;
        }
        reasons += u"\n"_s + module.errorString();
    }
    throw FileError(failure + reasons);
}

}  // namespace zr
