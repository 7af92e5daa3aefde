// What keeping and offering unfinished attempts costs on the large bank: the lookup an
// opening panel runs and the write of every move; the weak-spot view, its chapter totals and
// what they add to recording an answer; the breakdown of a result. Each beside the same
// statements stepped through the engine's own interface.
#include <benchmark/benchmark.h>
#include <sqlcipher/sqlite3.h>

#include <map>
#include <vector>

#include "BenchKit.h"
#include "LargeBank.h"
#include "practice/AttemptBuilder.h"
#include "practice/PracticeResume.h"
#include "practice/WeakSpotDrill.h"
#include "quiz/AnswerWrites.h"
#include "quiz/AttemptBreakdown.h"
#include "quiz/AttemptResume.h"
#include "quiz/ChapterTotals.h"
#include "quiz/MistakeState.h"
#include "quiz/OwnTables.h"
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
                "select s.page_id, s.kind, s.course, s.section, case when s.total>0 then"
                " s.total else (select count(*) from test_page d where d.page_id=s.page_id) end,"
                " s.answered, s.position, s.elapsed, s.seconds_left, s.touched, s.opening,"
                " s.question, s.question_at, s.ticks from zr_attempt_resume s"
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
    std::vector<double> flushed;
    std::vector<double> plain;
    std::vector<double> ours;
    int step = 0;
    for (auto _ : state) {
        ++step;
        const QByteArray touched = clock.now().toString(u"yyyy-MM-dd hh:mm:ss"_s).toUtf8();
        const auto update = [&] {
            stepPlain(db.handle(),
                      "update zr_attempt_resume set position=?, elapsed=?, seconds_left=?,"
                      " answered=?, question_at=?, touched=?, question=?, ticks=?"
                      " where page_id=?",
                      {touched, "Q1", "010000", keyText},
                      {1 + step % 100, step, -1, step % 100, 1 + step % 100});
        };
        flushed.push_back(timeMs(update));
        plain.push_back(timeMs([&] {
            stepPlain(db.handle(), "pragma synchronous=normal", {}, {});
            update();
            stepPlain(db.handle(), "pragma synchronous=full", {}, {});
        }));
        ours.push_back(timeMs([&] {
            zr::saveResumePoint(db, key,
                                {1 + step % 100, step, -1, step % 100, u"Q1"_s,
                                 zr::OptionTicks{false, true, false, false, false, false}},
                                clock.now());
        }));
    }
    state.counters["ms"] = medianMs(ours);
    state.counters["plain_ms"] = medianMs(plain);
    state.counters["plain_flushed_ms"] = medianMs(flushed);
}
BENCHMARK(MoveWrite)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("password")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(201);

}  // namespace

