#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include "PracticeSteps.h"
#include "platform/ui/ClickableLabel.h"
#include "platform/ui/ProgressBox.h"
#include "platform/ui/WaitBox.h"
#include "practice/PracticeSummary.h"
#include "practice/ui/ChapterPracticePanel.h"
#include "practice/ui/PracticeResultBox.h"
#include "practice/ui/SpecialSetBox.h"
#include "practice/ui/Tch_page.h"

using namespace Qt::StringLiterals;
using zr::QuestionType;
using zr::test::MainWindowHarness;
using zr::test::PracticeBank;

namespace {

const QString kFirstKey = u"20240315093000"_s;  // the fixed clock's time

zr::Tch_page* currentPage(MainWindowHarness& run) {
    auto* page = practiceWindow(run);
    if (page && !QTest::qWaitForWindowExposed(page)) {
        return nullptr;
    }
    return page;
}

QCheckBox* optionBox(zr::Tch_page* page, QChar letter) {
    return page->findChild<QCheckBox*>(u"d"_s + letter.toLower() + u'1');
}

QString wrongLetter(const QString& id) {
    return PracticeBank::standardAnswer(id).startsWith(u'A') ? u"B"_s : u"A"_s;
}

// Finishes the window with "退出练习", answering yes, and waits until it is gone.
void finish(MainWindowHarness& run, zr::Tch_page* page) {
    QPointer<zr::Tch_page> watched = page;
    run.dialogs.expectYes();
    QTest::mouseClick(page->findChild<QPushButton*>(u"SpeedButton5"_s), Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QTRY_VERIFY(!watched);
}

QStringList summary(MainWindowHarness& run, const QString& key) {
    zr::Statement row = run.state.bank().prepare(
        u"select p_true, p_false, p_nothing, p_doing, p_type from page_total where page_id=?"_s,
        {key});
    QStringList texts;
    if (row.next()) {
        for (int i = 0; i < 5; ++i) {
            texts << row.text(i);
        }
    }
    return texts;
}

// Opens the panel on C1, set for three questions.
void openThreeQuestions(MainWindowHarness& run) {
    openPracticePanel(run);
    chooseChapter(run, u"C1"_s);
    setThreeQuestions(run);
}

// Presses "开始练习" and returns the window it opened.
zr::Tch_page* startPractice(MainWindowHarness& run) {
    QTest::mouseClick(run.find<QPushButton>(u"sd1"_s), Qt::LeftButton);
    return currentPage(run);
}

// Practises three questions of C1 in written order, the first two single-choice answered
// wrongly, the third (true/false) rightly, and finishes.
void practiseThreeQuestions(MainWindowHarness& run) {
    openThreeQuestions(run);
    zr::Tch_page* page = startPractice(run);
    QVERIFY(page);
    const QStringList singles = PracticeBank::standardIds(QuestionType::Single);
    const QString judge = PracticeBank::standardIds(QuestionType::Judge).first();
    QPushButton* next = page->findChild<QPushButton*>(u"SpeedButton3"_s);
    for (const QString& letter :
         {wrongLetter(singles[0]), wrongLetter(singles[1]), PracticeBank::standardAnswer(judge)}) {
        MainWindowHarness::click(optionBox(page, letter.at(0)));
        QTest::mouseClick(next, Qt::LeftButton);
    }
    run.dialogs.clear();
    finish(run, page);
}

// Ticks `letter` on the window's current question and moves on, which records it.
void answerAndMoveOn(zr::Tch_page* page, const QString& letter) {
    MainWindowHarness::click(optionBox(page, letter.at(0)));
    QTest::mouseClick(page->findChild<QPushButton*>(u"SpeedButton3"_s), Qt::LeftButton);
}

int answeredCount(MainWindowHarness& run, const QString& key) {
    return run.state.bank()
        .scalar(u"select count(*) from test_page where page_id=? and p_do_yn=1"_s, {key})
        .toInt();
}

}  // namespace

class ReviewAndSpecialSetTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { qputenv("QT_QPA_PLATFORM", "offscreen"); }

