/*
 * Drives a practice window through its three ways of ending: the finish button, a close request,
 * and a new window opened over an old one. Each test opens an attempt through
 * PracticeWindowFixture, queues the yes or no answers that the coming dialogs will take, triggers
 * the ending, and then compares the page_total table, the finished signal, the visible state and
 * the room's window pointer. Answers have to be queued before the step that asks, because the
 * dialogs come up inside that step. Closed windows are deleted later, so pointer checks come after
 * destroyClosedWindows().
 */
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "PracticeWindowFixture.h"
#include "practice/PracticeSummary.h"

using namespace Qt::StringLiterals;
using zr::test::AttemptRequest;
using zr::test::PracticeBank;
using zr::test::PracticeWindowFixture;

namespace {

// Three single-choice questions (S10 "C", S09 "B", S08 "A") and two true/false ones.
AttemptRequest fiveQuestions() {
    // The counts are texts, as in the panel; multiple keeps its default "0", so 3 + 2 gives five
    // questions.
    AttemptRequest request;
    request.single = u"3"_s;
    request.judge = u"2"_s;
    return request;
}

// Answers S10 right and ticks a wrong answer on S09 without moving on, after 75 seconds.
void answerTwo(PracticeWindowFixture& f) {
    f.tick(u'C');
    f.press(u"SpeedButton3"_s);
    f.tick(u'A');
    // Calls the handler 75 times directly, so 75 seconds pass at once and the elapsed text becomes
    // 1分15秒.
    f.fire("Timer2Timer", 75);
}

// Counts the rows of all attempts, so a result of 1 also shows that no second row was written.
qint64 summaryRows(PracticeWindowFixture& f) {
    return f.db().scalar(u"select count(*) from page_total"_s).toLongLong();
}

// processEvents() leaves deferred deletions pending, so they are sent explicitly here; without
// this the QPointers to a closed window would not yet be null.
void destroyClosedWindows() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace

class PracticeWindowFinishingTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void finishWritesTheSummaryAndHandsOverTheTexts() {
        PracticeWindowFixture f;
        f.open(fiveQuestions());
        QList<zr::ResultTexts> results;
        QObject::connect(f.window, &zr::Tch_page::finished,
                         [&](const zr::ResultTexts& texts) { results << texts; });
        answerTwo(f);
        f.dialogs.expectYes();
        f.press(u"SpeedButton5"_s);

        // Exactly one dialog was shown: closing after a confirmed finish does not ask the close
        // question as well.
        QCOMPARE(f.dialogs.texts(), QStringList{zr::PracticeSummary::finishQuestion()});
        zr::Statement row = f.db().prepare(
            u"select p_true, p_false, p_nothing, p_doing, p_time, p_type, p_score"
            u" from page_total where page_id=?"_s,
            {f.key});
        QVERIFY(row.next());
        // The answer ticked on S09 was recorded by the finishing itself.
        const QStringList expected{u"1"_s, u"4"_s, u"3"_s, u"2"_s, u"1分15秒"_s, u"章节练习"_s};
        for (int c = 0; c < expected.size(); ++c) {
            QCOMPARE(row.text(c), expected[c]);
        }
        // One right answer out of five earns 0.5 of the full 2.5, which is also the 20% rate
        // below. The score is read as a number, so it stays out of the text loop.
        QCOMPARE(row.real(6), 0.5);
        QCOMPARE(summaryRows(f), 1);

        QCOMPARE(results.size(), 1);
        const zr::ResultTexts& texts = results.first();
        QCOMPARE(texts.course, u"计算机基础"_s);
        QCOMPARE(texts.section, u"第一章 计算机概述"_s);
        QCOMPARE(texts.startTime, u"09:30:00"_s);
        QCOMPARE(texts.elapsed, u"1分15秒"_s);
        QCOMPARE(texts.questions, u"5 题"_s);
        QCOMPARE(texts.answered, u"2 题"_s);
        QCOMPARE(texts.unanswered, u"3 题"_s);
        QCOMPARE(texts.right, u"1 题"_s);
        QCOMPARE(texts.wrong, u"4 题"_s);
        QCOMPARE(texts.fullScore, u"2.5 分"_s);
        QCOMPARE(texts.score, u"0.5 分"_s);
        QCOMPARE(texts.rate, u"20%"_s);

        // The window closed without a second question and the main window came back.
        QVERIFY(f.window->isFinished());
        QVERIFY(!f.window->isVisible());
        QVERIFY(f.mainWindow.isVisible());
        destroyClosedWindows();
        QVERIFY(f.window.isNull());
        QVERIFY(f.room.window.isNull());
    }

