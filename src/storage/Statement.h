#pragma once

#include <QString>
#include <QVariant>
#include <QVariantList>

struct sqlite3;
struct sqlite3_stmt;

namespace zr {

/// The engine's text for the last failure on `db`, which the errors carry to the user.
QString engineText(sqlite3* db);

/// A prepared statement; rows are read by position or by column name.
class Statement {
public:
    Statement(Statement&& other) noexcept;
    Statement& operator=(Statement&& other) noexcept;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement();

    /// Binds `value` to the 1-based placeholder `index`; a null QVariant binds NULL and a bool
    /// binds 0 or 1.
    Statement& bind(int index, const QVariant& value);
    Statement& bindAll(const QVariantList& values);
    /// Binds the value at `column` of `row`'s current row as it is stored, with no
    /// conversion on the way (rows copied between files).
    Statement& bindColumn(int index, const Statement& row, int column);
    /// Steps to the next row; false when the statement is done.
    bool next();
    /// Runs to the end and returns the number of changed rows.
    int execute();
    /// Rewinds so the statement can run again with new bindings.
    void reset();

    int columnCount() const;
    QString columnName(int column) const;
    /// The position of a column by its name, compared without regard to case.
    int columnIndex(const QString& name) const;

    QVariant value(int column) const;
    QVariant value(const QString& name) const { return value(columnIndex(name)); }
    QString text(int column) const;
    /// True when the column holds SQL null.
    bool isNull(int column) const;
    /// True when `column` of the current row and `otherColumn` of `other`'s current row hold
    /// the same stored value: the same kind and the same bytes or number (null matches null).
    bool sameValue(int column, const Statement& other, int otherColumn) const;
    QString text(const QString& name) const { return text(columnIndex(name)); }
    double real(int column) const;
    double real(const QString& name) const { return real(columnIndex(name)); }
    qint64 integer(int column) const;
    qint64 integer(const QString& name) const { return integer(columnIndex(name)); }
    bool flag(int column) const { return integer(column) != 0; }
    bool flag(const QString& name) const { return flag(columnIndex(name)); }

private:
    friend class Database;
    Statement(sqlite3* db, sqlite3_stmt* stmt) : m_db(db), m_stmt(stmt) {}
    [[noreturn]] void fail() const;
    void checkColumn(int column) const;

    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_stmt = nullptr;
    bool m_hasRow = false;
};

}  // namespace zr
