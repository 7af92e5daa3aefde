#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include "AttemptBuilder.h"
#include "LargeBank.h"
#include "QuestionSet.h"
#include "SystemRandom.h"

using namespace Qt::StringLiterals;

namespace {

/// A clock that moves a second on at every reading, so each build gets a fresh key.
class TickingClock : public zr::Clock {
public:
    QDateTime now() const override { return m_now = m_now.addSecs(1); }

private:
    mutable QDateTime m_now{QDate(2027, 1, 1), QTime(8, 0)};
};

/// One large bank shared by every benchmark of the run.
zr::Database& largeBank() {
    static QTemporaryDir dir;
    static zr::Database db = zr::bench::makeLargeBank(dir.filePath(u"sys.htm"_s), {});
    return db;
}

zr::PracticeSettings wholeChapter(bool randomOrder) {
    zr::PracticeSettings settings;
    settings.chapterId = u"M02C012"_s;
    settings.attemptKind = u"章节练习"_s;
    settings.countTexts = {u"200"_s, u"200"_s, u"200"_s};
    settings.paceText = u"30"_s;
    settings.randomOrder = randomOrder;
    settings.fontText = u"12"_s;
    return settings;
}

// "开始练习" on a chapter of 600 questions in a bank of 60 000: the wait the user sees.
void BuildWholeChapter(benchmark::State& state) {
    zr::Database& db = largeBank();
    TickingClock clock;
    zr::SystemRandom random;
    zr::AttemptBuilder builder(db, clock, random);
    const zr::PracticeSettings settings = wholeChapter(state.range(0) != 0);
    for (auto _ : state) {
        const zr::BuildOutcome outcome = builder.build(settings);
        benchmark::DoNotOptimize(outcome.opening.questionTotal);
    }
}
BENCHMARK(BuildWholeChapter)->Arg(0)->Arg(1)->ArgNames({"random"})->Unit(benchmark::kMillisecond);

// Moving to the next question and refreshing the window: the wait after every answer.
void NextQuestion(benchmark::State& state) {
    zr::Database& db = largeBank();
    TickingClock clock;
    zr::SystemRandom random;
    const zr::BuildOutcome outcome =
        zr::AttemptBuilder(db, clock, random).build(wholeChapter(true));
    zr::QuestionSet set(db, outcome.opening.questionSet);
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
BENCHMARK(NextQuestion)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
