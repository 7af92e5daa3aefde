/*
 * Turns a failed lookup into an exception: findProgramModuleFunction() is handed `reasons`, which
 * is joined to `failure` without a separator.
 */
#include "platform/ui/ProgramModule.h"

#include "platform/ProgramModule.h"
#include "storage/Errors.h"

namespace zr {

QFunctionPointer programModuleFunction(const QString& name, const char* symbol,
                                       const QString& failure) {
    QString reasons;
    if (const QFunctionPointer function = findProgramModuleFunction(name, symbol, reasons)) {
        return function;
    }
    throw FileError(failure + reasons);
}

}  // namespace zr
