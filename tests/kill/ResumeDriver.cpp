// Works on one practice or exam attempt without end, the way its window drives the logic:
// answer, mark, tick a box without answering, move, and a tick of the clock after every step,
// each followed by the write of where the window stands with the boxes it shows. Started on a bank
// that holds an unfinished attempt of its room, it takes that one up where it stood, as "继续"
// does; otherwise it starts one. Each operation is logged before it starts ("B ...") and after it
// is done ("D ..."), so a test that kills this process knows where the attempt stood.
//
// resume_driver <bank> <log> <seed> <practice|exam> [password]
#include <QCoreApplication>
#include <cstdio>
#include <functional>

#include "DriverKit.h"
#include "exam/ExamBuilder.h"
#include "exam/ExamRecordSet.h"
#include "exam/ExamResume.h"
#include "platform/SystemClock.h"
#include "practice/AnswerRecording.h"
#include "practice/AttemptBuilder.h"
#include "practice/PracticeResume.h"
#include "practice/QuestionSet.h"
#include "storage/Schema.h"

using namespace Qt::StringLiterals;

namespace {

QString bits(const zr::OptionTicks& ticks) {
    QString text;
    for (bool tick : ticks) {
        text += tick ? u'1' : u'0';
    }
    return text;
}

// A or B or both: every type judges them, true/false included, so every answer is recorded.
zr::OptionTicks drawTicks(zr::RandomSource& random) {
    zr::OptionTicks ticks{};
    ticks[size_t(random.bounded(2))] = true;
    ticks[size_t(random.bounded(2))] = true;
    return ticks;
}

// Where the attempt stands as the log and the test write it: position, clock, countdown, the
// question and its boxes ("-" for none kept).
QString pointText(const zr::ResumePoint& point) {
    return u"%1 %2 %3 %4 %5"_s.arg(point.position)
        .arg(point.elapsedSeconds)
        .arg(point.secondsLeft)
        .arg(point.questionId, point.ticks ? bits(*point.ticks) : u"-"_s);
}

/// What the driver does to the attempt, whichever room it is of.
struct Attempt {
    std::function<int()> position;
    std::function<int()> count;
    std::function<int()> answered;
    std::function<QString()> questionId;
    /// The boxes the window shows on arriving at the current question.
    std::function<zr::OptionTicks()> storedTicks;
    std::function<void(int)> moveTo;
    std::function<void(const zr::OptionTicks&)> answer;
    std::function<void()> mark;
};

void run(zr::Database& db, zr::test::OperationLogWriter& log, zr::RandomSource& random,
         const QString& key, zr::ResumePoint point, bool exam, Attempt attempt) {
    const zr::SystemClock clock;
    attempt.moveTo(point.position);
    // A resumed window shows the boxes as they were on screen.
    zr::OptionTicks shown = point.ticks.value_or(attempt.storedTicks());
    for (;;) {
        const int step = random.bounded(5);
        const QString question = key + u' ' + attempt.questionId();
        if (step == 0) {
            const zr::OptionTicks ticks = drawTicks(random);
            log.line(u"B answer "_s + question + u' ' + bits(ticks));
            attempt.answer(ticks);
            shown = ticks;
            log.line(u"D answer "_s + question + u' ' + bits(ticks));
        } else if (step == 1) {
            log.line(u"B mark "_s + question);
            attempt.mark();
            log.line(u"D mark "_s + question);
        } else if (step == 2) {
            // A click on a box: nothing is recorded until the next move.
            shown = drawTicks(random);
        } else {
            attempt.moveTo(1 + random.bounded(attempt.count()));
            shown = attempt.storedTicks();
        }
        // One tick of the clock and of the countdown after every step.
        ++point.elapsedSeconds;
        if (exam && point.secondsLeft > 1) {
            --point.secondsLeft;
        }
        point.position = attempt.position();
        point.answered = attempt.answered();
        point.questionId = attempt.questionId();
        point.ticks = shown;
        const QString where = key + u' ' + pointText(point);
        log.line(u"B save "_s + where);
        zr::saveResumePoint(db, key, point, clock.now());
        log.line(u"D save "_s + where);
    }
}

void practise(zr::Database& db, zr::test::OperationLogWriter& log, zr::RandomSource& random) {
    const zr::SystemClock clock;
    const QList<zr::UnfinishedAttempt> open = zr::unfinishedAttempts(db, zr::AttemptRoom::Practice);
    zr::PracticeOpening opening;
    zr::ResumePoint point;
    if (open.isEmpty()) {
        log.line(u"B start"_s);
        const QString chapter =
            db.scalar(u"select c_id from cap_id where m_type=?"_s + zr::kWrittenOrder, {u"1"_s})
                .toString();
        zr::PracticeSettings settings;
        settings.chapterId = chapter;
        settings.attemptKind = u"章节练习"_s;
        settings.countTexts = {u"7"_s, u"5"_s, u"4"_s};
        settings.paceText = u"30"_s;
        settings.fontText = u"12"_s;
        opening = zr::AttemptBuilder(db, clock, random).build(settings).opening;
        zr::startPracticeResume(db, opening, clock.now());
        log.line(u"D start "_s + opening.pageId);
    } else {
        log.line(u"B resume"_s);
        const zr::PracticeResumeOutcome outcome = zr::preparePracticeResume(db, open.first());
        opening = outcome.opening;
        point = *opening.resumeAt;
        log.line(u"D resume "_s + opening.pageId + u' ' + pointText(point));
    }
    zr::QuestionSet set(db, opening.questionSet);
    set.open();
    run(db, log, random, opening.pageId, point, false,
        {[&] { return set.position(); }, [&] { return set.count(); },
         [&] { return set.answeredCount(); }, [&] { return set.current().questionId; },
         [&] { return set.current().ticks; }, [&](int position) { set.moveTo(position); },
         [&](const zr::OptionTicks& ticks) { zr::recordAnswer(set, ticks); },
         [&] { set.setMark(true); }});
}

void sit(zr::Database& db, zr::test::OperationLogWriter& log, zr::RandomSource& random) {
    const zr::SystemClock clock;
    const QList<zr::UnfinishedAttempt> open = zr::unfinishedAttempts(db, zr::AttemptRoom::Exam);
    zr::ExamOpening opening;
    zr::ResumePoint point;
    if (open.isEmpty()) {
        log.line(u"B start"_s);
        const QString paper =
            db.scalar(u"select c_id from cap_id where m_type=?"_s + zr::kWrittenOrder, {u"2"_s})
                .toString();
        opening = zr::ExamBuilder(db, clock)
                      .build({paper, u"模拟考试"_s, true, u"90"_s, u"12"_s})
                      .opening;
        opening.countdownOn = true;
        zr::startExamResume(db, opening, clock.now());
        point.secondsLeft = 90 * 60;
        log.line(u"D start "_s + opening.pageId);
    } else {
        log.line(u"B resume"_s);
        const zr::ExamResumeOutcome outcome = zr::prepareExamResume(db, open.first());
        opening = outcome.opening;
        point = *opening.resumeAt;
        log.line(u"D resume "_s + opening.pageId + u' ' + pointText(point));
    }
    zr::ExamRecordSet set(db, opening.pageId);
    set.open();
    run(db, log, random, opening.pageId, point, true,
        {[&] { return set.position(); }, [&] { return set.count(); },
         [&] { return set.answeredCount(); }, [&] { return set.current().questionId; },
         [&] { return set.current().answered ? set.current().ticks : zr::OptionTicks{}; },
         [&](int position) { set.moveTo(position); },
         [&](const zr::OptionTicks& ticks) { set.judge(ticks); }, [&] { set.mark(); }});
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 5) {
        std::fprintf(stderr,
                     "usage: resume_driver <bank> <log> <seed> <practice|exam> [password]\n");
        return 2;
    }
    try {
        zr::Database db = zr::openBank(args[1], args.size() > 5 ? args[5].toUtf8() : QByteArray());
        zr::ensureAttemptResumeTable(db);
        zr::test::OperationLogWriter log(args[2]);
        zr::test::SeededRandom random(args[3].toULongLong());
        if (args[4] == u"exam"_s) {
            sit(db, log, random);
        } else {
            practise(db, log, random);
        }
    } catch (const zr::AppError& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
}
