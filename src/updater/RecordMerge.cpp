#include "updater/RecordMerge.h"

#include <QFileInfo>
#include <QSet>
#include <QStringList>
#include <optional>

#include "storage/Errors.h"
#include "storage/QuestionTextIndex.h"
#include "storage/Schema.h"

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

QString columnList(const QStringList& columns, qsizetype count) {
    QStringList items;
    for (qsizetype i = 0; i < count; ++i) {
        items << quoted(columns[i]);
    }
    return items.join(u", "_s);
}

QString placeholders(qsizetype count) {
    QStringList marks(count, u"?"_s);
    return marks.join(u", "_s);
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

/// The statements that bring one table over, row by row in the source's written order: the
/// search of the local table by the row's key, and the overwrite or the append. Values go
/// from the source row to the local one as they are stored, by position.
struct TablePlan {
    QString read;
    QString find;
    QString overwrite;
    QString append;
    QList<int> keys;
    qsizetype columns = 0;
    /// Writes only the columns that no index holds: a row whose indexed columns are unchanged
    /// costs no index maintenance, which is about half the time of an overwrite. Empty when
    /// every column is indexed.
    QString overwriteUnindexed;
    QList<bool> isIndexed;
    QList<int> unindexed;
};

QSet<QString> indexedColumns(Database& db, const QString& table) {
    QSet<QString> columns;
    Statement indexes = db.prepare(u"pragma main.index_list("_s + quoted(table) + u')');
    while (indexes.next()) {
        Statement info =
            db.prepare(u"pragma main.index_info("_s + quoted(indexes.text(u"name"_s)) + u')');
        while (info.next()) {
            columns.insert(info.text(u"name"_s));
        }
    }
    return columns;
}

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
    const QString target = u"main."_s + quoted(table.name);
    QStringList keyTerms;
    for (const int k : table.keyPositions) {
        // "is" rather than "=": a key that is null matches a null key, so a row with one is
        // found again instead of appended on every merge. The index serves "is" as well.
        keyTerms << quoted(local[k]) + u" is ?"_s;
    }
    const QSet<QString> indexed = indexedColumns(db, table.name);
    QStringList assignments;
    QStringList unindexedAssignments;
    QList<bool> isIndexed;
    QList<int> unindexed;
    for (qsizetype i = 0; i < n; ++i) {
        const QString assignment = quoted(local[i]) + u" = ?"_s;
        assignments << assignment;
        isIndexed << indexed.contains(local[i]);
        if (!isIndexed.last()) {
            unindexedAssignments << assignment;
            unindexed << int(i);
        }
    }
    // "or rollback": a refused row ends the whole merge anyway, so the engine need not keep
    // a journal of each statement to undo it alone.
    const auto update = [&target](const QStringList& set) {
        return set.isEmpty() ? QString()
                             : u"update or rollback "_s + target + u" set "_s + set.join(u", "_s) +
                                   u" where rowid = ?"_s;
    };
    return {u"select "_s + columnList(source, n) + u" from src."_s + quoted(table.name) +
                u" order by rowid"_s,
            u"select rowid, "_s + columnList(local, n) + u" from "_s + target + u" where "_s +
                keyTerms.join(u" and "_s) + u" order by rowid limit 1"_s,
            update(assignments),
            u"insert or rollback into "_s + target + u" ("_s + columnList(local, n) +
                u") values ("_s + placeholders(n) + u')',
            table.keyPositions,
            n,
            update(unindexedAssignments),
            isIndexed,
            unindexed};
}

// Returns the number of rows appended. A source row the local table holds unchanged is not
// written again, so merging the same source twice rewrites nothing.
int mergeTable(Database& db, const TablePlan& plan) {
    Statement read = db.prepare(plan.read);
    Statement find = db.prepare(plan.find);
    Statement overwrite = db.prepare(plan.overwrite);
    std::optional<Statement> overwriteUnindexed;
    if (!plan.overwriteUnindexed.isEmpty()) {
        overwriteUnindexed = db.prepare(plan.overwriteUnindexed);
    }
    Statement append = db.prepare(plan.append);
    const int n = int(plan.columns);
    int appended = 0;
    while (read.next()) {
        find.reset();
        for (int i = 0; i < plan.keys.size(); ++i) {
            find.bindColumn(i + 1, read, plan.keys[i]);
        }
        if (find.next()) {
            bool changed = false;
            bool indexedChanged = false;
            for (int c = 0; c < n && !indexedChanged; ++c) {
                if (!read.sameValue(c, find, c + 1)) {
                    changed = true;
                    indexedChanged = plan.isIndexed[c];
                }
            }
            const qint64 rowid = find.integer(0);
            find.reset();
            if (changed && !indexedChanged && overwriteUnindexed) {
                overwriteUnindexed->reset();
                for (int i = 0; i < plan.unindexed.size(); ++i) {
                    overwriteUnindexed->bindColumn(i + 1, read, plan.unindexed[i]);
                }
                overwriteUnindexed->bind(int(plan.unindexed.size()) + 1, rowid);
                overwriteUnindexed->execute();
            } else if (changed) {
                overwrite.reset();
                for (int c = 0; c < n; ++c) {
                    overwrite.bindColumn(c + 1, read, c);
                }
                overwrite.bind(n + 1, rowid);
                overwrite.execute();
            }
        } else {
            append.reset();
            for (int c = 0; c < n; ++c) {
                append.bindColumn(c + 1, read, c);
            }
            append.execute();
            ++appended;
        }
    }
    return appended;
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

Database openLocalBank(const QString& programFolder, const QByteArray& key) {
    try {
        return openBank(bankPath(programFolder), key);
    } catch (const DbError& error) {
        throw DbError(u"本机题库无法打开: "_s + error.message());
    }
}

MergeResult mergeBank(Database& local, const QString& sourcePath, const QByteArray& key,
                      const std::function<void(int step)>& tableDone) {
    // The bank itself, or a file the engine keeps beside it, is no source: attaching it would
    // end in the engine's lock, and merging a bank into itself brings nothing.
    const QString localFile = QFileInfo(local.path()).canonicalFilePath();
    const QString sourceFile = QFileInfo(sourcePath).canonicalFilePath();
    for (const QString& own : QStringList{localFile, localFile + u"-wal"_s, localFile + u"-shm"_s,
                                          localFile + u"-journal"_s}) {
        if (!sourceFile.isEmpty() && sourceFile == own) {
            throw DbError(u"不能用本机题库自身或它的日志文件更新本机题库: "_s + sourcePath);
        }
    }
    AttachedSource source(local, sourcePath, key);
    QList<TablePlan> plans;
    for (const MergedTable& table : mergedTables()) {
        plans << planFor(local, table, sourcePath);
    }
    MergeResult result;
    local.writeWithBackup(local.path() + u".bak"_s, key, [&] {
        for (qsizetype i = 0; i < plans.size(); ++i) {
            result.appended << mergeTable(local, plans[i]);
            if (tableDone) {
                tableDone(int(i + 1));
            }
        }
        // The question texts may have changed under the search index; a bank without one
        // gets it at the main program's next start.
        if (hasQuestionTextIndex(local)) {
            refreshQuestionTextIndex(local);
        }
    });
    return result;
}

}  // namespace zr