    // A finished practice reviewed by its wrong questions: the review window shows the two,
    // and finishing it rewrites the attempt's summary and the result box.
    void wrongQuestionsReviewedAndFinished() {
        MainWindowHarness run;
        run.fill<zr::test::PracticeBank>([](PracticeBank& bank) { bank.fillStandard(); });
        QVERIFY(startPracticeRoom(run));
        practiseThreeQuestions(run);
        QCOMPARE(summary(run, kFirstKey),
                 (QStringList{u"1"_s, u"2"_s, u"0"_s, u"3"_s, u"章节练习"_s}));
        auto* result = practicePanel(run)->resultBox();
        QCOMPARE(practicePanel(run)->frontBox(), result);

        QTest::mouseClick(result->reviewButton(zr::ReviewKind::Wrong), Qt::LeftButton);
        zr::Tch_page* page = currentPage(run);
        QVERIFY(page);
        QVERIFY(run.window().preparingBox()->isHidden());
        QCOMPARE(page->questionTotal(), 2);
        QCOMPARE(page->questionSet()->count(), 2);
        QCOMPARE(page->windowTitle(), u"章节练习"_s);
        QVERIFY(page->findChild<QLabel*>(u"Image1"_s)->isVisible());
        QCOMPARE(run.state.current_page_id, kFirstKey);

        // The first wrong one answered rightly now.
        const QString first = PracticeBank::standardIds(QuestionType::Single).first();
        MainWindowHarness::click(optionBox(page, PracticeBank::standardAnswer(first).at(0)));
        finish(run, page);
        QCOMPARE(summary(run, kFirstKey),
                 (QStringList{u"2"_s, u"1"_s, u"0"_s, u"3"_s, u"章节练习"_s}));
        QCOMPARE(result->findChild<QLabel*>(u"Label38"_s)->text(), u"2 题"_s);

        // Nothing is left unanswered: a message instead of a window.
        run.dialogs.clear();
        QTest::mouseClick(result->reviewButton(zr::ReviewKind::Unanswered), Qt::LeftButton);
        QVERIFY(!practiceWindow(run));
        QCOMPARE(run.dialogs.calls().size(), 1);
        QCOMPARE(run.dialogs.calls().first().text, u"恭喜!....当前记录全部已做完...."_s);
        QVERIFY(run.window().preparingBox()->isHidden());
    }

