// Practises on a bank file without end, the way the practice window drives the logic: build
// an attempt, answer some questions, set marks, finish with the summary. Each operation is
// logged before it starts ("B ...") and after it is done ("D ..."), each line forced to disk,
// so a test that kills this process knows what was done and what was in flight.
//
// kill_driver <bank> <log> <seed> [password]
#include <QCoreApplication>
#include <cstdio>

#include "DriverKit.h"
#include "platform/SystemClock.h"
#include "practice/AnswerRecording.h"
#include "practice/AttemptBuilder.h"
#include "practice/PracticeSummary.h"
#include "practice/QuestionSet.h"
#include "quiz/AnswerJudge.h"
#include "storage/Schema.h"

using namespace Qt::StringLiterals;

// Runs until it is killed: the loop ends only through an exception. An AppError is printed and
// gives 1, too few arguments give 2. KillTest relies on this, since it demands a crash exit after
// its SIGKILL.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 4) {
        std::fprintf(stderr, "usage: kill_driver <bank> <log> <seed> [password]\n");
        return 2;
    }
    try {
        // The bank is opened before the log, so a bank that cannot be opened adds nothing to the
        // log.
        zr::Database db = zr::openBank(args[1], args.size() > 4 ? args[4].toUtf8() : QByteArray());
        zr::test::OperationLogWriter log(args[2]);
        zr::test::SeededRandom random(args[3].toULongLong());
        zr::SystemClock clock;
        QStringList chapters;
        zr::Statement list =
            db.prepare(u"select c_id from cap_id where m_type=?"_s + zr::kWrittenOrder, {u"1"_s});
        while (list.next()) {
            chapters << list.text(0);
        }
        for (;;) {
            zr::PracticeSettings settings;
            settings.chapterId = chapters[random.bounded(int(chapters.size()))];
            settings.attemptKind = u"章节练习"_s;
            // These must match the 7, 5 and 4 that KillTest hands to BankAudit, or whole attempts
            // would be reported as cut short.
            settings.countTexts = {u"7"_s, u"5"_s, u"4"_s};
            settings.paceText = u"30"_s;
            settings.fontText = u"12"_s;
            settings.randomOrder = random.bounded(2) == 1;
            // The key does not exist before the build, so this line names the chapter and the done
            // line the key.
            log.line(u"B build "_s + settings.chapterId);
            const zr::BuildOutcome outcome = zr::AttemptBuilder(db, clock, random).build(settings);
            const QString key = outcome.opening.pageId;
            log.line(u"D build "_s + key);

            zr::QuestionSet set(db, outcome.opening.questionSet);
            set.open();
            // bounded(16) gives 0 to 15, so 1 to 16 questions are answered. Walking the positions
            // upwards answers each one once, which the audit of logged answers relies on.
            const int answers = 1 + random.bounded(set.count());
            for (int position = 1; position <= answers; ++position) {
                set.moveTo(position);
                zr::OptionTicks ticks{};
                // Both draws may hit the same box, so an answer has one or two letters from A to
                // D.
                ticks[size_t(random.bounded(4))] = true;
                ticks[size_t(random.bounded(4))] = true;
                const QString letters = zr::AnswerJudge::answerLetters(ticks);
                const QString question = key + u' ' + set.current().questionId;
                log.line(u"B answer "_s + question + u' ' + letters);
                zr::recordAnswer(set, ticks);
                log.line(u"D answer "_s + question + u' ' + letters);
            }
            // The same question may be drawn again, so a later mark can undo an earlier one.
            for (int i = 0; i < 3; ++i) {
                set.moveTo(1 + random.bounded(set.count()));
                const bool essence = random.bounded(2) == 1;
                const bool on = random.bounded(3) != 0;
                // The first word tells the audit which field to read: p_ok_mask for essence,
                // p_mask for mark.
                const QString what = (essence ? u"essence "_s : u"mark "_s) + key + u' ' +
                                     set.current().questionId + (on ? u" 1"_s : u" 0"_s);
                log.line(u"B "_s + what);
                if (essence) {
                    set.setEssence(on);
                } else {
                    set.setMark(on);
                }
                log.line(u"D "_s + what);
            }
            // Counted before the begin line, so a finish in flight covers only the writing of the
            // summary.
            const zr::AttemptFigures figures = zr::countAttempt(db, key);
            log.line(u"B finish "_s + key);
            zr::writeSummary(db, key, figures, u"1分5秒"_s, settings.attemptKind);
            log.line(u"D finish "_s + key);
        }
    } catch (const zr::AppError& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
}
