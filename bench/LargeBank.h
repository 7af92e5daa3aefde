#pragma once

#include <QString>

#include "Database.h"

namespace zr::bench {

/// Shape of a generated bank: courses × chapters, each chapter with this many questions of
/// each type, and a number of finished attempts already on record.
struct BankShape {
    int courses = 4;
    int chaptersPerCourse = 25;
    int questionsPerType = 200;  ///< per chapter: 600 questions, 60 000 in the default bank
    int pastAttempts = 200;      ///< each with 50 answer records and a summary row
};

/// Creates a bank at `path` filled with `shape`; question texts are short but realistic in
/// form (Chinese text, four to six options, answer letters of every type).
Database makeLargeBank(const QString& path, const BankShape& shape);

}  // namespace zr::bench
