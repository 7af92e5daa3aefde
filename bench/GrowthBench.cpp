// The main actions on banks of 50 000, 200 000 and 800 000 questions (0.5, 2 and 8 million
// answer records), plain and with a password, and how each grows from the smallest bank to
// the largest beside how its rows grow. An action growing faster than its rows is a fault.
// Usage: growth_bench [plain|password] (both when not given).
#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>
#include <optional>
#include <vector>

#include "BenchKit.h"
#include "LargeBank.h"
#include "platform/SystemRandom.h"
#include "practice/AnswerRecording.h"
#include "practice/AttemptBuilder.h"
#include "practice/PracticeSummary.h"
#include "practice/QuestionSet.h"
#include "practice/SpecialSet.h"
#include "practice/SpecialSetBuilder.h"
#include "quiz/AnswerJudge.h"
#include "records/HistoryRecords.h"
#include "storage/QuestionTextIndex.h"
#include "storage/Schema.h"

using namespace Qt::StringLiterals;
using zr::bench::medianMs;
using zr::bench::TickingClock;
using zr::bench::timeMs;

namespace {

// This is the default lastDay of LargeBankParams, the last day the generated attempts cover, so
// the "today" selection has attempts to look through whatever the real date is.
const QDate kToday(2026, 12, 1);
const QString kCourse = u"M01"_s;
// The text joins one of the generator's phrases to the first two characters of another, so it
// turns up only in texts where those two phrases happen to stand side by side. Changing kPhrases
// in LargeBankWriter.cpp can leave this search without a match.
const QString kSearchText = u"对称加密与非对称加密下列"_s;
// An odd count gives a true middle value: medianMs sorts the five times and takes index 2.
constexpr int kRounds = 5;

struct Scale {
    int questions;
    qint64 records;
};
// Records stay at ten per question and paramsFor makes one attempt per ten questions, so attempts
// average 100 records at every scale and only the size of the bank changes. Keep the scales in
// ascending order, because printTable divides the last by the first.
const Scale kScales[] = {{50000, 500000}, {200000, 2000000}, {800000, 8000000}};

zr::bench::LargeBankParams paramsFor(const Scale& scale, bool password) {
    zr::bench::LargeBankParams params;
    params.questions = scale.questions;
    params.answerRecords = scale.records;
    params.attempts = scale.questions / 10;
    if (password) {
        params.password = "bench-password";
    }
    return params;
}

// The standard large bank is the middle scale and is shared with the other benchmarks; the
// others are kept in folders of their own beside it.
QString folderFor(const zr::bench::LargeBankParams& params) {
    // The password is left out of the comparison on purpose: ensureLargeBank gives plain and keyed
    // banks different file names, so both can live in one folder.
    const zr::bench::LargeBankParams standard;
    if (params.questions == standard.questions && params.answerRecords == standard.answerRecords &&
        params.attempts == standard.attempts) {
        return zr::bench::largeBankFolder();
    }
    return zr::bench::largeBankFolder() + u"/growth-"_s + QString::number(params.questions);
}

struct Figure {
    double ms = 0;
    qint64 rows = 0;  ///< what the action's work follows
};

using Figures = std::vector<Figure>;

// Every action, timed on one copy of one bank.
Figures measure(const zr::bench::LargeBankParams& params) {
    // Declared before the database so that it is destroyed after it: the file is closed before its
    // folder is removed.
    QTemporaryDir dir;
    const QString path = dir.filePath(u"sys.htm"_s);
    zr::bench::copyBank(zr::bench::ensureLargeBank(params, folderFor(params)), path,
                        params.password);
    zr::Database db(path, params.password);
    zr::upgradeBankIndexes(db);
    Figures figures;
    // Each call appends one figure, so the order of the calls in this function is the order of the
    // table's rows and must match kActions.
    const auto median = [&](qint64 rows, const std::function<void()>& action) {
        std::vector<double> times;
        for (int i = 0; i < kRounds; ++i) {
            times.push_back(timeMs(action));
        }
        figures.push_back({medianMs(times), rows});
    };
    const qint64 questions = db.scalar(u"select count(*) from ex_page_id"_s).toLongLong();
    // A bank from a program without the index gets it once; every later start checks it.
    figures.push_back({timeMs([&] { zr::ensureQuestionTextIndex(db); }), questions});
    // Only the time counts here; the answer is dropped. It runs after the index has been built, so
    // it measures the check that a later start makes.
    median(questions, [&] { zr::questionTextIndexStale(db); });

    const QString chapter = db.scalar(
                                  u"select c_id from ex_page_id group by c_id"
                                  u" order by count(*) desc limit 1"_s)
                                .toString();
    const qint64 chapterRows =
        db.scalar(u"select count(*) from ex_page_id where c_id=?"_s, {chapter}).toLongLong();
    zr::PracticeSettings settings;
    settings.chapterId = chapter;
    settings.attemptKind = u"章节练习"_s;
    // Each count is above the 800 000 questions of the largest bank, so no chapter can hold that
    // many.
    settings.countTexts = {{u"9999999"_s, u"9999999"_s, u"9999999"_s}};
    settings.paceText = u"30"_s;
    settings.randomOrder = true;
    settings.fontText = u"12"_s;
    TickingClock clock;
    zr::SystemRandom random;
    zr::PracticeOpening opening;
    // Every round builds a new attempt, and the ticking clock gives each its own key. The opening
    // of the last round is kept, and the steps below move through that attempt, answer in it and
    // finish it.
    median(chapterRows,
           [&] { opening = zr::AttemptBuilder(db, clock, random).build(settings).opening; });

    zr::QuestionSet set(db, opening.questionSet);
    set.open();
    // One step is too short to time well, so a round takes 100 and the median is divided by 100
    // afterwards. The row count of 1 says that a step should cost the same on every bank.
    median(1, [&] {
        for (int i = 0; i < 100; ++i) {
            // At the end the set goes back to question 1, so a chapter with fewer than 100
            // questions still gives 100 steps. The cast to void is needed because both branches of
            // the conditional must have the same type.
            set.isLast() ? set.moveTo(1) : void(set.next());
            set.refresh();
        }
    });
    figures.back().ms /= 100;
    zr::OptionTicks ticks{};
    median(1, [&] {
        // Flipping the first option makes every round record an answer that differs from the one
        // before, on the question where the stepping above stopped.
        ticks[0] = !ticks[0];
        zr::recordAnswer(set, ticks);
    });
    median(chapterRows, [&] {
        const zr::AttemptFigures counted = zr::countAttempt(db, opening.pageId);
        zr::writeSummary(db, opening.pageId, counted, u"10分0秒"_s, u"章节练习"_s);
    });

    const qint64 courseRows =
        db.scalar(u"select count(*) from cap_id c, ex_page_id q where c.m_id=? and q.c_id=c.c_id"_s,
                  {kCourse})
            .toLongLong();
    // The order matters twice: it follows the rows of kActions, and entry 1, the wrong answers of
    // all periods, is used again below to start a practice.
    const zr::SpecialCriteria selections[] = {
        {zr::SpecialKind::Essence, kCourse, zr::Period::All, kToday, {}},
        {zr::SpecialKind::Wrong, kCourse, zr::Period::All, kToday, {}},
        {zr::SpecialKind::Wrong, kCourse, zr::Period::Today, kToday, {}},
        {zr::SpecialKind::Search, kCourse, zr::Period::All, kToday, kSearchText},
    };
    for (const zr::SpecialCriteria& criteria : selections) {
        // As the panel runs it: the questions counted by type, none kept.
        median(courseRows, [&] { zr::countSpecialSet(db, criteria); });
    }
    zr::SpecialSetSettings start;
    start.criteria = selections[1];
    start.attemptKind = u"错题复习"_s;
    start.countText = u"500"_s;
    start.startText = u"1"_s;
    start.paceText = u"30"_s;
    start.fontText = u"12"_s;
    median(courseRows, [&] { zr::SpecialSetBuilder(db, clock).build(start); });
    // The row count is an argument, so it is read once before the rounds and is not part of the
    // time.
    median(db.scalar(u"select count(*) from page_total"_s).toLongLong(), [&] {
        const QList<zr::HistoryRow> rows = zr::HistoryRecords::load(db);
        zr::HistoryRecords::curve(rows);
    });
    return figures;
}

// One label for each figure measure() appends, in the same order. An action added there needs its
// label at the same place here, since printTable looks them up by index.
const char* const kActions[] = {
    "building the search index (once)",
    "checking the search index at the start",
    "\"开始练习\", longest chapter, random order",
    "next question and refresh",
    "recording an answer",
    "\"退出练习\" (count, summary)",
    "\"精华试题\" selection",
    "\"错题复习\", all periods",
    "\"错题复习\", today",
    "\"搜索试题\"",
    "\"开始练习\" of 500 wrong questions",
    "\"学习进阶\" (summaries read, curve)",
};

// Expects one entry per scale, in the order of kScales, each with the same actions.
void printTable(const std::vector<Figures>& byScale, bool password) {
    std::printf("\n%s bank: ms (rows the action follows)\n", password ? "password" : "plain");
    std::printf("%-44s", "action");
    for (const Scale& scale : kScales) {
        std::printf(" | %7dk q", scale.questions / 1000);
    }
    std::printf(" | time x | rows x\n");
    for (std::size_t a = 0; a < byScale.front().size(); ++a) {
        std::printf("%-44s", kActions[a]);
        for (const Figures& figures : byScale) {
            std::printf(" | %8.2f ms", figures[a].ms);
        }
        const Figure& first = byScale.front()[a];
        const Figure& last = byScale.back()[a];
        // Growth from the smallest bank to the largest. An action that follows all questions shows
        // rows x 16.0 (800 000 / 50 000), so a time x near 16 is linear and one far above it grows
        // faster than its rows.
        std::printf(" | %6.1f | %6.1f\n", last.ms / first.ms,
                    double(last.rows) / double(first.rows));
    }
    // Shows the finished table before the long run on the next kind of bank, even when the output
    // goes to a pipe or a file.
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QString only = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    try {
        for (const bool password : {false, true}) {
            if (!only.isEmpty() && only != (password ? u"password"_s : u"plain"_s)) {
                continue;
            }
            // Fresh for each kind of bank, so that growth is worked out among plain banks or among
            // keyed ones, never across the two.
            std::vector<Figures> byScale;
            for (const Scale& scale : kScales) {
                byScale.push_back(measure(paramsFor(scale, password)));
            }
            printTable(byScale, password);
        }
    } catch (const zr::AppError& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
