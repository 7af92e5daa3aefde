#include <QCheckBox>
#include <QDir>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include "PracticeSteps.h"
#include "practice/MistakeSettings.h"
#include "practice/ui/ChapterPracticePanel.h"
#include "practice/ui/DailyReviewButton.h"
#include "practice/ui/MistakeBookBox.h"
#include "practice/ui/PracticeResultBox.h"
#include "practice/ui/SpecialSetBox.h"
#include "practice/ui/SpecialSetController.h"
#include "practice/ui/Tch_page.h"
#include "shell/ui/HomePanel.h"
#include "storage/Settings.h"

using namespace Qt::StringLiterals;
using zr::QuestionType;
using zr::test::MainWindowHarness;
using zr::test::PracticeBank;

namespace {

const QString kFirst = u"S09"_s;   // two single-choice questions of C1, answered wrongly
const QString kSecond = u"S10"_s;  // on the first day; listed by id, S09 first

zr::Tch_page* currentPage(MainWindowHarness& run) {
    auto* page = practiceWindow(run);
    if (page && !QTest::qWaitForWindowExposed(page)) {
        return nullptr;
    }
    return page;
}

QString wrongLetter(const QString& id) {
    return PracticeBank::standardAnswer(id).startsWith(u'A') ? u"B"_s : u"A"_s;
}

// Ticks `letters` one a question, moving on after each, then finishes with "退出练习".
void answerAndFinish(MainWindowHarness& run, zr::Tch_page* page, const QStringList& letters) {
    QPushButton* next = page->findChild<QPushButton*>(u"SpeedButton3"_s);
    for (const QString& letter : letters) {
        MainWindowHarness::click(page->findChild<QCheckBox*>(u"d"_s + letter.toLower() + u'1'));
        QTest::mouseClick(next, Qt::LeftButton);
    }
    run.dialogs.clear();
    QPointer<zr::Tch_page> watched = page;
    run.dialogs.expectYes();
    QTest::mouseClick(page->findChild<QPushButton*>(u"SpeedButton5"_s), Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QTRY_VERIFY(!watched);
}

// Saves a picture of the main window when ZR_SHOT_DIR names a folder, for the notes.
void shoot(MainWindowHarness& run, QWidget* window, const QString& name) {
    const QString folder = qEnvironmentVariable("ZR_SHOT_DIR");
    if (!folder.isEmpty()) {
        window->grab().save(QDir(folder).filePath(name + u".png"_s));
    }
    Q_UNUSED(run);
}

struct Book {
    MainWindowHarness& run;

    zr::MistakeBookBox* box() const { return run.find<zr::MistakeBookBox>(u"mistakeBook"_s); }
    QTableWidget* chapters() const { return box()->controls().chapters; }
    QTableWidget* questions() const { return box()->controls().questions; }

    void open() {
        openPracticePanel(run);
        QTest::mouseClick(run.find<QPushButton>(u"mistakeBookButton"_s), Qt::LeftButton);
        QCOMPARE(practicePanel(run)->frontBox(), box());
    }
    // The counts of C1's row: 未掌握, 巩固中, 已掌握, 已移出.
    QStringList chapterCounts() const {
        for (int row = 0; row < chapters()->rowCount(); ++row) {
            if (chapters()->item(row, 0)->text() == u"第一章 计算机概述"_s) {
                return {chapters()->item(row, 1)->text(), chapters()->item(row, 2)->text(),
                        chapters()->item(row, 3)->text(), chapters()->item(row, 4)->text()};
            }
        }
        return {};
    }
    // The level column of C1's questions, once C1 is chosen.
    QStringList levels() const {
        chapters()->selectRow(0);
        QStringList texts;
        for (int row = 0; row < questions()->rowCount(); ++row) {
            texts << questions()->item(row, 2)->text();
        }
        return texts;
    }
    zr::SpecialSetBox* practiceBox() const { return practicePanel(run)->specialSets()->box(); }
    // Every column of one row of the questions, as shown.
    QStringList row(int row) const {
        QStringList texts;
        for (int column = 0; column < questions()->columnCount(); ++column) {
            texts << questions()->item(row, column)->text();
        }
        return texts;
    }
};

void goHome(MainWindowHarness& run) {
    run.press(zr::NavButton::Home);
    QCOMPARE(run.window().currentPanel(), run.window().homePanel());
}

QString resultText(MainWindowHarness& run, const QString& name) {
    return practicePanel(run)->resultBox()->findChild<QLabel*>(name)->text();
}

zr::DailyReviewButton* dailyReview(MainWindowHarness& run) {
    return run.find<zr::DailyReviewButton>(u"dailyReview"_s);
}

void setDay(MainWindowHarness& run, int dayOfMarch) {
    run.clock.set(QDateTime(QDate(2024, 3, dayOfMarch), QTime(9, 30)));
}

}  // namespace

class MistakeBookWindowTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { qputenv("QT_QPA_PLATFORM", "offscreen"); }

