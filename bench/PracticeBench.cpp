#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include <array>
#include <optional>

#include "BenchKit.h"
#include "LargeBank.h"
#include "platform/SystemRandom.h"
#include "practice/AnswerRecording.h"
#include "practice/AttemptBuilder.h"
#include "practice/PracticeSummary.h"
#include "practice/QuestionSet.h"
#include "quiz/AnswerJudge.h"
#include "storage/Schema.h"

using namespace Qt::StringLiterals;

namespace {

using zr::bench::TickingClock;

/// A private copy of the shared large bank (plain, or with its password), since building
/// attempts writes to it, with its longest chapter: the slowest start a user can ask for.
struct BenchBank {
    explicit BenchBank(bool withPassword) {
        zr::bench::LargeBankParams params;
        if (withPassword) {
            params.password = "bench-password";
        }
        const QString path = dir.filePath(u"sys.htm"_s);
        zr::bench::copyBank(zr::bench::ensureLargeBank(params), path, params.password);
        db.emplace(path, params.password);
        // As the program does at its start.
        zr::upgradeBankIndexes(*db);
        chapterId = db->scalar(
                          u"select c_id from ex_page_id group by c_id"
                          u" order by count(*) desc limit 1"_s)
                        .toString();
        for (int type = 1; type <= 3; ++type) {
            counts[type - 1] =
                db->scalar(u"select count(*) from ex_page_id where c_id=? and p_type=?"_s,
                           {chapterId, QString::number(type)})
                    .toString();
        }
    }

    zr::PracticeSettings wholeChapter(bool randomOrder) const {
        zr::PracticeSettings settings;
        settings.chapterId = chapterId;
        settings.attemptKind = u"章节练习"_s;
        settings.countTexts = {counts};
        settings.paceText = u"30"_s;
        settings.randomOrder = randomOrder;
        settings.fontText = u"12"_s;
        return settings;
    }

    QTemporaryDir dir;
    std::optional<zr::Database> db;
    QString chapterId;
    std::array<QString, 3> counts;
};

BenchBank& bank(bool withPassword) {
    static BenchBank plain(false);
    if (!withPassword) {
        return plain;
    }
    static BenchBank keyed(true);
    return keyed;
}

// "开始练习" on the longest chapter: the wait the user sees.
void BuildWholeChapter(benchmark::State& state) {
    BenchBank& b = bank(state.range(1) != 0);
    TickingClock clock;
    zr::SystemRandom random;
    zr::AttemptBuilder builder(*b.db, clock, random);
    const zr::PracticeSettings settings = b.wholeChapter(state.range(0) != 0);
    for (auto _ : state) {
        const zr::BuildOutcome outcome = builder.build(settings);
        benchmark::DoNotOptimize(outcome.opening.questionTotal);
    }
}
BENCHMARK(BuildWholeChapter)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->ArgNames({"random", "password"})
    ->Unit(benchmark::kMillisecond);

// A new attempt over the whole chapter, as "开始练习" builds it.
zr::PracticeOpening buildWholeChapter(BenchBank& b, bool randomOrder) {
    TickingClock clock;
    zr::SystemRandom random;
    return zr::AttemptBuilder(*b.db, clock, random).build(b.wholeChapter(randomOrder)).opening;
}

// Moving to the next question and refreshing the window: the wait after every answer.
void NextQuestion(benchmark::State& state) {
    BenchBank& b = bank(state.range(0) != 0);
    zr::QuestionSet set(*b.db, buildWholeChapter(b, true).questionSet);
    set.open();
    for (auto _ : state) {
        if (set.isLast()) {
            set.moveTo(1);
        } else {
            set.next();
        }
        benchmark::DoNotOptimize(set.refresh());
    }
}
BENCHMARK(NextQuestion)->Arg(0)->Arg(1)->ArgNames({"password"})->Unit(benchmark::kMicrosecond);

// Recording a ticked answer: the write behind every move.
void RecordAnswer(benchmark::State& state) {
    BenchBank& b = bank(state.range(0) != 0);
    zr::QuestionSet set(*b.db, buildWholeChapter(b, true).questionSet);
    set.open();
    zr::OptionTicks ticks{};
    for (auto _ : state) {
        ticks[0] = !ticks[0];
        benchmark::DoNotOptimize(zr::recordAnswer(set, ticks));
    }
}
BENCHMARK(RecordAnswer)->Arg(0)->Arg(1)->ArgNames({"password"})->Unit(benchmark::kMicrosecond);

// "退出练习": counting the records of an attempt of the whole chapter among two million and
// writing its summary row.
void FinishAttempt(benchmark::State& state) {
    BenchBank& b = bank(state.range(0) != 0);
    const QString key = buildWholeChapter(b, false).pageId;
    for (auto _ : state) {
        const zr::AttemptFigures figures = zr::countAttempt(*b.db, key);
        zr::writeSummary(*b.db, key, figures, u"10分0秒"_s, u"章节练习"_s);
    }
}
BENCHMARK(FinishAttempt)->Arg(0)->Arg(1)->ArgNames({"password"})->Unit(benchmark::kMillisecond);

}  // namespace