    void reviewsActOnTheAttemptTheBoxShows_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("questions");  // of the review window; 0: a message instead
        // The shown attempt Y has its first question wrong and two unanswered; the other
        // attempt Z has two right answers and one unanswered.
        QTest::newRow("all answers") << int(zr::ReviewKind::AllAnswers) << 3;
        QTest::newRow("wrong") << int(zr::ReviewKind::Wrong) << 1;
        QTest::newRow("right") << int(zr::ReviewKind::Right) << 0;
        QTest::newRow("unanswered") << int(zr::ReviewKind::Unanswered) << 2;
        QTest::newRow("restart") << int(zr::ReviewKind::Restart) << 3;
    }

    // Practice Y is left open while practice Z starts (No to Y's close question); Y is then
    // finished, so the result box shows Y while Z is the attempt built last. Every review
    // button acts on Y, and Z's answers stay as they were.
    void reviewsActOnTheAttemptTheBoxShows() {
        QFETCH(int, kind);
        QFETCH(int, questions);
        MainWindowHarness run;
        run.fill<zr::test::PracticeBank>([](PracticeBank& bank) { bank.fillStandard(); });
        QVERIFY(startPracticeRoom(run));
        openThreeQuestions(run);
        const QStringList singles = PracticeBank::standardIds(QuestionType::Single);

        QPointer<zr::Tch_page> y = startPractice(run);
        QVERIFY(y);
        const QString yKey = run.state.current_page_id;
        answerAndMoveOn(y, wrongLetter(singles[0]));

        run.dialogs.expectNo();
        QPointer<zr::Tch_page> z = startPractice(run);
        QVERIFY(z && z != y);
        QTRY_COMPARE(run.dialogs.remaining(), 0);
        QVERIFY(y);
        const QString zKey = run.state.current_page_id;
        QVERIFY(zKey != yKey);
        answerAndMoveOn(z, PracticeBank::standardAnswer(singles[0]));
        answerAndMoveOn(z, PracticeBank::standardAnswer(singles[1]));
        QCOMPARE(answeredCount(run, zKey), 2);

        finish(run, y);
        QCOMPARE(summary(run, yKey).value(3), u"1"_s);
        QCOMPARE(run.state.current_page_id, zKey);

        run.dialogs.clear();
        if (questions > 0) {
            run.dialogs.expectYes();  // the open practice Z is asked to close
            run.dialogs.expectYes();  // and its finishing is confirmed
        }
        QTest::mouseClick(practicePanel(run)->resultBox()->reviewButton(zr::ReviewKind(kind)),
                          Qt::LeftButton);
        if (questions == 0) {
            QVERIFY(run.dialogs.texts().size() >= 1);
            QVERIFY(practiceWindow(run) == z);
        } else {
            zr::Tch_page* review = currentPage(run);
            QVERIFY(review && review != z);
            QCOMPARE(review->questionSet()->attemptKey(), yKey);
            QCOMPARE(review->questionSet()->count(), questions);
            QCOMPARE(run.state.current_page_id, yKey);
            QTRY_VERIFY(!z);
        }
        QCOMPARE(answeredCount(run, yKey), kind == int(zr::ReviewKind::Restart) ? 0 : 1);
        QCOMPARE(answeredCount(run, zKey), 2);
    }

    // Practise, get some wrong, then "错题复习" of today: start, finish, and the new attempt's
    // summary carries the kind.
    void wrongQuestionSetFromTheEntryToTheSummary() {
        MainWindowHarness run;
        run.fill<zr::test::PracticeBank>([](PracticeBank& bank) { bank.fillStandard(); });
        QVERIFY(startPracticeRoom(run));
        practiseThreeQuestions(run);

        QTest::mouseClick(run.find<QPushButton>(u"SpeedButton23"_s), Qt::LeftButton);
        auto* box = run.find<zr::SpecialSetBox>(u"GroupBox12"_s);
        const zr::SpecialSetControls& c = box->controls();
        QCOMPARE(practicePanel(run)->frontBox(), box);
        QVERIFY(c.periodBox->isVisible());
        QCOMPARE(c.today->text(), u"2024-03-15"_s);
        QCOMPARE(c.lastWeekRange->text(), u"(从2024-03-08到今天)"_s);
        QCOMPARE(box->title(), u"错题类复习"_s);
        QVERIFY(!c.start->isEnabled());
        // A click on the words of "所有错误题目" selects it.
        QTest::mouseClick(c.periodCaptions[3], Qt::LeftButton);
        QVERIFY(c.periods[3]->isChecked());
        QTest::mouseClick(c.periodOk, Qt::LeftButton);
        QVERIFY(!c.periodBox->isVisible());
        QCOMPARE(c.total->text(), u"2"_s);
        QCOMPARE(c.typeCounts[QuestionType::Single]->text(), u"2  题,每题0.5分"_s);
        QCOMPARE(c.typeCounts[QuestionType::Judge]->text(), u"0  题,每题0.5分"_s);
        QVERIFY(c.start->isEnabled());

        run.clock.set(QDateTime(QDate(2024, 3, 15), QTime(10, 0)));
        QTest::mouseClick(c.start, Qt::LeftButton);
        zr::Tch_page* page = currentPage(run);
        QVERIFY(page);
        QCOMPARE(page->attemptKind(), u"错题复习"_s);
        QCOMPARE(page->questionTotal(), 2);
        const QString key = u"20240315100000"_s;
        QCOMPARE(run.state.current_page_id, key);
        finish(run, page);
        QCOMPARE(summary(run, key), (QStringList{u"0"_s, u"2"_s, u"2"_s, u"0"_s, u"错题复习"_s}));
    }

    // A start of more than 10 000 questions runs behind a progress box with "取消": cancelled,
    // it leaves no record and opens no window; left to run, the window opens on all of them.
    void largeStartShowsProgressAndCancels_data() {
        QTest::addColumn<bool>("cancel");
        QTest::newRow("cancelled") << true;
        QTest::newRow("run to its end") << false;
    }
    void largeStartShowsProgressAndCancels() {
        QFETCH(bool, cancel);
        MainWindowHarness run;
        run.fill<zr::test::PracticeBank>([](PracticeBank& bank) {
            bank.fillStandard();
            bank.addChapter(u"BIG"_s, u"第九章 大量题目"_s, u"M1"_s);
        });
        QVERIFY(startPracticeRoom(run));
        zr::Database& db = run.state.bank();
        // 10 001 questions of the chapter, each answered wrongly once.
        db.exec(
            u"insert into ex_page_id (c_id, p_id, p_type, p_subject_name, p_anwser, p_score)"
            u" with recursive n(i) as (select 1 union all select i+1 from n where i<10001)"
            u" select 'BIG', 'B'||i, '1', '大量题目'||i, 'A', 0.5 from n"_s);
        db.exec(
            u"insert into test_page (page_id, p_id, p_answer, p_first_answer, p_do_yn,"
            u" p_real_yn, p_score) select '20240301120000', p_id, 'C', 'C', 1, 0, 0.5"
            u" from ex_page_id where c_id='BIG'"_s);
        const int records = db.scalar(u"select count(*) from test_page"_s).toInt();

        openPracticePanel(run);
        QTest::mouseClick(run.find<QPushButton>(u"SpeedButton23"_s), Qt::LeftButton);
        const zr::SpecialSetControls& c = run.find<zr::SpecialSetBox>(u"GroupBox12"_s)->controls();
        QTest::mouseClick(c.periodCaptions[3], Qt::LeftButton);
        QTest::mouseClick(c.periodOk, Qt::LeftButton);
        QCOMPARE(c.countField->text(), u"10001"_s);

        bool boxShown = false;
        QTimer::singleShot(0, practicePanel(run), [&] {
            zr::ProgressBox* box = nullptr;
            QTRY_VERIFY((box = run.window().findChild<zr::ProgressBox*>()) && box->isVisible());
            boxShown = true;
            if (cancel) {
                QTest::mouseClick(box->findChild<QPushButton*>(u"CancelButton"_s), Qt::LeftButton);
            }
        });
        QTest::mouseClick(c.start, Qt::LeftButton);
        QVERIFY(boxShown);
        if (cancel) {
            QVERIFY(practiceWindow(run) == nullptr);
            QCOMPARE(db.scalar(u"select count(*) from test_page"_s).toInt(), records);
            return;
        }
        zr::Tch_page* page = currentPage(run);
        QVERIFY(page);
        QCOMPARE(page->questionTotal(), 10001);
        QCOMPARE(db.scalar(u"select count(*) from tmp"_s).toInt(), 10001);
    }

    // "关闭程序" pressed while a box of a practice is up (the start-number message of a
    // special set, then the finish question) waits for the box: the program stays, the
    // window opens after the message, and the practice ends with its summary.
    void closingTheProgramWaitsForAnOpenBox() {
        MainWindowHarness run;
        run.fill<zr::test::PracticeBank>([](PracticeBank& bank) { bank.fillStandard(); });
        QVERIFY(startPracticeRoom(run));
        practiseThreeQuestions(run);
        QTest::mouseClick(run.find<QPushButton>(u"SpeedButton23"_s), Qt::LeftButton);
        const zr::SpecialSetControls& c = run.find<zr::SpecialSetBox>(u"GroupBox12"_s)->controls();
        QTest::mouseClick(c.periodOk, Qt::LeftButton);
        MainWindowHarness::type(c.startField, u"9"_s);
        auto* closeButton = run.find<QAbstractButton>(u"SpeedButton11"_s);
        QStringList seen;
        const auto closeWhileShown = [&] {
            seen << run.dialogs.calls().last().text;
            QTest::mouseClick(closeButton, Qt::LeftButton);
            QVERIFY(run.window().isVisible());
        };

        run.dialogs.clear();
        run.dialogs.whileNextShown(closeWhileShown);
        run.clock.set(QDateTime(QDate(2024, 3, 15), QTime(10, 0)));
        QTest::mouseClick(c.start, Qt::LeftButton);
        zr::Tch_page* page = currentPage(run);
        QVERIFY(page);
        QCOMPARE(seen.size(), 1);
        QVERIFY(seen.first().startsWith(u"您重新设置的题型"_s));
        QVERIFY(run.window().isVisible());

        run.dialogs.whileNextShown(closeWhileShown);
        finish(run, page);
        QCOMPARE(seen.size(), 2);
        QCOMPARE(seen.last(), zr::PracticeSummary::finishQuestion());
        QVERIFY(run.window().isVisible());
        QCOMPARE(summary(run, u"20240315100000"_s).value(4), u"错题复习"_s);
    }

    void closingTheProgramEndsAnOpenPracticeFirst_data() {
        QTest::addColumn<bool>("leave");
        QTest::newRow("the practice is left") << true;
        QTest::newRow("the practice goes on") << false;
    }

    // "关闭程序" with a practice open asks the practice's close question: Yes finishes the
    // practice with its summary before the program ends; No keeps both open.
    void closingTheProgramEndsAnOpenPracticeFirst() {
        QFETCH(bool, leave);
        MainWindowHarness run;
        run.fill<zr::test::PracticeBank>([](PracticeBank& bank) { bank.fillStandard(); });
        QVERIFY(startPracticeRoom(run));
        openThreeQuestions(run);
        QPointer<zr::Tch_page> page = startPractice(run);
        QVERIFY(page);
        const QString key = run.state.current_page_id;
        answerAndMoveOn(page, wrongLetter(PracticeBank::standardIds(QuestionType::Single)[0]));

        run.dialogs.clear();
        if (leave) {
            run.dialogs.expectYes();
            run.dialogs.expectYes();
        } else {
            run.dialogs.expectNo();
        }
        QTest::mouseClick(run.find<QAbstractButton>(u"SpeedButton11"_s), Qt::LeftButton);
        QCOMPARE(run.dialogs.texts().value(0), zr::PracticeSummary::closeQuestion());
        QCOMPARE(run.dialogs.remaining(), 0);
        QCOMPARE(run.window().isVisible(), !leave);
        QCOMPARE(summary(run, key).value(3), leave ? u"1"_s : QString());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(bool(page), !leave);
    }

    void searchBoxMessagesAndEnter() {
        MainWindowHarness run;
        run.fill<zr::test::PracticeBank>([](PracticeBank& bank) { bank.fillStandard(); });
        QVERIFY(startPracticeRoom(run));
        practiseThreeQuestions(run);

        // A wrong-question selection first, so the search must not inherit its figures.
        QTest::mouseClick(run.find<QPushButton>(u"SpeedButton23"_s), Qt::LeftButton);
        auto* box = run.find<zr::SpecialSetBox>(u"GroupBox12"_s);
        const zr::SpecialSetControls& c = box->controls();
        QTest::mouseClick(c.periodOk, Qt::LeftButton);
        QVERIFY(c.start->isEnabled());

        QTest::mouseClick(run.find<QPushButton>(u"SpeedButton22"_s), Qt::LeftButton);
        QVERIFY(c.searchBox->isVisible());
        QVERIFY(!c.start->isEnabled());
        QCOMPARE(c.total->text(), u"0"_s);

        run.dialogs.clear();
        QTest::keyClicks(c.searchText, u"  "_s);
        QTest::keyClick(c.searchText, Qt::Key_Return);
        QCOMPARE(run.dialogs.calls().last().text, u"当前搜索内容为空,请重新输入...."_s);
        QCOMPARE(run.dialogs.calls().last().caption, u"信息提示"_s);

        // Typed through an input method, as Chinese text is; the key events carry only ASCII.
        c.searchText->setText(u"选项"_s);  // only in the options, not the question
        QTest::keyClick(c.searchText, Qt::Key_Return);
        QCOMPARE(run.dialogs.calls().last().text,
                 u"按当前搜索内容:[选项],结果为零,请重新输入...."_s);
        QVERIFY(c.searchBox->isVisible());
        QCOMPARE(c.searchText->selectedText(), u"选项"_s);

        c.searchText->setText(u"题目 S"_s);
        QTest::keyClick(c.searchText, Qt::Key_Return);
        QVERIFY(!c.searchBox->isVisible());
        QCOMPARE(c.total->text(), u"2"_s);
        QCOMPARE(c.setName->text(), u"搜索包含【题目 S】的练习题及模拟试卷题"_s);
        QVERIFY(c.start->isEnabled());
        QCOMPARE(run.state.attempt_kind, u"搜索练习"_s);
    }
};

QTEST_MAIN(ReviewAndSpecialSetTest)
#include "ReviewAndSpecialSetTest.moc"
