#pragma once

#include <QFunctionPointer>
#include <QString>

namespace zr {

/// The function `symbol` of the module `name` (without its suffix) in lib/ of the program
/// folder, or of the folder ZR_APP_DIR names (tests run outside the program folder); null when
/// neither place has it, with the loader's reasons, a line for each place, in `reasons`. The
/// module stays loaded for the rest of the run.
QFunctionPointer findProgramModuleFunction(const QString& name, const char* symbol,
                                           QString& reasons);

}  // namespace zr
