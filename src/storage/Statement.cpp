/*
 * Wraps one prepared SQLite statement, which the object owns and finalizes. Values are bound
 * first, next steps from row to row, and the column readers fetch from the current row. m_hasRow
 * ties these together: next sets or clears it, and checkColumn refuses a read while it is false.
 * Engine failures in binding and stepping become DbError with the connection's latest message.
 */
#include "storage/Statement.h"

#include <sqlcipher/sqlite3.h>

#include <cstring>
#include <utility>

#include "storage/Errors.h"

using namespace Qt::StringLiterals;

namespace zr {

QString engineText(sqlite3* db) {
    // The engine hands back a null connection when it could not allocate one, so there is no
    // handle to ask for a message.
    return db ? QString::fromUtf8(sqlite3_errmsg(db)) : u"out of memory"_s;
}

// The source gives up its statement, so one object alone finalizes it; finalizing the null left
// behind does nothing.
Statement::Statement(Statement&& other) noexcept
    : m_db(other.m_db),
      m_stmt(std::exchange(other.m_stmt, nullptr)),
      m_hasRow(std::exchange(other.m_hasRow, false)) {}

Statement& Statement::operator=(Statement&& other) noexcept {
    // Without this test a self-move would finalize the statement and then go on holding the dead
    // pointer.
    if (this != &other) {
        sqlite3_finalize(m_stmt);
        m_db = other.m_db;
        m_stmt = std::exchange(other.m_stmt, nullptr);
        m_hasRow = std::exchange(other.m_hasRow, false);
    }
    return *this;
}

Statement::~Statement() {
    sqlite3_finalize(m_stmt);
}

void Statement::fail() const {
    throw DbError(engineText(m_db));
}

Statement& Statement::bind(int index, const QVariant& value) {
    int rc = SQLITE_OK;
    // Tested before the type, because a variant can carry a type and still be null; the switch
    // would bind such an Int as 0.
    if (value.isNull()) {
        rc = sqlite3_bind_null(m_stmt, index);
    } else {
        switch (value.typeId()) {
            case QMetaType::Bool:
            case QMetaType::Int:
            case QMetaType::UInt:
            case QMetaType::Long:
            case QMetaType::LongLong:
            case QMetaType::ULongLong:
                rc = sqlite3_bind_int64(m_stmt, index, value.toLongLong());
                break;
            case QMetaType::Double:
            case QMetaType::Float:
                rc = sqlite3_bind_double(m_stmt, index, value.toDouble());
                break;
            case QMetaType::QByteArray: {
                const QByteArray bytes = value.toByteArray();
                // SQLITE_TRANSIENT makes the engine copy the bytes during the call; the local
                // buffer is gone before the statement runs.
                rc = sqlite3_bind_blob64(m_stmt, index, bytes.constData(),
                                         sqlite3_uint64(bytes.size()), SQLITE_TRANSIENT);
                break;
            }
            default: {
                const QByteArray text = value.toString().toUtf8();
                rc =
                    sqlite3_bind_text64(m_stmt, index, text.constData(),
                                        sqlite3_uint64(text.size()), SQLITE_TRANSIENT, SQLITE_UTF8);
            }
        }
    }
    if (rc != SQLITE_OK) {
        fail();
    }
    return *this;
}

Statement& Statement::bindAll(const QVariantList& values) {
    for (int i = 0; i < values.size(); ++i) {
        // Placeholders count from 1, list positions from 0. A list that is too long fails in bind;
        // a short one leaves the remaining placeholders as they were.
        bind(i + 1, values.at(i));
    }
    return *this;
}

Statement& Statement::bindColumn(int index, const Statement& row, int column) {
    row.checkColumn(column);
    // The engine takes its own copy of the value, so `row` may step on afterwards.
    if (sqlite3_bind_value(m_stmt, index, sqlite3_column_value(row.m_stmt, column)) != SQLITE_OK) {
        fail();
    }
    return *this;
}

bool Statement::next() {
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW) {
        m_hasRow = true;
        return true;
    }
    m_hasRow = false;
    if (rc != SQLITE_DONE) {
        // The message is copied before the reset, since a later call on the connection may replace
        // it. The reset leaves the statement ready to run again.
        const QString text = engineText(m_db);
        sqlite3_reset(m_stmt);
        throw DbError(text);
    }
    return false;
}

