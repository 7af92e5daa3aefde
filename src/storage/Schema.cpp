#include "storage/Schema.h"

#include <QFileInfo>
#include <QHash>

using namespace Qt::StringLiterals;

namespace zr {

namespace {

const QString kFlag = u"boolean not null default 0"_s;
const QString kLong = u"text"_s;
const QString kDouble = u"double"_s;

QString width(int n) {
    return u"varchar(%1)"_s.arg(n);
}

QList<ColumnDef> optionColumns(const QString& type) {
    QList<ColumnDef> columns;
    for (const QChar letter : u"abcdef"_s) {
        columns.append({u"p_"_s + letter, type});
    }
    return columns;
}

const TableDef& find(const QList<TableDef>& tables, const QString& name) {
    for (const TableDef& table : tables) {
        if (table.name == name) {
            return table;
        }
    }
    throw DbError(u"no such table: "_s + name);
}

// Derived from the four source tables so the naming rule cannot drift from them.
QList<ColumnDef> deriveTmpColumns(const QList<TableDef>& tables) {
    const QStringList sources{u"ma_id"_s, u"cap_id"_s, u"ex_page_id"_s, u"test_page"_s};
    QHash<QString, int> uses;
    for (const QString& source : sources) {
        for (const ColumnDef& column : find(tables, source).columns) {
            ++uses[column.name];
        }
    }
    QList<ColumnDef> columns;
    for (qsizetype i = 0; i < sources.size(); ++i) {
        for (ColumnDef column : find(tables, sources[i]).columns) {
            if (uses.value(column.name) > 1) {
                column.name = QChar(char16_t(u'a' + i)) + u"_"_s + column.name;
            }
            // The working rows hold copies; defaults never apply to them.
            column.type.replace(u" not null default 0"_s, QString());
            columns << column;
        }
    }
    return columns;
}

QList<TableDef> makeTables() {
    const QString id = width(14);
    QList<ColumnDef> question{
        {u"c_id"_s, id}, {u"p_id"_s, id}, {u"p_type"_s, width(1)}, {u"p_subject_name"_s, kLong}};
    question += optionColumns(kLong);
    question += QList<ColumnDef>{{u"p_anwser"_s, width(6)},
                                 {u"p_anwser_memo"_s, kLong},
                                 {u"p_mask"_s, kFlag},
                                 {u"p_ok_mask"_s, kFlag},
                                 {u"p_score"_s, kDouble}};

    QList<ColumnDef> answer{{u"page_id"_s, id}, {u"p_id"_s, id}};
    answer += optionColumns(kFlag);
    answer += QList<ColumnDef>{{u"p_answer"_s, width(6)}, {u"p_do_yn"_s, kFlag},
                               {u"p_real_yn"_s, kFlag},   {u"p_mask"_s, kFlag},
                               {u"p_ok_mask"_s, kFlag},   {u"p_first_answer"_s, width(6)},
                               {u"p_score"_s, kDouble}};

    QList<TableDef> tables{
        {u"ma_id"_s,
         {{u"m_id"_s, id},
          {u"m_name"_s, width(50)},
          {u"m_speaker"_s, kLong},
          {u"m_down"_s, kLong}}},
        {u"cap_id"_s,
         {{u"c_id"_s, id}, {u"c_name"_s, width(50)}, {u"m_id"_s, id}, {u"m_type"_s, width(1)}}},
        {u"ex_page_id"_s, question},
        {u"test_page"_s, answer},
        // The elapsed time of a long exam ("12小时30分45秒") is wider than the five characters
        // its display field once had; twenty holds every text the windows produce.
        {u"page_total"_s,
         {{u"page_id"_s, id},
          {u"p_true"_s, width(4)},
          {u"p_false"_s, width(4)},
          {u"p_nothing"_s, width(4)},
          {u"p_doing"_s, width(4)},
          {u"p_time"_s, width(20)},
          {u"p_type"_s, width(8)},
          {u"p_score"_s, kDouble}}},
        {u"tmp_id"_s, {{u"p_id"_s, id}, {u"p_score"_s, kDouble}}},
        {u"user_logon"_s, {{u"user_name"_s, kLong}, {u"user_pass"_s, kLong}}},
        {u"soft_text"_s,
         {{u"name"_s, kLong}, {u"s_left"_s, u"integer"_s}, {u"s_top"_s, u"integer"_s}}},
        {u"ks_ad"_s, {{u"ks_way"_s, kLong}, {u"ks_url"_s, kLong}, {u"ks_type"_s, kFlag}}},
        {u"ks_dg"_s, {{u"ks_name"_s, kLong}, {u"ks_url"_s, kLong}, {u"ks_type"_s, kFlag}}},
        {u"ks_net"_s,
         {{u"c_id"_s, kLong},
          {u"n_id"_s, kLong},
          {u"n_name"_s, kLong},
          {u"n_speaker"_s, kLong},
          {u"n_url"_s, kLong},
          {u"n_file"_s, kFlag}}},
    };
    tables.insert(6, TableDef{u"tmp"_s, deriveTmpColumns(tables)});
    return tables;
}

// Indexes serve the statements the windows run: answer records by attempt and by question,
// questions by chapter and type, chapters by course and kind, summaries by attempt. The
// special practice sets look for the latest answer record of each question of a course that
// is marked as essence, answered wrongly or simply there; each has an index that answers it
// from the index alone. The keys of the bank tables are unique so a merge or a bad source
// cannot duplicate a question.
const char16_t* const kIndexes[] = {
    u"create unique index if not exists ma_id_key on ma_id(m_id)",
    u"create unique index if not exists cap_id_key on cap_id(c_id)",
    u"create index if not exists cap_id_course on cap_id(m_id, m_type)",
    u"create unique index if not exists ex_page_id_key on ex_page_id(p_id)",
    u"create index if not exists ex_page_id_chapter_type on ex_page_id(c_id, p_type, p_id)",
    u"create index if not exists test_page_attempt on test_page(page_id, p_id)",
    u"create index if not exists test_page_latest on test_page(p_id, page_id)",
    u"create index if not exists test_page_essence on test_page(p_ok_mask, p_id, page_id)",
    u"create index if not exists test_page_wrong on test_page(p_do_yn, p_real_yn, p_id, page_id)",
    u"create unique index if not exists page_total_key on page_total(page_id)",
    u"create index if not exists ks_net_chapter on ks_net(c_id)",
    // Every answer and mark writes one working row; without it each write reads the whole
    // attempt's rows, texts included (30 ms a click on a large chapter with a password).
    u"create index if not exists tmp_question on tmp(page_id, c_p_id)",
};

// Indexes of earlier banks that a wider one above now serves.
const char16_t* const kSupersededIndexes[] = {
    u"drop index if exists ex_page_id_chapter",
    u"drop index if exists test_page_question",
};

void createIndexes(Database& db) {
    for (const char16_t* index : kIndexes) {
        db.exec(QString::fromUtf16(index));
    }
}

}  // namespace

QStringList TableDef::columnNames() const {
    QStringList names;
    for (const ColumnDef& column : columns) {
        names << column.name;
    }
    return names;
}

QList<ColumnDef> tmpColumns() {
    return bankTable(u"tmp"_s).columns;
}

const QList<TableDef>& bankTables() {
    static const QList<TableDef> tables = makeTables();
    return tables;
}

const TableDef& bankTable(const QString& name) {
    return find(bankTables(), name);
}

void createBankSchema(Database& db) {
    Transaction transaction(db);
    for (const TableDef& table : bankTables()) {
        QStringList columns;
        for (const ColumnDef& column : table.columns) {
            columns << column.name + u' ' + column.type;
        }
        db.exec(u"create table "_s + table.name + u" ("_s + columns.join(u", "_s) + u')');
    }
    createIndexes(db);
    transaction.commit();
}

void upgradeBankIndexes(Database& db) {
    Transaction transaction(db);
    for (const char16_t* index : kSupersededIndexes) {
        db.exec(QString::fromUtf16(index));
    }
    createIndexes(db);
    transaction.commit();
}

Database createBank(const QString& path, const QByteArray& key) {
    if (QFileInfo::exists(path)) {
        throw DbError(path + u": file exists"_s);
    }
    Database db(path, key, Database::Mode::CreateIfMissing);
    createBankSchema(db);
    db.useWriteAheadLog();
    return db;
}

Database openBank(const QString& path, const QByteArray& key, BankJournal journal) {
    // Opening with the engine would create a missing file; it must stay missing.
    if (!QFileInfo(path).isFile()) {
        throw DbError(path + u": no such file"_s);
    }
    Database db(path, key);
    for (const TableDef& table : bankTables()) {
        if (!db.hasTable(table.name)) {
            throw DbError(path + u": not a question bank (no table "_s + table.name + u')');
        }
    }
    if (journal == BankJournal::WriteAhead) {
        db.useWriteAheadLog();
    }
    return db;
}

QString bankPath(const QString& programFolder) {
    return programFolder + u"/data/sys.htm"_s;
}

}  // namespace zr
