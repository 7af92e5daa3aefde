#pragma once

#include <QFunctionPointer>
#include <QString>

namespace zr {

/// The function `symbol` of the module `name`, found as findProgramModuleFunction() finds it.
/// Throws FileError starting with `failure` and the loader's reasons when it is not found.
QFunctionPointer programModuleFunction(const QString& name, const char* symbol,
                                       const QString& failure);

}  // namespace zr
