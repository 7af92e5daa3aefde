#pragma once

#include <QString>

namespace zr::test {

/// True when a shared library whose file name starts with `namePrefix` (such as
/// "libQt6WebEngineCore") is mapped into this process. Tests use it to show that a large
/// library is loaded only once something needs it.
bool isLibraryLoaded(const QString& namePrefix);

}  // namespace zr::test