    // Saying no to the finish question leaves the attempt open and unsaved, yet both timers stay
    // stopped.
    void declinedFinishKeepsTheWindowWithItsClocksStopped() {
        PracticeWindowFixture f;
        f.open(fiveQuestions());
        int emitted = 0;
        QObject::connect(f.window, &zr::Tch_page::finished, [&] { ++emitted; });
        answerTwo(f);
        f.dialogs.expectNo();
        f.press(u"SpeedButton5"_s);
        QVERIFY(f.window->isVisible());
        QVERIFY(!f.window->isFinished());
        QCOMPARE(summaryRows(f), 0);
        QCOMPARE(emitted, 0);
        QVERIFY(!f.find<QTimer>(u"Timer1"_s)->isActive());
        QVERIFY(!f.find<QTimer>(u"Timer2"_s)->isActive());
        const QString countdown = f.text(u"Label24"_s);
        // fire() calls the handlers directly, even though the timers are inactive. The unchanged
        // labels therefore show that the handlers themselves ignore ticks in this state, not
        // merely that no tick arrived.
        f.fire("Timer1Timer", 40);
        f.fire("Timer2Timer", 5);
        QCOMPARE(f.text(u"Label24"_s), countdown);
        QCOMPARE(f.text(u"Label43"_s), u"1分15秒"_s);
        QCOMPARE(f.text(u"Label39"_s), u"第2题"_s);
    }

    // The first answer decides whether the window closes, the second whether a summary is written.
    // A no at the first question ends the exchange, so that row has a single answer.
    void closeRequestAsksFirst_data() {
        QTest::addColumn<QList<bool>>("answers");
        QTest::addColumn<bool>("closed");
        QTest::addColumn<bool>("summary");
        QTest::newRow("no") << QList<bool>{false} << false << false;
        QTest::newRow("yes, then yes") << QList<bool>{true, true} << true << true;
        QTest::newRow("yes, then no") << QList<bool>{true, false} << true << false;
    }
    void closeRequestAsksFirst() {
        QFETCH(QList<bool>, answers);
        QFETCH(bool, closed);
        QFETCH(bool, summary);
        PracticeWindowFixture f;
        f.open(fiveQuestions());
        int emitted = 0;
        QObject::connect(f.window, &zr::Tch_page::finished, [&] { ++emitted; });
        answerTwo(f);
        for (bool yes : answers) {
            yes ? f.dialogs.expectYes() : f.dialogs.expectNo();
        }
        // close() returns only after the questions are answered, and its result tells whether the
        // window accepted the request.
        QCOMPARE(f.window->close(), closed);
        // No scripted answer is left over, so exactly as many questions were asked as the row
        // lists.
        QCOMPARE(f.dialogs.remaining(), 0);
        QCOMPARE(f.dialogs.calls().first().text, zr::PracticeSummary::closeQuestion());
        QCOMPARE(f.window->isVisible(), !closed);
        QCOMPARE(summaryRows(f), summary ? 1 : 0);
        QCOMPARE(emitted, summary ? 1 : 0);
        // A window left open keeps running.
        QCOMPARE(f.find<QTimer>(u"Timer2"_s)->isActive(), !closed);
        destroyClosedWindows();
        QCOMPARE(f.window.isNull(), closed);
        QCOMPARE(f.room.window.isNull(), closed);
    }

    void newWindowAsksTheOldOneToClose() {
        PracticeWindowFixture f;
        QPointer<zr::Tch_page> first = f.open(fiveQuestions());
        // Kept because the next build() overwrites f.key with the second attempt's id.
        const QString firstKey = f.key;
        const zr::PracticeOpening opening = f.build(fiveQuestions());
        QVERIFY(firstKey != f.key);
        // Calls Tch_page::open() directly instead of f.open(), which would run the pending events,
        // and with them the old window's question, before an answer is queued. It also leaves
        // f.window on the first window.
        QPointer<zr::Tch_page> second = zr::Tch_page::open(f.state, f.room, opening, &f.mainWindow);
        // The old window is asked only when the event loop runs again.
        QVERIFY(f.dialogs.calls().isEmpty());
        // The room and the current page id switch to the new attempt at once, before the old
        // window has been asked.
        QCOMPARE(f.room.window.data(), second.data());
        QCOMPARE(f.state.current_page_id, f.key);

        f.dialogs.expectNo();
        QCoreApplication::processEvents();
        QCOMPARE(f.dialogs.texts(), QStringList{zr::PracticeSummary::closeQuestion()});
        QVERIFY(first->isVisible());
        QVERIFY(second->isVisible());

        // Finishing the old attempt later writes its own summary and leaves the new window
        // the current one.
        f.dialogs.expectYes();
        // Two answers are needed: one for closing and one for writing the summary.
        f.dialogs.expectYes();
        QVERIFY(first->close());
        destroyClosedWindows();
        QVERIFY(first.isNull());
        // The closing window must not clear the room's pointer, since that already belongs to the
        // second window.
        QCOMPARE(f.room.window.data(), second.data());
        // Looks up the saved first key, because f.key names the second attempt by now.
        QCOMPARE(
            f.db().scalar(u"select count(*) from page_total where page_id=?"_s, {firstKey}).toInt(),
            1);
    }
};

QTEST_MAIN(PracticeWindowFinishingTest)
#include "PracticeWindowFinishingTest.moc"
