#pragma once

#include <QString>

#include "BankBuilder.h"
#include "storage/Database.h"

namespace zr::bankio {

/// Writes every table of `db` that has rows to `<folder>/<table>.csv`: a header of the
/// stored column names in stored order, then the rows in the order they were written, so a
/// build from the folder gives the same bank back. `folder` is created when missing. A
/// `<table>.csv` left there for a table that is now empty is removed, so the folder never
/// holds rows the bank does not. Other files are left alone. Every file is written beside the
/// folder first and moved in only when the whole bank was read, so a damaged bank changes
/// nothing. Throws FileError when a file cannot be written, DbError when the bank cannot be
/// read.
TableCounts exportBank(Database& db, const QString& folder);

}  // namespace zr::bankio
