#pragma once

#include <QFunctionPointer>
#include <QString>

namespace zr {

/// The function `symbol` of the module `name` (without its suffix) in lib/ of the program
/// folder, or of the folder ZR_APP_DIR names (tests run outside the program folder). The
/// module stays loaded for the rest of the run. Throws FileError starting with `failure`
/// and the loader's reasons when neither place has it.
QFunctionPointer programModuleFunction(const QString& name, const char* symbol,
                                       const QString& failure);

}  // namespace zr
