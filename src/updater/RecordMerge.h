#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>

#include "storage/Database.h"

namespace zr {

/// One content table the merge brings over: its key columns by position and the label of
/// its line in the report.
struct MergedTable {
    QString name;
    QList<int> keyPositions;  ///< 0-based positions of the columns that identify a row
    QString label;
};

/// The seven content tables in the order they are merged. Tables of the user's own records
/// (answer records, summaries, working tables, the login) are not among them.
const QList<MergedTable>& mergedTables();

/// What one merge did: rows appended per table, in the order of mergedTables().
struct MergeResult {
    QList<int> appended;
    /// The report of 14 lines: per table its label, the count and "  条", then a line of
    /// 55 hyphens.
    QString reportText() const;
};

/// The bank of `programFolder` opened for a merge. Throws DbError saying, in the user's
/// words first, that it cannot be opened.
Database openLocalBank(const QString& programFolder, const QByteArray& key);

/// Brings the content tables of the bank at `sourcePath` into `local`: a source row whose
/// key the local table holds overwrites the first such local row in place, column by
/// column by position; a row the local table lacks is appended and counted; nothing is
/// deleted. Keys are compared as stored, a null key matching a null key. The local bank
/// itself or one of its journals as the source throws DbError. The source is opened with `key` (the
/// local bank's password), and checked whole before anything is written: a source that cannot be
/// read with it, or that lacks a table or a column, throws DbError saying which. The local bank is
/// then copied to its path +
/// ".bak" and every table is merged in one transaction, so a failure leaves it exactly as
/// it was. `tableDone` is called with 1 … 7 as each table is finished.
MergeResult mergeBank(Database& local, const QString& sourcePath, const QByteArray& key,
                      const std::function<void(int step)>& tableDone = {});

}  // namespace zr
