#pragma once

#include <QDateTime>
#include <QString>

#include "storage/Database.h"

namespace zr {

/// The key for an attempt started at `start`: its local time as "yyyyMMddhhmmss", moved on
/// by a second at a time while an answer record or a summary already holds it.
QString freeAttemptKey(Database& db, QDateTime start);

}  // namespace zr
