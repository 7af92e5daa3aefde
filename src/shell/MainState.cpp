#include "shell/MainState.h"

namespace zr {

Database& MainState::bank() const {
    if (!db) {
        throw DbError(QStringLiteral("the question bank is not open"));
    }
    return *db;
}

}  // namespace zr
