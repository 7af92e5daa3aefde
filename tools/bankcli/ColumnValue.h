#pragma once

#include <QString>
#include <QVariant>

#include "storage/Schema.h"

namespace zr::bankio {

/// The value a CSV field stores in `column`, converted by the column's declared type: text
/// within its varchar width, 0 or 1 for a yes/no column (true/false in any case accepted),
/// a finite number for double, a whole number for integer. An empty field stores empty text
/// in a text column and NULL (an invalid QVariant) in a number column; a yes/no column needs
/// a value. A field that does not fit sets `problem` to the reason.
QVariant columnValue(const ColumnDef& column, const QString& field, QString* problem);

/// The width of a varchar(n) column, or -1 for a column without one.
int columnWidth(const ColumnDef& column);

/// A stored value as the export writes it: NULL as an empty field, numbers in their shortest
/// form that reads back to the same value (0.5, 1, 12.25).
QString fieldText(const QVariant& value);

}  // namespace zr::bankio
