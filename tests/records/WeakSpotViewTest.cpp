/*
 * Checks the weak-spot view of the records panel and the drill it starts, through the real main
 * window. Run fills a bank with chapters of known accuracy, opens the records page and presses the
 * button that brings the view to the front. The tests then read the chapter grid, change ticks and
 * fields, and start the drill, whose practice window, bank rows and result page are checked in
 * turn. The last test adds a very large chapter to see when a progress box appears and what
 * cancelling leaves behind.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include "PracticeSteps.h"
#include "platform/ui/ClickableLabel.h"
#include "platform/ui/ProgressBox.h"
#include "practice/ui/ChapterPracticePanel.h"
#include "practice/ui/PracticeResultBox.h"
#include "practice/ui/PracticeRoom.h"
#include "practice/ui/SpecialSetBox.h"
#include "practice/ui/SpecialSetController.h"
#include "practice/ui/Tch_page.h"
#include "records/ui/RecordsPanel.h"
#include "records/ui/RecordsRoom.h"
#include "records/ui/WeakSpotView.h"
#include "shell/host/MainWindowHost.h"

using namespace Qt::StringLiterals;
using zr::QuestionType;
using zr::test::MainWindowHarness;
using zr::test::PracticeBank;

namespace {

// Saves a picture of `window` when ZR_SHOT_DIR names a folder, for the notes.
void shoot(QWidget* window, const QString& name) {
    // An unset variable reads as an empty string, so an ordinary run takes no picture.
    const QString folder = qEnvironmentVariable("ZR_SHOT_DIR");
    if (!folder.isEmpty()) {
        window->grab().save(QDir(folder).filePath(name + u".png"_s));
    }
}

// Stores one answered record. Whether it was right is told by the flag and not by the answer text,
// which is 'A' in both cases; the score is the weight the record carries in the chapter's
// accuracy.
void answer(PracticeBank& bank, const QString& key, const QString& question, bool right,
            double score) {
    bank.texts(
        u"insert into test_page (page_id, p_id, p_answer, p_first_answer, p_do_yn,"
        u" p_real_yn, p_score) values (?, ?, 'A', 'A', 1, ?, ?)"_s,
        {key, question, right, score});
}

// A main window with the practice and records rooms on the standard bank and two chapters
// more, answered so that, in points, C2 0%, C4 50%, C1 67% and C3 100%; C5 never practised.
// Course M2 has no chapter.
struct Run {
    MainWindowHarness run;
    zr::RecordsPanel* panel = nullptr;

    Run() {
        // Fixes the time before anything is filled or started, so the answers of 1 to 4 March lie
        // about two weeks back on whatever day the test runs.
        run.clock.set(QDateTime(QDate(2024, 3, 15), QTime(9, 30)));
        run.fill<PracticeBank>([](PracticeBank& bank) {
            bank.fillStandard();
            bank.addChapter(u"C3"_s, u"第三章 网络"_s, u"M1"_s);
            bank.addQuestion(u"C3"_s, u"Q31"_s, QuestionType::Single, u"A"_s, 1.0);
            bank.addChapter(u"C4"_s, u"第四章 办公软件"_s, u"M1"_s);
            bank.addQuestion(u"C4"_s, u"Q41"_s, QuestionType::Single, u"A"_s, 1.0);
            bank.addQuestion(u"C4"_s, u"Q42"_s, QuestionType::Single, u"B"_s, 1.0);
            bank.addChapter(u"C5"_s, u"第五章 多媒体"_s, u"M1"_s);
            bank.addQuestion(u"C5"_s, u"Q51"_s, QuestionType::Single, u"A"_s);
            bank.addCourse(u"M2"_s, u"空课程"_s);
            const QStringList single = PracticeBank::standardIds(QuestionType::Single);
            // C1 gets 1.0 of 1.5 points, which is 67%; counted by questions it would be 50% and
            // tie with C4.
            answer(bank, u"20240301100000"_s, single[0], true, 1.0);
            answer(bank, u"20240301100000"_s, single[1], false, 0.5);
            answer(bank, u"20240302100000"_s, u"X1"_s, false, 0.5);
            answer(bank, u"20240303100000"_s, u"Q31"_s, true, 1.0);
            // C4 gets 1.0 of 2.0 points, which is 50%. Q51 of C5 has no record at all, which is
            // what makes that chapter unpractised.
            answer(bank, u"20240304100000"_s, u"Q41"_s, true, 1.0);
            answer(bank, u"20240304100000"_s, u"Q42"_s, false, 1.0);
        });
        if (!run.start({zr::installPracticePanels, zr::installRecordsPanels})) {
            qFatal("the main window did not start");
        }
        run.press(zr::NavButton::Records);
        panel = run.find<zr::RecordsPanel>(u"Panel8"_s);
        // The button brings the weak-spot view to the front and makes it read the bank, so tests
        // that change the bank afterwards press it again.
        QTest::mouseClick(run.find<QPushButton>(u"weakButton"_s), Qt::LeftButton);
    }
    zr::WeakSpotView* view() const { return panel->weakSpots(); }
    QTreeWidget* grid() const { return view()->chapters(); }
    QLineEdit* field(const QString& name) const { return view()->findChild<QLineEdit*>(name); }
    // Reads from top to bottom, so comparing the list checks the order of the chapters as well as
    // their texts.
    QStringList column(int column) const {
        QStringList texts;
        for (int row = 0; row < grid()->topLevelItemCount(); ++row) {
            texts << grid()->topLevelItem(row)->text(column);
        }
        return texts;
    }
    // The name must match exactly one row before first() is used, because first() may not be
    // called on an empty list.
    void untick(const QString& chapterName) const {
        const QList<QTreeWidgetItem*> found = grid()->findItems(chapterName, Qt::MatchExactly);
        QCOMPARE(found.size(), 1);
        found.first()->setCheckState(0, Qt::Unchecked);
    }
    void startDrill() const {
        QTest::mouseClick(view()->findChild<QPushButton*>(u"weakDrill"_s), Qt::LeftButton);
    }
};

}  // namespace

/// The records panel's weak-spot view on a real bank and its drill in the practice window.
class WeakSpotViewTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void chaptersWeakestFirstWithTheWeakestThreeProposed() {
        Run r;
        QCOMPARE(r.panel->frontView(), r.view());
        QVERIFY(!r.view()->showsMessage());
        QCOMPARE(r.view()->courses()->currentText(), u"计算机基础"_s);
        QCOMPARE(r.column(0),
                 (QStringList{u"第二章 操作系统"_s, u"第四章 办公软件"_s, u"第一章 计算机概述"_s,
                              u"第三章 网络"_s, u"第五章 多媒体"_s}));
        // In points: C2 0 of 0.5, C4 1 of 2, C1 1 of 1.5, C3 1 of 1. C5 has no answers and so no
        // rate; it stands last, not first as a rate of zero would put it.
        QCOMPARE(r.column(2), (QStringList{u"0%"_s, u"50%"_s, u"67%"_s, u"100%"_s, u"未练习"_s}));
        // The number of answered records behind each rate, in the same row order.
        QCOMPARE(r.column(1), (QStringList{u"1"_s, u"2"_s, u"2"_s, u"1"_s, u"0"_s}));
        // The three weakest practised chapters are ticked from the start, and the ids come in the
        // grid's order.
        QCOMPARE(r.view()->chosenChapters(), (QStringList{u"C2"_s, u"C4"_s, u"C1"_s}));
        shoot(&r.run.window(), u"23-weak-view"_s);

        // Several chapters may be chosen; the count offers what the chosen ones hold for a
        // drill: C2's wrong X1 and unanswered X3, C4's wrong Q42 (its right Q41 is left out).
        r.untick(u"第一章 计算机概述"_s);
        QCOMPARE(r.view()->chosenChapters(), (QStringList{u"C2"_s, u"C4"_s}));
        QCOMPARE(r.field(u"weakCount"_s)->text(), u"3"_s);
        r.untick(u"第二章 操作系统"_s);
        r.untick(u"第四章 办公软件"_s);
        // With no chapter ticked there is nothing to drill, so the count falls to 0 and the button
        // can't be pressed.
        QCOMPARE(r.field(u"weakCount"_s)->text(), u"0"_s);
        QVERIFY(!r.view()->findChild<QPushButton*>(u"weakDrill"_s)->isEnabled());
    }

    void withoutChaptersOrAnswersAMessage() {
        Run r;
        r.run.state.bank().exec(u"delete from test_page"_s);
        // The view was filled when Run opened it; pressing the button again makes it look at the
        // emptied bank.
        QTest::mouseClick(r.run.find<QPushButton>(u"weakButton"_s), Qt::LeftButton);
        QVERIFY(r.view()->showsMessage());
        QVERIFY(r.view()->message()->text().contains(u"还没有练习记录"_s));
        QVERIFY(r.view()->chosenChapters().isEmpty());
        QVERIFY(!r.view()->findChild<QPushButton*>(u"weakDrill"_s)->isEnabled());

        // Choosing a course is enough to reload the view. A course without chapters has its own
        // message, apart from the one for chapters without answers.
        r.view()->courses()->setCurrentIndex(r.view()->courses()->findText(u"空课程"_s));
        QVERIFY(r.view()->showsMessage());
        QVERIFY(r.view()->message()->text().contains(u"没有章节"_s));
    }

    // Each row spoils a single field, while the other fields and the proposed chapters stay as the
    // view filled them, so the message can be put down to that field.
    void refusedFieldsKeepTheSpecialSetsMessages_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::newRow("count not a number")
            << u"weakCount"_s << u"abc"_s << u"练习题数必须是不小于零的整数,请重新设置...."_s;
        QTest::newRow("count zero")
            << u"weakCount"_s << u"0"_s << u"当前设置练习题为零,无法进行练习,请重新设置...."_s;
        QTest::newRow("start not a number")
            << u"weakStart"_s << u"x"_s << u"开始题号必须是整数,请重新设置...."_s;
    }

    void refusedFieldsKeepTheSpecialSetsMessages() {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(QString, message);
        Run r;
        const int records = r.run.state.bank().scalar(u"select count(*) from test_page"_s).toInt();
        r.field(field)->setText(text);
        // Forgets dialogs from the start-up, so that the last call read below comes from the
        // drill.
        r.run.dialogs.clear();
        r.startDrill();
        QVERIFY(!r.run.dialogs.calls().isEmpty());
        QCOMPARE(r.run.dialogs.calls().last().text, message);
        // Asks the window which of its widgets has the focus instead of asking the field with
        // hasFocus(), which would also need the window to be active.
        QCOMPARE(r.field(field)->window()->focusWidget(), r.field(field));
        QVERIFY(!zr::test::practiceWindow(r.run));
        // A refused drill opens no window and leaves the number of answer records as it was.
        QCOMPARE(r.run.state.bank().scalar(u"select count(*) from test_page"_s).toInt(), records);
    }

    void drillPractisesAndFinishesAsAnAttemptOfItsOwn() {
        Run r;
        // Leaves C2 and C4 ticked, so the drill consists of X1, X3 and Q42.
        r.untick(u"第一章 计算机概述"_s);
        r.startDrill();
        zr::Tch_page* page = zr::test::practiceWindow(r.run);
        QVERIFY(page);
        QVERIFY(QTest::qWaitForWindowExposed(page));
        QCOMPARE(page->windowTitle(), u"薄弱强化"_s);
        QCOMPARE(r.run.state.attempt_kind, u"薄弱强化"_s);
        // Kept now because it identifies the drill's records and its summary after the window has
        // gone.
        const QString key = r.run.state.current_page_id;
        // The inner select sorts the ids, so the joined text doesn't depend on the order in which
        // the drill wrote them.
        QCOMPARE(r.run.state.bank()
                     .scalar(u"select group_concat(p_id) from"
                             u" (select p_id from test_page where page_id=? order by p_id)"_s,
                             {key})
                     .toString(),
                 u"Q42,X1,X3"_s);
        shoot(page, u"23-weak-drill"_s);

        // X1 comes first (single choice, written first) and is answered right now; "退出练习"
        // finishes the drill like any attempt: a summary of its own kind, the result on the
        // practice panel.
        MainWindowHarness::click(page->findChild<QCheckBox*>(u"da1"_s));
        QTest::mouseClick(page->findChild<QPushButton*>(u"SpeedButton3"_s), Qt::LeftButton);
        // The guarded pointer turns null when the page is destroyed; the plain pointer would be
        // left dangling and can't be tested.
        QPointer<zr::Tch_page> watched = page;
        r.run.dialogs.expectYes();
        QTest::mouseClick(page->findChild<QPushButton*>(u"SpeedButton5"_s), Qt::LeftButton);
        // An object given to deleteLater() is destroyed when control returns to the event loop.
        // The test never returns there by itself, so the pending deletions are sent by hand.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QTRY_VERIFY(!watched);
        // Kind, answered and right in one text: one of the three questions was answered, and
        // rightly.
        QCOMPARE(
            r.run.state.bank()
                .scalar(
                    u"select p_type||'/'||p_doing||'/'||p_true from page_total where page_id=?"_s,
                    {key})
                .toString(),
            u"薄弱强化/1/1"_s);
        zr::ChapterPracticePanel* practice = zr::test::practicePanel(r.run);
        // Finishing moves the main window from the records panel to the practice panel, with the
        // result box in front.
        QCOMPARE(r.run.window().currentPanel(), practice);
        QCOMPARE(practice->frontBox(), practice->resultBox());
        shoot(&r.run.window(), u"23-drill-result"_s);
        QCOMPARE(practice->resultBox()->findChild<QLabel*>(u"Label25"_s)->text(), u"计算机基础"_s);
        QCOMPARE(practice->resultBox()->findChild<QLabel*>(u"Label27"_s)->text(), u"薄弱强化"_s);

        // The panel was never opened by "章节练习", yet its special sets count the course:
        // S09, X1 and Q42 were answered wrongly once.
        QTest::mouseClick(r.run.find<QPushButton>(u"SpeedButton23"_s), Qt::LeftButton);
        const zr::SpecialSetControls& c = practice->specialSets()->box()->controls();
        QTest::mouseClick(c.periodCaptions[3], Qt::LeftButton);
        QTest::mouseClick(c.periodOk, Qt::LeftButton);
        // X1 still counts although the drill has just answered it right: one wrong answer is
        // enough for this total, unlike the drill's own choice of questions.
        QCOMPARE(c.total->text(), u"3"_s);
    }

    // A drill of more than 10 000 questions runs behind a progress box with "取消": cancelled,
    // it writes nothing, leaves the last working rows and opens no window; left to run, the
    // window opens on all of them. Up to 10 000, typed or bounded by what the ticked chapters
    // hold, it runs behind the preparing box.
    void largeDrillShowsProgressAndCancels_data() {
        // withOfficeChapter false unticks C4, and a null count leaves the number the view offers.
        // The last two columns are what is expected: whether the progress box shows and how many
        // questions the window gets.
        QTest::addColumn<bool>("withOfficeChapter");
        QTest::addColumn<QString>("count");
        QTest::addColumn<bool>("cancel");
        QTest::addColumn<bool>("progress");
        QTest::addColumn<int>("questions");
        QTest::newRow("10 001 offered, cancelled") << true << QString() << true << true << 10001;
        QTest::newRow("10 001 offered, run to its end")
            << true << QString() << false << true << 10001;
        QTest::newRow("10 000 typed") << true << u"10000"_s << false << false << 10000;
        // Without C4 the chapters hold 9998 + 2 = 10 000 questions. The typed 20 000 is cut to
        // that before the choice of box is made, so no progress box appears.
        QTest::newRow("20 000 typed, 10 000 held")
            << false << u"20000"_s << false << false << 10000;
    }
    void largeDrillShowsProgressAndCancels() {
        QFETCH(bool, withOfficeChapter);
        QFETCH(QString, count);
        QFETCH(bool, cancel);
        QFETCH(bool, progress);
        QFETCH(int, questions);
        Run r;
        zr::Database& db = r.run.state.bank();
        // A chapter of 9 998 questions, one of them answered wrongly: with C2's two and C4's
        // one, the weakest three hold 10 001 for a drill.
        PracticeBank bank(db);
        bank.addChapter(u"BIG"_s, u"第九章 大量题目"_s, u"M1"_s);
        // One recursive insert writes all the questions, far quicker than 9 998 separate calls.
        db.exec(
            u"insert into ex_page_id (c_id, p_id, p_type, p_subject_name, p_anwser, p_score)"
            u" with recursive n(i) as (select 1 union all select i+1 from n where i<9998)"
            u" select 'BIG', 'B'||i, '1', '大量题目'||i, 'A', 0.5 from n"_s);
        // Without an answer the chapter would be unpractised and not proposed. One wrong answer
        // puts it at 0%, which pushes C1 with its 67% out of the weakest three, and B1 itself
        // stays on offer.
        answer(bank, u"20240305100000"_s, u"B1"_s, false, 0.5);
        // Stands for the working rows of an earlier attempt: a cancelled drill must leave this
        // row, a finished one must replace it.
        db.exec(u"insert into tmp (page_id, c_p_id) values ('earlier', 'Q41')"_s);
        const qint64 records = bank.rowCount(u"test_page"_s);
        QTest::mouseClick(r.run.find<QPushButton>(u"weakButton"_s), Qt::LeftButton);
        QStringList chosen = r.view()->chosenChapters();
        // BIG and C2 are both at 0%, so the ids are sorted and the test doesn't rest on how such a
        // tie is ordered.
        chosen.sort();
        QCOMPARE(chosen, (QStringList{u"BIG"_s, u"C2"_s, u"C4"_s}));
        QCOMPARE(r.field(u"weakCount"_s)->text(), u"10001"_s);
        // The untick comes before the typing, because a change of ticks writes the offered number
        // into the count field and would overwrite the typed one.
        if (!withOfficeChapter) {
            r.untick(u"第四章 办公软件"_s);
        }
        if (!count.isEmpty()) {
            r.field(u"weakCount"_s)->setText(count);
        }

        bool looked = false;
        bool boxShown = false;
        // The look is set up before the drill starts, since startDrill() comes back when the build
        // is over. The timer fires as soon as events are handled: inside the build if a progress
        // box keeps them running, otherwise in the wait below. That wait also makes sure the
        // lambda has run while the locals it refers to still exist.
        QTimer::singleShot(0, r.view(), [&] {
            looked = true;
            auto* box = r.run.window().findChild<zr::ProgressBox*>();
            boxShown = box && box->isVisible();
            if (boxShown && cancel) {
                // Pressed while startDrill() is still on the call stack, as a user would do it
                // during the build.
                QTest::mouseClick(box->findChild<QPushButton*>(u"CancelButton"_s), Qt::LeftButton);
            }
        });
        r.startDrill();
        QTRY_VERIFY(looked);
        QCOMPARE(boxShown, progress);
        if (cancel) {
            QVERIFY(!zr::test::practiceWindow(r.run));
            // The count was taken after B1's record was added, so equality means that the
            // cancelled drill left no record of its own.
            QCOMPARE(bank.rowCount(u"test_page"_s), records);
            QCOMPARE(bank.texts(u"select page_id||'/'||c_p_id from tmp"_s),
                     QStringList{u"earlier/Q41"_s});
            return;
        }
        zr::Tch_page* page = zr::test::practiceWindow(r.run);
        QVERIFY(page);
        QCOMPARE(page->questionTotal(), questions);
        QCOMPARE(bank.rowCount(u"test_page"_s), records + questions);
        // Exactly the drill's rows: the 'earlier' row is gone, or there would be one more.
        QCOMPARE(bank.rowCount(u"tmp"_s), questions);
    }
};

QTEST_MAIN(WeakSpotViewTest)
#include "WeakSpotViewTest.moc"
