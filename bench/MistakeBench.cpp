#include <benchmark/benchmark.h>
#include <sqlcipher/sqlite3.h>

#include <vector>

#include "BenchKit.h"
#include "LargeBank.h"
#include "practice/MistakeBook.h"
#include "quiz/MistakeState.h"

using namespace Qt::StringLiterals;

namespace {

using zr::bench::medianMs;
using zr::bench::timeMs;

// The history of the large bank ends on this day; the day after it many questions are due.
const QDate kToday(2026, 12, 2);
const QString kCourse = u"M01"_s;

// The statement stepped through the engine's own interface, every column read: what it costs
// without the program around it.
std::size_t stepPlain(sqlite3* handle, const QString& sql, const QVariantList& params) {
    sqlite3_stmt* statement = nullptr;
    const QByteArray text = sql.toUtf8();
    sqlite3_prepare_v2(handle, text.constData(), int(text.size()), &statement, nullptr);
    std::vector<QByteArray> values;
    for (int i = 0; i < params.size(); ++i) {
        if (params.at(i).typeId() == QMetaType::Int) {
            sqlite3_bind_int(statement, i + 1, params.at(i).toInt());
            continue;
        }
        values.push_back(params.at(i).toString().toUtf8());
        sqlite3_bind_text(statement, i + 1, values.back().constData(), int(values.back().size()),
                          SQLITE_STATIC);
    }
    std::size_t rows = 0;
    while (sqlite3_step(statement) == SQLITE_ROW) {
        ++rows;
        for (int c = 0; c < sqlite3_column_count(statement); ++c) {
            benchmark::DoNotOptimize(sqlite3_column_text(statement, c));
        }
    }
    sqlite3_finalize(statement);
    return rows;
}

// The bank copy with its book built once.
zr::Database& bookBank() {
    static zr::Database* db = [] {
        zr::Database* bank = &zr::bench::largeBankCopy(false);
        zr::ensureMistakeTables(*bank);
        zr::rebuildMistakeBook(*bank);
        return bank;
    }();
    return *db;
}

// The whole book worked out again from 2 000 000 records, beside stepping the statement that
// reads the records it needs.
void Rebuild(benchmark::State& state) {
    zr::Database& db = bookBank();
    std::vector<double> plain;
    std::vector<double> ours;
    for (auto _ : state) {
        plain.push_back(timeMs([&] {
            stepPlain(db.handle(),
                      u"select t.p_id, t.page_id, t.p_real_yn from test_page t"
                      u" where t.p_do_yn=1 and t.p_id in (select w.p_id from test_page w,"
                      u" ex_page_id q where w.p_do_yn=1 and w.p_real_yn=0 and q.p_id=w.p_id)"
                      u" order by t.p_id, t.page_id, t.rowid"_s,
                      {});
        }));
        ours.push_back(timeMs([&] { zr::rebuildMistakeBook(db); }));
    }
    state.counters["questions"] = db.scalar(u"select count(*) from zr_mistake"_s).toDouble();
    state.counters["ms"] = medianMs(ours);
    state.counters["plain_ms"] = medianMs(plain);
}
BENCHMARK(Rebuild)->Unit(benchmark::kMillisecond)->Iterations(3);

// The counts of one course by level and chapter, beside the bare count of the course's
// questions in the book.
void CourseCounts(benchmark::State& state) {
    zr::Database& db = bookBank();
    std::vector<double> plain;
    std::vector<double> ours;
    for (auto _ : state) {
        plain.push_back(timeMs([&] {
            stepPlain(db.handle(),
                      u"select c.c_id, count(*) from cap_id c, ex_page_id q, zr_mistake s"
                      u" where c.m_id=? and q.c_id=c.c_id and s.p_id=q.p_id group by c.c_id"_s,
                      {kCourse});
        }));
        ours.push_back(timeMs(
            [&] { benchmark::DoNotOptimize(zr::mistakeCounts(db, kCourse, 2).total.total()); }));
    }
    state.counters["in_book"] = zr::mistakeCounts(db, kCourse, 2).total.total();
    state.counters["ms"] = medianMs(ours);
    state.counters["plain_ms"] = medianMs(plain);
}
BENCHMARK(CourseCounts)->Unit(benchmark::kMillisecond)->Iterations(9);

// The home panel's number, beside the bare count of rows due.
void DueCount(benchmark::State& state) {
    zr::Database& db = bookBank();
    std::vector<double> plain;
    std::vector<double> ours;
    for (auto _ : state) {
        plain.push_back(timeMs([&] {
            stepPlain(db.handle(), u"select count(*) from zr_mistake where due<=?"_s,
                      {kToday.toString(u"yyyyMMdd"_s)});
        }));
        ours.push_back(timeMs([&] { benchmark::DoNotOptimize(zr::dueCount(db, kToday)); }));
    }
    state.counters["due"] = zr::dueCount(db, kToday);
    state.counters["ms"] = medianMs(ours);
    state.counters["plain_ms"] = medianMs(plain);
}
BENCHMARK(DueCount)->Unit(benchmark::kMillisecond)->Iterations(9);

// What recording one answer adds: the question's row worked out from its records and
// written, beside the answer record's own update, both in one transaction as the recording
// runs them.
void AnswerUpdate(benchmark::State& state) {
    zr::Database& db = bookBank();
    QList<std::pair<QString, QString>> records;
    zr::Statement rows = db.prepare(
        u"select t.p_id, t.page_id from zr_mistake s, test_page t where t.p_id=s.p_id"
        u" and t.page_id=s.last_page limit 200"_s);
    while (rows.next()) {
        records.append({rows.text(0), rows.text(1)});
    }
    std::vector<double> plain;
    std::vector<double> ours;
    qsizetype next = 0;
    for (auto _ : state) {
        const auto& [question, attempt] = records.at(next++ % records.size());
        zr::Transaction transaction(db);
        plain.push_back(timeMs([&] {
            db.exec(
                u"update test_page set p_answer=?, p_do_yn=1, p_real_yn=?"
                u" where page_id=? and p_id=?"_s,
                {u"A"_s, 0, attempt, question});
        }));
        ours.push_back(timeMs([&] { zr::noteAnswer(db, question); }));
        transaction.commit();
    }
    state.counters["ms"] = medianMs(ours);
    state.counters["plain_ms"] = medianMs(plain);
}
BENCHMARK(AnswerUpdate)->Unit(benchmark::kMicrosecond)->Iterations(200);

}  // namespace
