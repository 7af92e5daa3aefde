#include "RecordMerge.h"

#include <QFileInfo>
#include <QStringList>
#include <algorithm>

#include "Errors.h"
#include "Schema.h"

using namespace Qt::StringLiterals;

namespace zr {

namespace {

const QString kSeparator = QString(55, u'-');

// Column names of the source file are outside text; in a statement they are only ever
// quoted identifiers.
QString quoted(const QString& name) {
    QString text = name;
    text.replace(u'"', u"\"\""_s);
    return u'"' + text + u'"';
}

QStringList columnsOf(Database& db, const QString& schema, const QString& table) {
    Statement info = db.prepare(u"pragma "_s + schema + u".table_info("_s + quoted(table) + u')');
    QStringList names;
    while (info.next()) {
        names << info.text(u"name"_s);
    }
    return names;
}

// True when a unique index of `schema`.`table` covers exactly the key columns, so no two
// rows share a key there.
bool hasUniqueKey(Database& db, const QString& schema, const MergedTable& table,
                  const QStringList& columns) {
    QStringList key;
    for (const int k : table.keyPositions) {
        key << columns[k];
    }
    std::sort(key.begin(), key.end());
    Statement indexes =
        db.prepare(u"pragma "_s + schema + u".index_list("_s + quoted(table.name) + u')');
    while (indexes.next()) {
        if (!indexes.flag(u"unique"_s)) {
            continue;
        }
        Statement info = db.prepare(u"pragma "_s + schema + u".index_info("_s +
                                    quoted(indexes.text(u"name"_s)) + u')');
        QStringList indexed;
        while (info.next()) {
            indexed << info.text(u"name"_s);
        }
        std::sort(indexed.begin(), indexed.end());
        if (indexed == key) {
            return true;
        }
    }
    return false;
}

// "x.c1 is not t.c1 or ..." over the first `count` columns: a row the source holds unchanged
// is not written again, so merging the same source twice rewrites nothing.
QString anyDifferent(const QStringList& source, const QString& target, const QStringList& local,
                     qsizetype count) {
    QStringList terms;
    for (qsizetype i = 0; i < count; ++i) {
        terms << u"x."_s + quoted(source[i]) + u" is not "_s + target + u'.' + quoted(local[i]);
    }
    return terms.join(u" or "_s);
}

// "a.k1 = b.k1 and a.k2 = b.k2" over the key columns of both sides.
QString keyMatch(const QString& left, const QStringList& leftColumns, const QString& right,
                 const QStringList& rightColumns, const QList<int>& keys) {
    QStringList terms;
    for (const int k : keys) {
        terms << left + u'.' + quoted(leftColumns[k]) + u" = "_s + right + u'.' +
                     quoted(rightColumns[k]);
    }
    return terms.join(u" and "_s);
}

QString columnList(const QString& prefix, const QStringList& columns, qsizetype count) {
    QStringList items;
    for (qsizetype i = 0; i < count; ++i) {
        items << prefix + quoted(columns[i]);
    }
    return items.join(u", "_s);
}

/// The source bank attached to the local connection for as long as the merge runs.
class AttachedSource {
public:
    AttachedSource(Database& db, const QString& path, const QByteArray& key) : m_db(db) {
        // Attaching a missing file would create it.
        if (!QFileInfo(path).isFile()) {
            throw DbError(u"源题库不存在: "_s + path);
        }
        try {
            db.exec(u"attach database ? as src key ?"_s, {path, key});
            db.scalar(u"select count(*) from src.sqlite_master"_s);
        } catch (const DbError& error) {
            detach();
            throw DbError(u"源题库无法打开(密码不对、文件损坏或不是题库): "_s + path + u": "_s +
                          error.message());
        }
    }
    ~AttachedSource() { detach(); }
    AttachedSource(const AttachedSource&) = delete;
    AttachedSource& operator=(const AttachedSource&) = delete;

private:
    void detach() noexcept {
        try {
            m_db.exec(u"detach database src"_s);
        } catch (const DbError&) {
            // Already gone; nothing of the local bank depends on it.
        }
    }
    Database& m_db;
};

struct TablePlan {
    QString update;
    QString insert;
};

TablePlan planFor(Database& db, const MergedTable& table, const QString& sourcePath) {
    const QStringList local = columnsOf(db, u"main"_s, table.name);
    const QStringList source = columnsOf(db, u"src"_s, table.name);
    if (local.isEmpty()) {
        throw DbError(u"本机题库缺少表 "_s + table.name);
    }
    if (source.isEmpty()) {
        throw DbError(u"源题库缺少表 "_s + table.name + u": "_s + sourcePath);
    }
    if (source.size() < local.size()) {
        throw DbError(u"源题库的表 "_s + table.name + u" 缺少列(有 "_s +
                      QString::number(source.size()) + u" 列, 应有 "_s +
                      QString::number(local.size()) + u" 列): "_s + sourcePath);
    }
    const qsizetype n = local.size();
    const QString target = quoted(table.name);
    const QString from = u"src."_s + target;
    const bool localUnique = hasUniqueKey(db, u"main"_s, table, local);
    const bool sourceUnique = hasUniqueKey(db, u"src"_s, table, source);
    // The first local row of a key takes the values of the last source row of that key, the
    // result a row-by-row copy in written order would leave; the row keeps its place. Where
    // an index makes keys unique, the conditions that pick the first or last are left out.
    QString update = u"update or rollback main."_s + target + u" set ("_s +
                     columnList({}, local, n) + u") = (select "_s + columnList(u"x."_s, source, n) +
                     u" from "_s + from + u" x where "_s +
                     keyMatch(u"x"_s, source, target, local, table.keyPositions) +
                     (sourceUnique ? QString() : u" order by x.rowid desc limit 1"_s) +
                     u") where exists (select 1 from "_s + from + u" x where "_s +
                     keyMatch(u"x"_s, source, target, local, table.keyPositions) + u" and ("_s +
                     anyDifferent(source, target, local, n) + u"))"_s;
    if (!localUnique) {
        update += u" and rowid = (select min(y.rowid) from main."_s + target + u" y where "_s +
                  keyMatch(u"y"_s, local, target, local, table.keyPositions) + u')';
    }
    // Rows of keys the local table lacks, once per key (the last), in written order.
    QString insert = u"insert or rollback into main."_s + target + u" ("_s +
                     columnList({}, local, n) + u") select "_s + columnList(u"x."_s, source, n) +
                     u" from "_s + from + u" x where not exists (select 1 from main."_s + target +
                     u" y where "_s + keyMatch(u"y"_s, local, u"x"_s, source, table.keyPositions) +
                     u')';
    if (!sourceUnique) {
        insert += u" and not exists (select 1 from "_s + from + u" z where "_s +
                  keyMatch(u"z"_s, source, u"x"_s, source, table.keyPositions) +
                  u" and z.rowid > x.rowid)"_s;
    }
    // "or rollback": a refused row ends the whole merge anyway, so the engine need not keep
    // a journal of each statement to undo it alone; that journal is held in memory and grows
    // with every page a large table rewrites.
    return {update, insert + u" order by x.rowid"_s};
}

}  // namespace

const QList<MergedTable>& mergedTables() {
    static const QList<MergedTable> tables{
        {u"ma_id"_s, {0}, u"课程内容增加:"_s},
        {u"cap_id"_s, {0}, u"章节记录增加:"_s},
        {u"ex_page_id"_s, {1}, u"题目增加:"_s},
        {u"ks_net"_s, {0, 1, 2}, u"网络课程记录增加:"_s},
        {u"ks_dg"_s, {0, 1}, u"考试指南记录增加:"_s},
        {u"soft_text"_s, {0}, u"注册面板文字记录增加:"_s},
        {u"ks_ad"_s, {0, 1}, u"帮助中心记录增加:"_s},
    };
    return tables;
}

QString MergeResult::reportText() const {
    QStringList lines;
    const QList<MergedTable>& tables = mergedTables();
    for (qsizetype i = 0; i < tables.size(); ++i) {
        lines << tables[i].label + QString::number(i < appended.size() ? appended[i] : 0) +
                     u"  条"_s;
        lines << kSeparator;
    }
    return lines.join(u'\n');
}

MergeResult mergeBank(Database& local, const QString& sourcePath, const QByteArray& key,
                      const std::function<void(int step)>& tableDone) {
    AttachedSource source(local, sourcePath, key);
    QList<TablePlan> plans;
    for (const MergedTable& table : mergedTables()) {
        plans << planFor(local, table, sourcePath);
    }
    local.backupTo(local.path() + u".bak"_s, key);

    MergeResult result;
    Transaction transaction(local);
    for (qsizetype i = 0; i < plans.size(); ++i) {
        local.exec(plans[i].update);
        result.appended << local.exec(plans[i].insert);
        if (tableDone) {
            tableDone(int(i + 1));
        }
    }
    transaction.commit();
    return result;
}

}  // namespace zr