int Statement::execute() {
    while (next()) {
    }
    // The engine counts per connection and only for insert, update and delete; after another kind
    // of statement this is still the earlier figure.
    return sqlite3_changes(m_db);
}

void Statement::reset() {
    sqlite3_reset(m_stmt);
    // A rewind alone keeps the bindings. Once cleared, a placeholder that is not bound again reads
    // as NULL.
    sqlite3_clear_bindings(m_stmt);
    m_hasRow = false;
}

int Statement::columnCount() const {
    return sqlite3_column_count(m_stmt);
}

QString Statement::columnName(int column) const {
    return QString::fromUtf8(sqlite3_column_name(m_stmt, column));
}

int Statement::columnIndex(const QString& name) const {
    const int count = columnCount();
    for (int i = 0; i < count; ++i) {
        // When two columns of a join share a name, the first one wins; the later one can be
        // reached by position only.
        if (columnName(i).compare(name, Qt::CaseInsensitive) == 0) {
            return i;
        }
    }
    throw DbError(u"no such column: "_s + name);
}

// Every reader of a column value calls this first, because the engine's answer is undefined
// without a current row or with a bad index.
void Statement::checkColumn(int column) const {
    if (!m_hasRow) {
        throw DbError(u"no current row"_s);
    }
    if (column < 0 || column >= columnCount()) {
        throw DbError(u"column index out of range: "_s + QString::number(column));
    }
}

QVariant Statement::value(int column) const {
    checkColumn(column);
    switch (sqlite3_column_type(m_stmt, column)) {
        case SQLITE_INTEGER:
            return QVariant(qint64(sqlite3_column_int64(m_stmt, column)));
        case SQLITE_FLOAT:
            return QVariant(sqlite3_column_double(m_stmt, column));
        case SQLITE_BLOB: {
            const auto* data = static_cast<const char*>(sqlite3_column_blob(m_stmt, column));
            return QVariant(QByteArray(data, sqlite3_column_bytes(m_stmt, column)));
        }
        case SQLITE_NULL:
            return QVariant();
        default:
            return QVariant(text(column));
    }
}

QString Statement::text(int column) const {
    checkColumn(column);
    // The text has to be fetched before its length: fetching may convert the value, so the integer
    // 120 becomes three bytes. A null column gives a null pointer and length 0, hence an empty
    // string.
    const auto* data = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, column));
    return QString::fromUtf8(data, sqlite3_column_bytes(m_stmt, column));
}

bool Statement::isNull(int column) const {
    checkColumn(column);
    return sqlite3_column_type(m_stmt, column) == SQLITE_NULL;
}

bool Statement::sameValue(int column, const Statement& other, int otherColumn) const {
    checkColumn(column);
    other.checkColumn(otherColumn);
    sqlite3_stmt* theirs = other.m_stmt;
    // The kind is read before any value and nothing is converted, so integer 1 and real 1.0 count
    // as different.
    const int kind = sqlite3_column_type(m_stmt, column);
    if (kind != sqlite3_column_type(theirs, otherColumn)) {
        return false;
    }
    switch (kind) {
        case SQLITE_NULL:
            return true;
        case SQLITE_INTEGER:
            return sqlite3_column_int64(m_stmt, column) ==
                   sqlite3_column_int64(theirs, otherColumn);
        case SQLITE_FLOAT:
            return sqlite3_column_double(m_stmt, column) ==
                   sqlite3_column_double(theirs, otherColumn);
        default: {
            const void* mine = sqlite3_column_blob(m_stmt, column);
            const void* their = sqlite3_column_blob(theirs, otherColumn);
            const int size = sqlite3_column_bytes(m_stmt, column);
            // The engine returns a null pointer for an empty blob, so memcmp is skipped at size 0.
            return size == sqlite3_column_bytes(theirs, otherColumn) &&
                   (size == 0 || std::memcmp(mine, their, size_t(size)) == 0);
        }
    }
}

double Statement::real(int column) const {
    checkColumn(column);
    return sqlite3_column_double(m_stmt, column);
}

qint64 Statement::integer(int column) const {
    checkColumn(column);
    // SQL null reads as 0 here, so flag() is false for null and for 0 alike; isNull tells them
    // apart.
    return sqlite3_column_int64(m_stmt, column);
}

}  // namespace zr
