// What keeping and offering unfinished attempts costs on the large bank: the lookup an
// opening panel runs and the write of every move, each beside the same statement stepped
// through the engine's own interface.
#include <benchmark/benchmark.h>
#include <sqlcipher/sqlite3.h>

#include <map>
#include <vector>

#include "BenchKit.h"
#include "LargeBank.h"
#include "practice/AttemptBuilder.h"
#include "practice/PracticeResume.h"
#include "practice/WeakSpotDrill.h"
#include "quiz/AttemptResume.h"
#include "records/WeakSpots.h"
#include "storage/Schema.h"

using namespace Qt::StringLiterals;

namespace {

using zr::bench::medianMs;
using zr::bench::TickingClock;
using zr::bench::timeMs;

class NoDraws : public zr::RandomSource {
public:
    int bounded(int) override { return 0; }
};

// Five unfinished practices of 100 questions, and 300 finished attempts that were kept too
// (their summary rows keep them out of the offer): a user who left a few attempts open.
QString prepare(zr::Database& db) {
    // Each copy (plain, with a password) once.
    static std::map<zr::Database*, QString> prepared;
    QString& newest = prepared[&db];
    if (!newest.isEmpty()) {
        return newest;
    }
    zr::ensureAttemptResumeTable(db);
    TickingClock clock;
    NoDraws random;
    const QString chapter =
        db.scalar(u"select c_id from cap_id where m_type=?"_s + zr::kWrittenOrder, {u"1"_s})
            .toString();
    zr::PracticeSettings settings;
    settings.chapterId = chapter;
    settings.attemptKind = u"章节练习"_s;
    settings.countTexts = {u"50"_s, u"30"_s, u"20"_s};
    settings.paceText = u"0"_s;
    settings.fontText = u"12"_s;
    for (int i = 0; i < 5; ++i) {
        const zr::PracticeOpening opening =
            zr::AttemptBuilder(db, clock, random).build(settings).opening;
        zr::startPracticeResume(db, opening, clock.now());
        newest = opening.pageId;
    }
    zr::Statement finished =
        db.prepare(u"select page_id from page_total order by page_id desc limit 300"_s);
    zr::Transaction transaction(db);
    while (finished.next()) {
        zr::startAttemptResume(db, zr::AttemptRoom::Practice, finished.text(0), u"章节练习"_s, "{}",
                               {}, clock.now());
    }
    transaction.commit();
    return newest;
}

int stepPlain(sqlite3* handle, const char* sql, const std::vector<QByteArray>& texts,
              const std::vector<int>& numbers) {
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(handle, sql, -1, &statement, nullptr);
    int p = 1;
    for (const int n : numbers) {
        sqlite3_bind_int(statement, p++, n);
    }
    for (const QByteArray& text : texts) {
        sqlite3_bind_text(statement, p++, text.constData(), int(text.size()), SQLITE_STATIC);
    }
    int rows = 0;
    while (sqlite3_step(statement) == SQLITE_ROW) {
        ++rows;
        for (int c = 0; c < sqlite3_column_count(statement); ++c) {
            benchmark::DoNotOptimize(sqlite3_column_text(statement, c));
        }
    }
    sqlite3_finalize(statement);
    return rows;
}

// The offer an opening panel looks up.
void Lookup(benchmark::State& state) {
    zr::Database& db = zr::bench::largeBankCopy(state.range(0) != 0);
    prepare(db);
    std::vector<double> plain;
    std::vector<double> ours;
    int offered = 0;
    for (auto _ : state) {
        plain.push_back(timeMs([&] {
            offered = stepPlain(
                db.handle(),
                "select s.page_id, s.kind, s.course, s.section, s.total, s.answered, s.position,"
                " s.elapsed, s.seconds_left, s.touched, s.opening from zr_attempt_resume s"
                " where s.room=? and not exists (select 1 from page_total t"
                " where t.page_id=s.page_id) and exists (select 1 from test_page d"
                " where d.page_id=s.page_id) order by s.touched desc, s.page_id desc limit ?",
                {}, {1, 20});
        }));
        ours.push_back(timeMs([&] {
            benchmark::DoNotOptimize(zr::unfinishedAttempts(db, zr::AttemptRoom::Practice).size());
        }));
    }
    state.counters["offered"] = offered;
    state.counters["ms"] = medianMs(ours);
    state.counters["plain_ms"] = medianMs(plain);
}
BENCHMARK(Lookup)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("password")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(21);

// The write of one move: where the window stands, through the attempt's key.
void MoveWrite(benchmark::State& state) {
    zr::Database& db = zr::bench::largeBankCopy(state.range(0) != 0);
    const QString key = prepare(db);
    const QByteArray keyText = key.toUtf8();
    TickingClock clock;
    std::vector<double> plain;
    std::vector<double> ours;
    int step = 0;
    for (auto _ : state) {
        ++step;
        const QByteArray touched = clock.now().toString(u"yyyy-MM-dd hh:mm:ss"_s).toUtf8();
        plain.push_back(timeMs([&] {
            stepPlain(db.handle(),
                      "update zr_attempt_resume set position=?, elapsed=?, seconds_left=?,"
                      " answered=?, touched=? where page_id=?",
                      {touched, keyText}, {1 + step % 100, step, -1, step % 100});
        }));
        ours.push_back(timeMs([&] {
            zr::saveResumePoint(db, key, {1 + step % 100, step, -1, step % 100}, clock.now());
        }));
    }
    state.counters["ms"] = medianMs(ours);
    state.counters["plain_ms"] = medianMs(plain);
}
BENCHMARK(MoveWrite)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("password")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(201);

}  // namespace

namespace {

// The weak-spot view of the first course: every chapter's accuracy, all time and 30 days.
void WeakSpotView(benchmark::State& state) {
    zr::Database& db = zr::bench::largeBankCopy(state.range(0) != 0);
    std::vector<double> ours;
    int chapters = 0;
    for (auto _ : state) {
        ours.push_back(timeMs(
            [&] { chapters = int(zr::weakSpots(db, u"M01"_s, QDate(2026, 12, 1)).size()); }));
    }
    state.counters["chapters"] = chapters;
    state.counters["ms"] = medianMs(ours);
}
BENCHMARK(WeakSpotView)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("password")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// "强化练习" of 500 questions from the three weakest chapters.
void WeakSpotDrillBuild(benchmark::State& state) {
    zr::Database& db = zr::bench::largeBankCopy(state.range(0) != 0);
    const QStringList chapters =
        zr::proposedChapters(zr::weakSpots(db, u"M01"_s, QDate(2026, 12, 1)));
    TickingClock clock;
    zr::SpecialSetSettings fields;
    fields.attemptKind = zr::kWeakSpotDrillKind;
    fields.countText = u"500"_s;
    fields.startText = u"1"_s;
    fields.paceText = u"30"_s;
    fields.fontText = u"12"_s;
    std::vector<double> ours;
    int written = 0;
    for (auto _ : state) {
        ours.push_back(timeMs([&] {
            written =
                zr::WeakSpotDrill(db, clock).build(chapters, fields).build.opening.questionTotal;
        }));
    }
    state.counters["questions"] = written;
    state.counters["ms"] = medianMs(ours);
}
BENCHMARK(WeakSpotDrillBuild)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("password")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

}  // namespace
