#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "BenchKit.h"
#include "LargeBank.h"
#include "exam/ExamBuilder.h"
#include "platform/SystemRandom.h"
#include "practice/AttemptBuilder.h"
#include "quiz/AttemptKey.h"
#include "storage/Schema.h"

using namespace Qt::StringLiterals;

namespace {

using zr::bench::medianMs;
using zr::bench::TickingClock;
using zr::bench::timeMs;

const QString kCourse = u"M01"_s;

// The same paper in plain SQL: per type a random sample up to its cap of the course's paper
// questions appended in one statement, all in one transaction.
void buildPlain(zr::Database& db, const QString& key) {
    zr::Transaction transaction(db);
    for (zr::QuestionType type : zr::kQuestionTypes) {
        db.exec(
            u"insert into test_page (page_id, p_id, p_answer, p_first_answer, p_score)"
            u" select ?, p_id, '您还未做..', '您还未做..', p_score from ex_page_id"
            u" where c_id in (select c_id from cap_id where m_type='2' and m_id=?)"
            u" and p_type=? order by random() limit ?"_s,
            {key, kCourse, zr::typeCode(type), zr::kRandomPaperCaps[type]});
    }
    transaction.commit();
}

// "随机考试" on the large bank beside the plain SQL; taken in turns, so the write-ahead
// log's checkpoints fall on both alike.
void RandomPaper(benchmark::State& state) {
    zr::Database& db = zr::bench::largeBankCopy(state.range(0) != 0);
    TickingClock clock;
    zr::SystemRandom random;
    std::vector<double> plain;
    std::vector<double> ours;
    int questions = 0;
    for (auto _ : state) {
        const QString key = zr::freeAttemptKey(db, clock.now());
        plain.push_back(timeMs([&] { buildPlain(db, key); }));
        ours.push_back(timeMs([&] {
            const zr::ExamBuildOutcome outcome =
                zr::ExamBuilder(db, clock).buildRandom({kCourse, u"120"_s, u"12"_s}, random);
            questions = outcome.opening.questionTotal;
        }));
    }
    state.counters["questions"] = questions;
    state.counters["ms"] = medianMs(ours);
    state.counters["plain_ms"] = medianMs(plain);
    state.counters["ratio"] = medianMs(ours) / medianMs(plain);
}
BENCHMARK(RandomPaper)
    ->Arg(0)
    ->Arg(1)
    ->ArgNames({"password"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(15);

}  // namespace
