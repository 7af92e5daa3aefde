// Times the updater's merge on the large bank against the plain-SQL way to the same content,
// the sqlcipher shell's "insert or replace ... select * from src...." for the seven tables,
// on copies of the same two files in the same run, and prints the ratios.
//
// The source is the large bank with some learning content; the local bank lacks 50 000 of
// its questions (appended by the merge) and holds the other 150 000 with other scores
// (overwritten). A second merge of the same source appends nothing.
//
//   merge_bench [rounds [password]]   (2 rounds on the plain bank; "password" adds the other)
#include <sys/resource.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cstdio>

#include "LargeBank.h"
#include "storage/Schema.h"
#include "updater/RecordMerge.h"

using namespace Qt::StringLiterals;

namespace {

constexpr int kLessons = 4000;

double seconds(const QElapsedTimer& timer) {
    return double(timer.nsecsElapsed()) / 1e9;
}

// Starts the peak of the resident memory afresh, so it tells about what follows only.
void resetPeakMemory() {
    QFile refs(u"/proc/self/clear_refs"_s);
    if (refs.open(QIODevice::WriteOnly)) {
        refs.write("5");
    }
}

double peakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024;
}

void fillContent(zr::Database& db, int rows) {
    zr::Transaction transaction(db);
    for (int i = 0; i < rows; ++i) {
        const QString n = QString::number(i);
        db.exec(u"insert into ks_net values (?, ?, ?, 'speaker', 'lesson.htm', 0)"_s,
                {QString(u"C"_s + QString::number(i % 96)), n, QString(u"第"_s + n + u"课"_s)});
        if (i % 4 == 0) {
            db.exec(u"insert into ks_dg values (?, ?, 1)"_s,
                    {QString(u"指南"_s + n), QString(n + u".htm"_s)});
            db.exec(u"insert into ks_ad values (?, ?, 1)"_s,
                    {QString(u"帮助"_s + n), QString(n + u".htm"_s)});
        }
        if (i % 20 == 0) {
            db.exec(u"insert into soft_text values (?, 10, 20)"_s, {QString(u"文字"_s + n)});
        }
    }
    transaction.commit();
}

// The two files every round starts from.
void prepare(const QString& large, const QString& source, const QString& local,
             const QByteArray& key) {
    zr::bench::copyBank(large, source, key);
    {
        zr::Database db(source, key);
        fillContent(db, kLessons);
    }
    zr::bench::copyBank(source, local, key);
    zr::Database db(local, key);
    zr::Transaction transaction(db);
    db.exec(u"delete from ex_page_id where rowid % 4 = 0"_s);
    db.exec(u"update ex_page_id set p_score = p_score + 1"_s);
    for (const QString& table : {u"ks_net"_s, u"ks_dg"_s, u"ks_ad"_s, u"soft_text"_s}) {
        db.exec(u"delete from "_s + table + u" where rowid % 2 = 0"_s);
    }
    transaction.commit();
}

QString replaceScript(const QString& source, const QByteArray& key) {
    QString script;
    if (!key.isEmpty()) {
        script += u"pragma key = '"_s + QString::fromUtf8(key) + u"';\n"_s;
    }
    script += u"attach database '"_s + source + u"' as src key '"_s + QString::fromUtf8(key) +
              u"';\nbegin;\n"_s;
    for (const zr::MergedTable& table : zr::mergedTables()) {
        script += u"insert or replace into main."_s + table.name + u" select * from src."_s +
                  table.name + u";\n"_s;
    }
    return script + u"commit;\n"_s;
}

// The shell when it is installed, else the same statements through our engine.
double timeReplace(const QString& local, const QString& source, const QByteArray& key,
                   bool& usedShell) {
    const QString shell = QStandardPaths::findExecutable(u"sqlcipher"_s);
    usedShell = !shell.isEmpty();
    const QString script = replaceScript(source, key);
    QElapsedTimer timer;
    if (usedShell) {
        QProcess process;
        timer.start();
        process.start(shell, {local});
        process.write(script.toUtf8());
        process.closeWriteChannel();
        process.waitForFinished(-1);
        const double elapsed = seconds(timer);
        if (process.exitCode() != 0 || !process.readAllStandardError().isEmpty()) {
            throw zr::DbError(u"the sqlcipher shell failed"_s);
        }
        return elapsed;
    }
    timer.start();
    zr::Database db(local, key);
    db.execScript(script);
    return seconds(timer);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int rounds = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 2;
    const bool withPassword = argc > 2 && QByteArray(argv[2]) == "password";
    try {
        for (const QByteArray& password : {QByteArray(), QByteArrayLiteral("bench-password")}) {
            if (!password.isEmpty() && !withPassword) {
                continue;
            }
            zr::bench::LargeBankParams params;
            params.password = password;
            const QString large = zr::bench::ensureLargeBank(params);
            QTemporaryDir dir(zr::bench::largeBankFolder() + u"/merge-XXXXXX"_s);
            const QString source = dir.filePath(u"source.htm"_s);
            const QString local = dir.filePath(u"local.htm"_s);
            prepare(large, source, local, password);
            std::printf("%s bank, %d lessons in the source\n",
                        password.isEmpty() ? "plain" : "password", kLessons);
            for (int round = 1; round <= rounds; ++round) {
                const QString merged = dir.filePath(u"merged.htm"_s);
                const QString replaced = dir.filePath(u"replaced.htm"_s);
                zr::bench::copyBank(local, merged, password);
                zr::bench::copyBank(local, replaced, password);
                QFile::remove(merged + u".bak"_s);

                // Neither side pays for writing back the copies made just before it.
                ::sync();
                zr::Database db(merged, password);
                resetPeakMemory();
                QList<double> tableTimes;
                QElapsedTimer timer;
                timer.start();
                const zr::MergeResult first =
                    zr::mergeBank(db, source, password, [&](int) { tableTimes << seconds(timer); });
                const double firstMerge = seconds(timer);
                const double mergeMemory = peakMegabytes();
                timer.restart();
                const zr::MergeResult second = zr::mergeBank(db, source, password);
                const double secondMerge = seconds(timer);

                bool usedShell = false;
                ::sync();
                const double replace = timeReplace(replaced, source, password, usedShell);
                std::printf(
                    "  round %d: merge with its backup %.2f s, appended %d questions; second merge "
                    "%.2f s, appended %d; %s insert or replace %.2f s\n"
                    "    ratio merge / insert or replace %.2f; second / first %.2f; peak memory "
                    "during the merge %.0f MB\n"
                    "    tables done at (s):",
                    round, firstMerge, first.appended[2], secondMerge, second.appended[2],
                    usedShell ? "sqlcipher shell" : "engine (no shell)", replace,
                    firstMerge / replace, secondMerge / firstMerge, mergeMemory);
                for (const double at : tableTimes) {
                    std::printf(" %.2f", at);
                }
                std::printf("\n");
                std::fflush(stdout);
            }
        }
    } catch (const zr::AppError& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
