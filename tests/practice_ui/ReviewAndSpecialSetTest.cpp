#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "ChapterPracticePanel.h"
#include "ClickableLabel.h"
#include "PracticeResultBox.h"
#include "PracticeUiHarness.h"
#include "SpecialSetBox.h"
#include "Tch_page.h"
#include "WaitBox.h"

using namespace Qt::StringLiterals;
using zr::QuestionType;
using zr::test::PracticeBank;
using zr::test::PracticeUiHarness;

namespace {

const QString kFirstKey = u"20240315093000"_s;  // the fixed clock's time

zr::Tch_page* currentPage(PracticeUiHarness& run) {
    auto* page = qobject_cast<zr::Tch_page*>(run.state.practice_window.data());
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
void finish(PracticeUiHarness& run, zr::Tch_page* page) {
    QPointer<zr::Tch_page> watched = page;
    run.dialogs.expectYes();
    QTest::mouseClick(page->findChild<QPushButton*>(u"SpeedButton5"_s), Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QTRY_VERIFY(!watched);
}

QStringList summary(PracticeUiHarness& run, const QString& key) {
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

// Practises three questions of C1 in written order, the first two single-choice answered
// wrongly, the third (true/false) rightly, and finishes.
void practiseThreeQuestions(PracticeUiHarness& run) {
    run.openPanel();
    run.chooseChapter(u"C1"_s);
    PracticeUiHarness::click(run.find<QCheckBox>(u"CheckBox9"_s));
    PracticeUiHarness::type(run.find<QLineEdit>(u"Edit1"_s), u"2"_s);
    PracticeUiHarness::type(run.find<QLineEdit>(u"Edit2"_s), u"0"_s);
    PracticeUiHarness::type(run.find<QLineEdit>(u"Edit9"_s), u"1"_s);
    PracticeUiHarness::click(run.find<QCheckBox>(u"CheckBox1"_s));
    PracticeUiHarness::click(run.find<QCheckBox>(u"CheckBox2"_s));
    QTest::mouseClick(run.find<QPushButton>(u"sd1"_s), Qt::LeftButton);
    zr::Tch_page* page = currentPage(run);
    QVERIFY(page);
    const QStringList singles = PracticeBank::standardIds(QuestionType::Single);
    const QString judge = PracticeBank::standardIds(QuestionType::Judge).first();
    QPushButton* next = page->findChild<QPushButton*>(u"SpeedButton3"_s);
    for (const QString& letter :
         {wrongLetter(singles[0]), wrongLetter(singles[1]), PracticeBank::standardAnswer(judge)}) {
        PracticeUiHarness::click(optionBox(page, letter.at(0)));
        QTest::mouseClick(next, Qt::LeftButton);
    }
    run.dialogs.clear();
    finish(run, page);
}

}  // namespace

class ReviewAndSpecialSetTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { qputenv("QT_QPA_PLATFORM", "offscreen"); }

    // A finished practice reviewed by its wrong questions: the review window shows the two,
    // and finishing it rewrites the attempt's summary and the result box.
    void wrongQuestionsReviewedAndFinished() {
        PracticeUiHarness run;
        run.fill([](PracticeBank& bank) { bank.fillStandard(); });
        QVERIFY(run.start());
        practiseThreeQuestions(run);
        QCOMPARE(summary(run, kFirstKey),
                 (QStringList{u"1"_s, u"2"_s, u"0"_s, u"3"_s, u"章节练习"_s}));
        auto* result = run.panel()->resultBox();
        QCOMPARE(run.panel()->frontBox(), result);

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
        PracticeUiHarness::click(optionBox(page, PracticeBank::standardAnswer(first).at(0)));
        finish(run, page);
        QCOMPARE(summary(run, kFirstKey),
                 (QStringList{u"2"_s, u"1"_s, u"0"_s, u"3"_s, u"章节练习"_s}));
        QCOMPARE(result->findChild<QLabel*>(u"Label38"_s)->text(), u"2 题"_s);

        // Nothing is left unanswered: a message instead of a window.
        run.dialogs.clear();
        QTest::mouseClick(result->reviewButton(zr::ReviewKind::Unanswered), Qt::LeftButton);
        QVERIFY(!run.state.practice_window);
        QCOMPARE(run.dialogs.calls().size(), 1);
        QCOMPARE(run.dialogs.calls().first().text, u"恭喜!....当前记录全部已做完...."_s);
        QVERIFY(run.window().preparingBox()->isHidden());
    }

    // Practise, get some wrong, then "错题复习" of today: start, finish, and the new attempt's
    // summary carries the kind.
    void wrongQuestionSetFromTheEntryToTheSummary() {
        PracticeUiHarness run;
        run.fill([](PracticeBank& bank) { bank.fillStandard(); });
        QVERIFY(run.start());
        practiseThreeQuestions(run);

        QTest::mouseClick(run.find<QPushButton>(u"SpeedButton23"_s), Qt::LeftButton);
        auto* box = run.find<zr::SpecialSetBox>(u"GroupBox12"_s);
        const zr::SpecialSetControls& c = box->controls();
        QCOMPARE(run.panel()->frontBox(), box);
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

    void searchBoxMessagesAndEnter() {
        PracticeUiHarness run;
        run.fill([](PracticeBank& bank) { bank.fillStandard(); });
        QVERIFY(run.start());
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