    // Two questions answered wrongly, then right in the daily review and right again through
    // "练习错题本": they move 未掌握 -> 巩固中 -> 已掌握 and leave "练习错题本"; the home
    // panel's count follows the clock, and each attempt finishes under its own kind.
    void fromWrongToMastered() {
        MainWindowHarness run;
        run.fill<PracticeBank>([](PracticeBank& bank) { bank.fillStandard(); });
        QVERIFY(startPracticeRoom(run));
        QCOMPARE(dailyReview(run)->shownCount(), 0);
        Book book{run};

        // 03-15: a chapter practice, the two singles wrong and the true/false one right.
        openPracticePanel(run);
        chooseChapter(run, u"C1"_s);
        setThreeQuestions(run);
        QTest::mouseClick(run.find<QPushButton>(u"sd1"_s), Qt::LeftButton);
        zr::Tch_page* page = currentPage(run);
        QVERIFY(page);
        const QString judge = PracticeBank::standardIds(QuestionType::Judge).first();
        answerAndFinish(
            run, page,
            {wrongLetter(u"S10"_s), wrongLetter(u"S09"_s), PracticeBank::standardAnswer(judge)});
        book.open();
        QCOMPARE(book.chapterCounts(), (QStringList{u"2"_s, u"0"_s, u"0"_s, u"0"_s}));
        QCOMPARE(book.levels(), (QStringList{u"未掌握"_s, u"未掌握"_s}));
        // The selected question's own row: S09, answered wrongly on 03-15, due on 03-16.
        book.questions()->selectRow(0);
        QCOMPARE(book.row(0), (QStringList{u"1"_s, u"单选题"_s, u"未掌握"_s, u"答错"_s,
                                           u"2024-03-15"_s, u"2024-03-16"_s}));
        QCOMPARE(book.box()->controls().questionText->text(), u"题目 S09"_s);
        shoot(run, &run.window(), u"24-book-unmastered"_s);

        // Wrong answers come back the next day; "首页" brings the count back, counted afresh.
        goHome(run);
        QCOMPARE(dailyReview(run)->text(), u"今日复习  0 题"_s);
        setDay(run, 16);
        openPracticePanel(run);
        goHome(run);
        QCOMPARE(dailyReview(run)->text(), u"今日复习  2 题"_s);
        QHelpEvent hover(QEvent::ToolTip, QPoint(4, 4),
                         dailyReview(run)->mapToGlobal(QPoint(4, 4)));
        QCoreApplication::sendEvent(dailyReview(run), &hover);
        QCOMPARE(dailyReview(run)->toolTip(), u"计算机基础: 2 题"_s);
        shoot(run, &run.window(), u"24-home-due"_s);

        // 03-16: the daily review, both right.
        QTest::mouseClick(dailyReview(run), Qt::LeftButton);
        page = currentPage(run);
        QVERIFY(page);
        QCOMPARE(page->windowTitle(), u"每日复习"_s);
        shoot(run, page, u"24-daily-review"_s);
        const QString reviewKey = run.state.current_page_id;
        answerAndFinish(
            run, page,
            {PracticeBank::standardAnswer(kFirst), PracticeBank::standardAnswer(kSecond)});
        QCOMPARE(run.state.bank()
                     .scalar(u"select p_type||'/'||p_true from page_total where page_id=?"_s,
                             {reviewKey})
                     .toString(),
                 u"每日复习/2"_s);
        // The result names the review, not the chapter of the question seen last.
        QCOMPARE(practicePanel(run)->frontBox(), practicePanel(run)->resultBox());
        QCOMPARE(resultText(run, u"Label25"_s), u"计算机基础"_s);
        QCOMPARE(resultText(run, u"Label27"_s), u"每日复习"_s);
        shoot(run, &run.window(), u"24-review-result"_s);
        goHome(run);
        QCOMPARE(dailyReview(run)->text(), u"今日复习  0 题"_s);
        book.open();
        QCOMPARE(book.levels(), (QStringList{u"巩固中"_s, u"巩固中"_s}));

        // 03-17: nothing due (right on 03-16 brings them back on 03-18); "练习错题本" draws
        // the two not yet mastered.
        setDay(run, 17);
        dailyReview(run)->refresh();
        QCOMPARE(dailyReview(run)->shownCount(), 0);
        QTest::mouseClick(book.box()->controls().practise, Qt::LeftButton);
        const zr::SpecialSetControls& c = book.practiceBox()->controls();
        QCOMPARE(practicePanel(run)->frontBox(), book.practiceBox());
        QCOMPARE(c.total->text(), u"2"_s);
        QVERIFY(c.start->isEnabled());
        shoot(run, &run.window(), u"24-book-practice"_s);
        QTest::mouseClick(c.start, Qt::LeftButton);
        page = currentPage(run);
        QVERIFY(page);
        QCOMPARE(page->windowTitle(), u"错题本练习"_s);
        answerAndFinish(
            run, page,
            {PracticeBank::standardAnswer(kFirst), PracticeBank::standardAnswer(kSecond)});
        book.open();
        QCOMPARE(book.chapterCounts(), (QStringList{u"0"_s, u"0"_s, u"2"_s, u"0"_s}));
        QCOMPARE(book.levels(), (QStringList{u"已掌握"_s, u"已掌握"_s}));
        shoot(run, &run.window(), u"24-book-mastered"_s);
        QTest::mouseClick(book.box()->controls().practise, Qt::LeftButton);
        QCOMPARE(c.total->text(), u"0"_s);
        QVERIFY(!c.start->isEnabled());

        // Due again after their intervals: the third answer (t = 1, R = 0.9548) takes S from
        // 2.4225 to 4.2857, four days from 03-17.
        setDay(run, 20);
        dailyReview(run)->refresh();
        QCOMPARE(dailyReview(run)->shownCount(), 0);
        setDay(run, 21);
        dailyReview(run)->refresh();
        QCOMPARE(dailyReview(run)->shownCount(), 2);
    }

