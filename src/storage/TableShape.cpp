#include "storage/TableShape.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace zr {

namespace {

const QString kProbe = u"zr_shape_probe"_s;

// Name, declared type and place in the key of every column, in order: what a statement of
// ours relies on. A pragma takes no bound value; the names are ours and quoted.
QStringList columnsOf(Database& db, const QString& schema, const QString& table) {
    QString quoted = table;
    quoted.replace(u'"', u"\"\""_s);
    Statement info = db.prepare(u"pragma "_s + schema + u".table_info(\""_s + quoted + u"\")"_s);
    QStringList columns;
    while (info.next()) {
        columns << info.text(u"name"_s).toLower() + u' ' + info.text(u"type"_s).toLower() + u' ' +
                       info.text(u"pk"_s);
    }
    return columns;
}

}  // namespace

QString TableShape::createSql() const {
    return u"create table if not exists "_s + name + u' ' + body;
}

bool hasShape(Database& db, const TableShape& shape) {
    if (!db.hasTable(shape.name)) {
        return false;
    }
    // The expected columns are read the same way from a scratch copy made by the same
    // statement, so the shape is written once, in the create statement.
    db.exec(u"drop table if exists temp."_s + kProbe);
    db.exec(u"create temp table "_s + kProbe + u' ' + shape.body);
    const QStringList expected = columnsOf(db, u"temp"_s, kProbe);
    db.exec(u"drop table temp."_s + kProbe);
    return columnsOf(db, u"main"_s, shape.name) == expected;
}

}  // namespace zr
