#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "storage/Database.h"

namespace zr {

/// One column as the bank stores it.
struct ColumnDef {
    QString name;
    QString type;  ///< declared SQL type, widths included: varchar(14), text, boolean, double
    bool isFlag() const { return type.startsWith(QStringLiteral("boolean")); }
};

struct TableDef {
    QString name;
    QList<ColumnDef> columns;
    QStringList columnNames() const;
};

/// Every table of a bank file in creation order, columns in their stored order. Several
/// readers address columns by position and the updater copies rows column by column, so
/// this order is part of the file format.
const QList<TableDef>& bankTables();
/// The table named `name`; throws DbError for a name that is not part of the bank.
const TableDef& bankTable(const QString& name);

/// Columns of the working table `tmp`: the columns of ma_id, cap_id, ex_page_id and
/// test_page side by side, a name that occurs in more than one of them prefixed with the
/// table's letter (a, b, c, d) and an underscore.
QList<ColumnDef> tmpColumns();

/// Creates every table and index of an empty bank in `db`.
void createBankSchema(Database& db);

/// Brings the indexes of a bank made by an earlier version up to those of a new one; quick
/// when they are already there. Only the program that owns the bank calls it: a bank that is
/// merely read (a merge's source) stays as it was.
void upgradeBankIndexes(Database& db);

/// Creates a new, empty bank file at `path` (failing when the file exists) and returns it
/// open. Tests, the bank tool and benchmarks all start from here.
Database createBank(const QString& path, const QByteArray& key = {});

/// Whether opening a bank switches it to the write-ahead log the two programs share it with,
/// or leaves its journal mode as it is (an author's bank the bank tool only reads).
enum class BankJournal { WriteAhead, AsItIs };

/// Opens the bank at `path` and checks that it holds the bank's tables, so a file that is
/// a database of some other kind fails at open like a damaged one, and is left unchanged.
Database openBank(const QString& path, const QByteArray& key = {},
                  BankJournal journal = BankJournal::WriteAhead);

/// Path of the bank inside a program folder: data/sys.htm.
QString bankPath(const QString& programFolder);

/// Appended to a query wherever rows must come in the order they were written.
inline const QString kWrittenOrder = QStringLiteral(" order by rowid");

/// Fills `tmp` with the joined rows of one attempt (the key is bound as the only
/// parameter), in the order the attempt's answer records were written: the refill of an
/// attempt that is looked back on.
inline const QString kFillTmpSql = QStringLiteral(
    "insert into tmp select * from ma_id a,cap_id b,ex_page_id c,test_page d"
    " where a.m_id=b.m_id and b.c_id=c.c_id and c.p_id=d.p_id and d.page_id=?"
    " order by d.rowid");

}  // namespace zr