    // Taken out by hand, a question leaves the counts and shows as taken out; put back, it
    // returns. A rebuild brings back a lost row; a mastery count that is no number is
    // refused with a message.
    void takeOutAndSettings() {
        MainWindowHarness run;
        run.fill<PracticeBank>([](PracticeBank& bank) { bank.fillStandard(); });
        QVERIFY(startPracticeRoom(run));
        openPracticePanel(run);
        chooseChapter(run, u"C1"_s);
        setThreeQuestions(run);
        QTest::mouseClick(run.find<QPushButton>(u"sd1"_s), Qt::LeftButton);
        zr::Tch_page* page = currentPage(run);
        QVERIFY(page);
        answerAndFinish(run, page, {wrongLetter(u"S10"_s), wrongLetter(u"S09"_s)});
        Book book{run};
        book.open();
        QCOMPARE(book.levels(), (QStringList{u"未掌握"_s, u"未掌握"_s}));
        book.questions()->selectRow(1);
        QPushButton* takeOut = book.box()->controls().takeOut;
        QCOMPARE(takeOut->text(), u"移出错题本"_s);
        QTest::mouseClick(takeOut, Qt::LeftButton);
        QCOMPARE(book.chapterCounts(), (QStringList{u"1"_s, u"0"_s, u"0"_s, u"1"_s}));
        QCOMPARE(book.questions()->item(1, 2)->text(), u"已移出"_s);
        QCOMPARE(takeOut->text(), u"放回错题本"_s);
        QTest::mouseClick(takeOut, Qt::LeftButton);
        QCOMPARE(book.chapterCounts(), (QStringList{u"2"_s, u"0"_s, u"0"_s, u"0"_s}));

        // Every question of the chapter taken out: the chapter stays, so they can come back.
        for (int row : {0, 1}) {
            book.questions()->selectRow(row);
            QTest::mouseClick(takeOut, Qt::LeftButton);
        }
        QCOMPARE(book.chapterCounts(), (QStringList{u"0"_s, u"0"_s, u"0"_s, u"2"_s}));
        QCOMPARE(book.levels(), (QStringList{u"已移出"_s, u"已移出"_s}));
        book.questions()->selectRow(0);
        QCOMPARE(takeOut->text(), u"放回错题本"_s);
        QTest::mouseClick(takeOut, Qt::LeftButton);
        book.questions()->selectRow(1);
        QTest::mouseClick(takeOut, Qt::LeftButton);
        QCOMPARE(book.chapterCounts(), (QStringList{u"2"_s, u"0"_s, u"0"_s, u"0"_s}));

        // Maximised and restored, the book stays in front with its chapter chosen.
        QTest::mouseClick(run.find<QToolButton>(u"SpeedButton46"_s), Qt::LeftButton);
        QCOMPARE(practicePanel(run)->frontBox(), book.box());
        shoot(run, &run.window(), u"24-book-maximised"_s);
        QTest::mouseClick(run.find<QToolButton>(u"SpeedButton46"_s), Qt::LeftButton);
        QCOMPARE(practicePanel(run)->frontBox(), book.box());
        QCOMPARE(book.questions()->rowCount(), 2);

        // "重建错题本" works the book out again from the records, a lost row included.
        run.state.bank().exec(u"delete from zr_mistake where p_id=?"_s, {kFirst});
        run.dialogs.expectYes();
        QTest::mouseClick(book.box()->controls().rebuild, Qt::LeftButton);
        QCOMPARE(run.dialogs.calls().last().text, u"确定要按全部学习记录重建错题本吗?"_s);
        QCOMPARE(book.chapterCounts(), (QStringList{u"2"_s, u"0"_s, u"0"_s, u"0"_s}));

        QLineEdit* mastery = book.box()->controls().mastery;
        mastery->setText(u"两次"_s);
        QTest::mouseClick(book.box()->controls().saveSettings, Qt::LeftButton);
        QVERIFY(run.dialogs.calls().last().text.startsWith(u"掌握次数必须是1到5之间的整数"_s));
        QCOMPARE(run.window().focusWidget(), mastery);
        // A refused cap stores nothing, not even the count typed beside it.
        QLineEdit* cap = book.box()->controls().reviewCap;
        MainWindowHarness::type(mastery, u"1"_s);
        MainWindowHarness::type(cap, u"abc"_s);
        QTest::mouseClick(book.box()->controls().saveSettings, Qt::LeftButton);
        QCOMPARE(run.dialogs.calls().last().text,
                 u"每日复习题数上限必须是1到500之间的整数,请重新设置....(abc)"_s);
        QCOMPARE(run.window().focusWidget(), cap);
        const QString ini = zr::settingsPath(run.state.programFolder);
        QCOMPARE(zr::loadMistakeSettings(ini).masteryCount, 2);
        MainWindowHarness::type(cap, u"80"_s);
        QTest::mouseClick(book.box()->controls().saveSettings, Qt::LeftButton);
        QCOMPARE(zr::loadMistakeSettings(ini).masteryCount, 1);
        QCOMPARE(zr::loadMistakeSettings(ini).reviewCap, 80);
        QCOMPARE(book.chapterCounts(), (QStringList{u"2"_s, u"0"_s, u"0"_s, u"0"_s}));
    }

    // "今日复习" with nothing due says so and opens no window.
    void nothingDueSaysSo() {
        MainWindowHarness run;
        run.fill<PracticeBank>([](PracticeBank& bank) { bank.fillStandard(); });
        QVERIFY(startPracticeRoom(run));
        QCOMPARE(dailyReview(run)->text(), u"今日复习  0 题"_s);
        run.dialogs.clear();
        QTest::mouseClick(dailyReview(run), Qt::LeftButton);
        QCOMPARE(run.dialogs.texts(), QStringList{u"今天没有需要复习的题目。"_s});
        QCOMPARE(run.dialogs.calls().first().caption, u"信息提示"_s);
        QVERIFY(!practiceWindow(run));
        QVERIFY(run.state.current_page_id.isEmpty());
    }
};

QTEST_MAIN(MistakeBookWindowTest)
#include "MistakeBookWindowTest.moc"
