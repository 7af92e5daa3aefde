#include <benchmark/benchmark.h>
#include <sqlcipher/sqlite3.h>

#include <algorithm>
#include <vector>

#include "BenchKit.h"
#include "LargeBank.h"
#include "practice/AttemptBuilder.h"
#include "practice/SpecialSet.h"
#include "practice/SpecialSetBuilder.h"
#include "quiz/AttemptKey.h"
#include "storage/QuestionTextIndex.h"
#include "storage/Schema.h"

using namespace Qt::StringLiterals;

namespace {

using zr::bench::medianMs;
using zr::bench::TickingClock;
using zr::bench::timeMs;

// The history of the large bank ends on this day; the periods count back from it.
const QDate kToday(2026, 12, 1);
const QString kCourse = u"M01"_s;
// A phrase that about one question in twenty of the bank contains.
const QString kSearchText = u"对称加密与非对称加密下列"_s;

zr::SpecialCriteria criteria(int which) {
    switch (which) {
        case 0:
            return {zr::SpecialKind::Essence, kCourse, zr::Period::All, kToday, {}};
        case 1:
            return {zr::SpecialKind::Wrong, kCourse, zr::Period::All, kToday, {}};
        case 2:
            return {zr::SpecialKind::Wrong, kCourse, zr::Period::LastMonth, kToday, {}};
        case 3:
            return {zr::SpecialKind::Wrong, kCourse, zr::Period::Today, kToday, {}};
        default:
            return {zr::SpecialKind::Search, kCourse, zr::Period::All, kToday, kSearchText};
    }
}

// The same statement stepped through the engine's own interface, every column read as text:
// what the selection costs without the program around it.
std::size_t runPlain(sqlite3* handle, const zr::BoundQuery& query) {
    sqlite3_stmt* statement = nullptr;
    const QByteArray sql = query.sql.toUtf8();
    sqlite3_prepare_v2(handle, sql.constData(), int(sql.size()), &statement, nullptr);
    std::vector<QByteArray> values;
    for (int i = 0; i < query.params.size(); ++i) {
        values.push_back(query.params.at(i).toString().toUtf8());
        sqlite3_bind_text(statement, i + 1, values.back().constData(), int(values.back().size()),
                          SQLITE_STATIC);
    }
    std::size_t rows = 0;
    while (sqlite3_step(statement) == SQLITE_ROW) {
        if (sqlite3_column_type(statement, 2) != SQLITE_NULL) {
            ++rows;
        }
        for (int c = 0; c < 3; ++c) {
            benchmark::DoNotOptimize(sqlite3_column_text(statement, c));
        }
    }
    sqlite3_finalize(statement);
    return rows;
}

// One selection as a panel runs it, beside the same statement as plain SQL.
void Selection(benchmark::State& state) {
    zr::Database& db = zr::bench::largeBankCopy(state.range(1) != 0);
    const zr::SpecialCriteria wanted = criteria(int(state.range(0)));
    const zr::BoundQuery query = zr::specialSetQuery(db, wanted);
    std::vector<double> plain;
    std::vector<double> ours;
    std::size_t rows = 0;
    for (int i = 0; i < 5; ++i) {
        plain.push_back(timeMs([&] { rows = runPlain(db.handle(), query); }));
    }
    if (wanted.kind == zr::SpecialKind::Search) {
        // The search as it was before the text index: every text of the course read.
        const zr::BoundQuery scan = zr::specialSetQuery(wanted, false);
        std::vector<double> scanned;
        for (int i = 0; i < 5; ++i) {
            scanned.push_back(timeMs([&] { runPlain(db.handle(), scan); }));
        }
        state.counters["scan_ms"] = medianMs(scanned);
    }
    for (auto _ : state) {
        ours.push_back(timeMs([&] {
            const zr::SpecialSelection selection = zr::selectSpecialSet(db, wanted);
            benchmark::DoNotOptimize(selection.rows.size());
        }));
    }
    state.counters["rows"] = double(rows);
    state.counters["ms"] = medianMs(ours);
    state.counters["plain_ms"] = medianMs(plain);
    state.counters["ratio"] = medianMs(ours) / medianMs(plain);
}
BENCHMARK(Selection)
    ->ArgsProduct({{0, 1, 2, 3, 4}, {0, 1}})
    ->ArgNames({"set", "password"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(7);

// The plain-SQL form of a build: the working table emptied, `count` records appended from
// the selection in one statement and the working rows filled, in one transaction.
void buildPlain(zr::Database& db, const zr::SpecialCriteria& wanted, const QString& key,
                int count) {
    const zr::BoundQuery query = zr::specialSetQuery(db, wanted);
    zr::Transaction transaction(db);
    db.exec(u"delete from tmp"_s);
    QVariantList params{key};
    params += query.params;
    params.append(count);
    db.exec(
        u"insert into test_page"
        u" (page_id, p_id, p_answer, p_first_answer, p_mask, p_ok_mask, p_score)"
        u" select ?, k.p_id, '您还未做..', k.p_first_answer, k.p_mask, k.p_ok_mask, k.p_score"
        u" from ("_s +
            query.sql + u") s, test_page k where k.p_id=s.p_id and k.page_id=s.p limit ?"_s,
        params);
    db.exec(zr::kFillTmpSql, {key});
    transaction.commit();
}

// "开始练习" of the wrong-question set of all periods: 500 questions, and the whole set as
// the panel proposes it.
void Build(benchmark::State& state) {
    const int count = int(state.range(0));
    zr::Database& db = zr::bench::largeBankCopy(state.range(1) != 0);
    const zr::SpecialCriteria wanted = criteria(1);
    TickingClock clock;
    std::vector<double> plain;
    std::vector<double> ours;
    zr::SpecialSetSettings settings;
    settings.criteria = wanted;
    settings.attemptKind = u"错题复习"_s;
    settings.countText = QString::number(count);
    settings.startText = u"1"_s;
    settings.paceText = u"30"_s;
    settings.fontText = u"12"_s;
    // Taken in turns, so the write-ahead log's checkpoints fall on both alike.
    for (auto _ : state) {
        const QString key = zr::freeAttemptKey(db, clock.now());
        plain.push_back(timeMs([&] { buildPlain(db, wanted, key, count); }));
        ours.push_back(timeMs([&] {
            const zr::SpecialBuildOutcome outcome =
                zr::SpecialSetBuilder(db, clock).build(settings);
            benchmark::DoNotOptimize(outcome.build.opening.questionTotal);
        }));
    }
    state.counters["ms"] = medianMs(ours);
    state.counters["plain_ms"] = medianMs(plain);
    state.counters["ratio"] = medianMs(ours) / medianMs(plain);
}
BENCHMARK(Build)
    ->ArgsProduct({{500, 100000}, {0, 1}})
    ->ArgNames({"count", "password"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(7);

}  // namespace
