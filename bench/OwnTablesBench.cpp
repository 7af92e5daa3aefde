#include <benchmark/benchmark.h>

#include <vector>

#include "BenchKit.h"
#include "LargeBank.h"
#include "quiz/AnswerWrites.h"
#include "quiz/CacheUpkeep.h"
#include "quiz/MistakeState.h"
#include "quiz/OwnTables.h"
#include "storage/ChangeLog.h"

using namespace Qt::StringLiterals;

namespace {

using zr::bench::medianMs;
using zr::bench::timeMs;

// The large bank's first start: the change log installed and every cache worked out whole.
void FirstStart(benchmark::State& state) {
    zr::Database& db = zr::bench::largeBankCopy(false);
    std::vector<double> ms;
    for (auto _ : state) {
        db.exec(u"drop trigger if exists zr_changes_record_added"_s);
        ms.push_back(timeMs([&] { zr::startOwnTables(db); }));
    }
    state.counters["ms"] = medianMs(ms);
}
BENCHMARK(FirstStart)->Unit(benchmark::kMillisecond)->Iterations(1);

// Every later start with nothing logged: the shapes and triggers checked and every row of
// the mistake book checked against the model.
void LaterStart(benchmark::State& state) {
    zr::Database& db = zr::bench::largeBankCopy(false);
    std::vector<double> ms;
    std::vector<double> repair;
    for (auto _ : state) {
        ms.push_back(timeMs([&] { zr::startOwnTables(db); }));
        repair.push_back(timeMs([&] { zr::repairMistakeBook(db); }));
    }
    state.counters["ms"] = medianMs(ms);
    state.counters["repair_ms"] = medianMs(repair);
    state.counters["book_rows"] = db.scalar(u"select count(*) from zr_mistake"_s).toDouble();
}
BENCHMARK(LaterStart)->Unit(benchmark::kMillisecond)->Iterations(5);

// A start after another program wrote `range(0)` answer records of an older attempt and
// edited as many question texts in place: the log taken in entry by entry.
void StartAfterForeignWrites(benchmark::State& state) {
    zr::Database& db = zr::bench::largeBankCopy(false);
    const int count = int(state.range(0));
    std::vector<double> ms;
    int round = 0;
    for (auto _ : state) {
        ++round;
        zr::Transaction transaction(db);
        db.exec(
            u"insert into test_page (page_id, p_id, p_answer, p_do_yn, p_real_yn, p_score)"
            u" select '2001010100000'||?, p_id, 'A', 1, 0, 1 from ex_page_id"
            u" where rowid % 97 = ? limit ?"_s,
            {round, round, count});
        db.exec(
            u"update ex_page_id set p_subject_name=p_subject_name||'改'"
            u" where rowid in (select rowid from ex_page_id where rowid % 89 = ? limit ?)"_s,
            {round, count});
        transaction.commit();
        ms.push_back(timeMs([&] { zr::startOwnTables(db); }));
    }
    state.counters["ms"] = medianMs(ms);
}
BENCHMARK(StartAfterForeignWrites)
    ->Arg(100)
    ->Arg(2000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// "清除记录" on 2 000 000 records with every cache kept; the last, since it empties them.
void ClearRecords(benchmark::State& state) {
    zr::Database& db = zr::bench::largeBankCopy(false);
    std::vector<double> ms;
    for (auto _ : state) {
        ms.push_back(timeMs([&] { zr::clearAnswerRecords(db); }));
    }
    state.counters["ms"] = medianMs(ms);
}
BENCHMARK(ClearRecords)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