namespace {

// Working every chapter total out from the records, as the first start on a bank without them
// does behind its wait box; once per copy, so the benchmarks after it read the totals.
void ChapterTotalsRebuild(benchmark::State& state) {
    zr::Database& db = zr::bench::largeBankCopy(state.range(0) != 0);
    double ms = 0;
    for (auto _ : state) {
        ms = timeMs([&] { zr::rebuildChapterTotals(db); });
    }
    state.counters["rows"] = db.scalar(u"select count(*) from zr_chapter_totals"_s).toDouble();
    state.counters["ms"] = ms;
}
BENCHMARK(ChapterTotalsRebuild)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("password")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// The weak-spot view of the first course: every chapter's accuracy, all time and 30 days, from
// the totals; beside it the aggregate of every record the view ran before, and the totals'
// statement, both stepped plainly; and, alone, the check of the totals the view begins with.
void WeakSpotView(benchmark::State& state) {
    zr::Database& db = zr::bench::largeBankCopy(state.range(0) != 0);
    zr::ensureChapterTotals(db);
    const std::vector<QByteArray> texts{"20261102000000", "M01", "1"};
    std::vector<double> aggregate;
    std::vector<double> plain;
    std::vector<double> ours;
    std::vector<double> check;
    int chapters = 0;
    for (auto _ : state) {
        aggregate.push_back(timeMs([&] {
            stepPlain(db.handle(),
                      "select b.c_id, min(b.c_name), sum(d.p_do_yn=1),"
                      " total(case when d.p_do_yn=1 then d.p_score end),"
                      " total(case when d.p_do_yn=1 and d.p_real_yn=1 then d.p_score end),"
                      " sum(d.p_do_yn=1 and d.page_id>=?1),"
                      " total(case when d.p_do_yn=1 and d.page_id>=?1 then d.p_score end),"
                      " total(case when d.p_do_yn=1 and d.p_real_yn=1 and d.page_id>=?1"
                      " then d.p_score end)"
                      " from cap_id b left join ex_page_id c on c.c_id=b.c_id"
                      " left join test_page d on d.p_id=c.p_id"
                      " where b.m_id=?2 and b.m_type=?3 group by b.c_id order by min(b.rowid)",
                      texts, {});
        }));
        ours.push_back(timeMs(
            [&] { chapters = int(zr::weakSpots(db, u"M01"_s, QDate(2026, 12, 1)).size()); }));
        check.push_back(timeMs([&] { zr::ensureChapterTotals(db); }));
        plain.push_back(timeMs([&] {
            stepPlain(db.handle(),
                      "select b.c_id, min(b.c_name), sum(t.answered), total(t.answered_points),"
                      " total(t.right_points), sum(case when t.page_id>=?1 then t.answered end),"
                      " total(case when t.page_id>=?1 then t.answered_points end),"
                      " total(case when t.page_id>=?1 then t.right_points end)"
                      " from cap_id b left join zr_chapter_totals t on t.c_id=b.c_id"
                      " where b.m_id=?2 and b.m_type=?3 group by b.c_id order by min(b.rowid)",
                      texts, {});
        }));
    }
    state.counters["chapters"] = chapters;
    state.counters["ms"] = medianMs(ours);
    state.counters["plain_ms"] = medianMs(plain);
    state.counters["plain_aggregate_ms"] = medianMs(aggregate);
    state.counters["check_ms"] = medianMs(check);
}
BENCHMARK(WeakSpotView)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("password")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// A practice of 500 questions of one chapter, half of them answered: the largest attempt the
// breakdown and a chapter total are worked out over.
QString largePractice(zr::Database& db) {
    static std::map<zr::Database*, QString> built;
    QString& key = built[&db];
    if (!key.isEmpty()) {
        return key;
    }
    TickingClock clock;
    NoDraws random;
    zr::PracticeSettings settings;
    settings.chapterId =
        db.scalar(u"select c_id from cap_id where m_type=?"_s + zr::kWrittenOrder, {u"1"_s})
            .toString();
    settings.attemptKind = u"章节练习"_s;
    settings.countTexts = {u"250"_s, u"150"_s, u"100"_s};
    settings.paceText = u"0"_s;
    settings.fontText = u"12"_s;
    key = zr::AttemptBuilder(db, clock, random).build(settings).opening.pageId;
    db.exec(u"update test_page set p_do_yn=rowid%2, p_real_yn=rowid%3=0 where page_id=?"_s, {key});
    zr::ensureChapterTotals(db);
    return key;
}

// The newest finished mock exam (`practice` 0: 100 questions of one paper) or the
// 500-question practice (1).
QString benchAttempt(zr::Database& db, bool practice) {
    return practice ? largePractice(db)
                    : db.scalar(
                            u"select page_id from page_total where p_type=?"
                            u" order by page_id desc"_s,
                            {u"模拟考试"_s})
                          .toString();
}

// Recording one answer through the kit's write path, as the windows do (the record, the
// change log its triggers write, and every cache brought up to it, one transaction), beside
// the record's own update alone on a started bank.
void AnswerWithTotals(benchmark::State& state) {
    zr::Database& db = zr::bench::largeBankCopy(state.range(0) != 0);
    const QString key = benchAttempt(db, state.range(1) != 0);
    zr::startOwnTables(db);
    QStringList questions;
    zr::Statement rows = db.prepare(u"select p_id from test_page where page_id=?"_s, {key});
    while (rows.next()) {
        questions << rows.text(0);
    }
    std::vector<double> with;
    std::vector<double> without;
    int step = 0;
    const auto record = [&](bool caches) {
        const QString question = questions[step++ % questions.size()];
        if (caches) {
            zr::writeAnswer(db, {key, question, {}, u"A"_s, step % 2 == 1, false});
            return;
        }
        zr::Transaction transaction(db);
        db.exec(
            u"update test_page set p_answer='A', p_do_yn=1, p_real_yn=? where page_id=?"
            u" and p_id=?"_s,
            {step % 2, key, question});
        transaction.commit();
    };
    for (auto _ : state) {
        without.push_back(timeMs([&] { record(false); }));
        with.push_back(timeMs([&] { record(true); }));
    }
    state.counters["ms"] = medianMs(with);
    state.counters["record_alone_ms"] = medianMs(without);
}
BENCHMARK(AnswerWithTotals)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->ArgNames({"password", "practice"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(51);

// The result's breakdown by type and chapter of either attempt, beside its two statements
// stepped plainly.
void Breakdown(benchmark::State& state) {
    zr::Database& db = zr::bench::largeBankCopy(state.range(0) != 0);
    const QString key = benchAttempt(db, state.range(1) != 0);
    const std::vector<QByteArray> texts{key.toUtf8()};
    const char* sums =
        " total(case when d.p_real_yn=1 then d.p_score end), total(d.p_score), count(*)"
        " from test_page d join ex_page_id c on c.p_id=d.p_id";
    const QByteArray byType = QByteArray("select c.p_type,") + sums +
                              " where d.page_id=? group by c.p_type order by c.p_type";
    const QByteArray byChapter = QByteArray("select min(b.c_name),") + sums +
                                 " join cap_id b on b.c_id=c.c_id where d.page_id=?"
                                 " group by b.c_id order by min(b.rowid)";
    std::vector<double> plain;
    std::vector<double> ours;
    int records = 0;
    for (auto _ : state) {
        plain.push_back(timeMs([&] {
            stepPlain(db.handle(), byType.constData(), texts, {});
            stepPlain(db.handle(), byChapter.constData(), texts, {});
        }));
        ours.push_back(timeMs([&] {
            const zr::AttemptBreakdown breakdown = zr::attemptBreakdown(db, key);
            records = 0;
            for (const zr::BreakdownBar& bar : breakdown.byType) {
                records += bar.records;
            }
        }));
    }
    state.counters["records"] = records;
    state.counters["ms"] = medianMs(ours);
    state.counters["plain_ms"] = medianMs(plain);
}
BENCHMARK(Breakdown)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->ArgNames({"password", "practice"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(21);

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
