#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include "ExamSteps.h"
#include "exam/ExamBuilder.h"
#include "exam/ui/Panel9.h"
#include "exam/ui/Tex_page.h"

using namespace Qt::StringLiterals;
using zr::test::MainWindowHarness;

namespace {

QString summaryRow(MainWindowHarness& run) {
    return run.state.bank()
        .scalar(
            u"select p_true || '/' || p_false || '/' || p_nothing || '/' || p_doing || '/'"
            u" || p_type from page_total where page_id=?"_s,
            {run.state.current_page_id})
        .toString();
}

QStringList recordIds(const zr::Tex_page* page) {
    QStringList ids;
    zr::ExamRecordSet set = *page->records();
    for (int i = 1; i <= set.count(); ++i) {
        set.moveTo(i);
        ids << set.current().questionId;
    }
    return ids;
}

// "交卷" answered Yes twice; the window closes and the result box comes to the front.
bool handIn(MainWindowHarness& run) {
    run.dialogs.expectYes();
    run.dialogs.expectYes();
    pressExam(run, u"Button1"_s);
    return QTest::qWaitFor([&run] { return !examWindow(run); }, 5000) &&
           examPanel(run)->frontBox()->objectName() == u"GroupBox23"_s;
}

void press(MainWindowHarness& run, const QString& name) {
    QTest::mouseClick(examPanel(run)->findChild<QPushButton*>(name), Qt::LeftButton);
}

// A label of the exam window; the main window has labels of the same names.
QString examText(MainWindowHarness& run, const QString& name) {
    return examWindow(run)->findChild<QLabel*>(name)->text();
}

int answeredCount(MainWindowHarness& run, const QString& key) {
    return run.state.bank()
        .scalar(u"select count(*) from test_page where page_id=? and p_do_yn=1"_s, {key})
        .toInt();
}

bool shown(MainWindowHarness& run, const QString& name) {
    return examWindow(run)->findChild<QWidget*>(name)->isVisible();
}

}  // namespace

class ReviewWindowTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // "随机考试" with "考试中计时" unticked and other minutes in the box: the countdown runs
    // from the configured minutes, and the result names the random course and paper.
    void randomPaperRunsTheCountdownWhateverTheBox() {
        MainWindowHarness run;
        writeExamBank(run);
        QVERIFY(startExamRoom(run));
        openExamPanel(run);
        run.find<QCheckBox>(u"CheckBox8"_s)->setChecked(false);
        run.find<QLineEdit>(u"Edit11"_s)->setText(u"5"_s);
        run.random.push(1);  // the single choice questions swap
        run.random.push(0);  // the true/false ones stay
        press(run, u"SpeedButton33"_s);
        QPointer<zr::Tex_page> page = examWindow(run);
        QVERIFY(page);
        QCOMPARE(run.random.remaining(), 0);
        QCOMPARE(recordIds(page), (QStringList{u"S2"_s, u"S1"_s, u"M1"_s, u"J1"_s, u"J2"_s}));
        QVERIFY(page->countdownRunning());
        QCOMPARE(examText(run, u"Label9"_s), run.state.settings.exam_minutes + u"分钟"_s);
        QCOMPARE(examText(run, u"Label3"_s), u"(本次共计5题,共计100分,当前第1题)"_s);
        QCOMPARE(examText(run, u"DBText10"_s), u"  模拟试卷一  "_s);
        QCOMPARE(examPanel(run)->findChild<QLabel*>(u"Label99"_s)->text(), u"随机试卷"_s);
        QCOMPARE(examPanel(run)->findChild<QGroupBox*>(u"GroupBox20"_s)->title(), u"随机考试卷"_s);

        tickExam(run, u'B');  // S2, right
        QVERIFY(handIn(run));
        QCOMPARE(labelText(run, u"Label123"_s), u"随机课程"_s);
        QCOMPARE(labelText(run, u"Label125"_s), u"随机试卷"_s);
        QCOMPARE(summaryRow(run), u"1/4/4/1/随机考试"_s);
    }

    // "查看所有答案": the answers are open from the first question on and stay open.
    void allAnswersKeepsTheAnswerPanelOpen() {
        MainWindowHarness run;
        writeExamBank(run);
        QVERIFY(startExamRoom(run));
        openExamPanel(run);
        choosePaper(run, u"P1"_s);
        QVERIFY(startExam(run));
        tickExam(run, u'D');  // S1, right
        QVERIFY(handIn(run));

        press(run, u"SpeedButton37"_s);
        QPointer<zr::Tex_page> page = examWindow(run);
        QVERIFY(page);
        QVERIFY(!page->countdownRunning());
        QCOMPARE(examText(run, u"Label3"_s), u"(本次共计5题,共计99.5分,当前第1题)"_s);
        QVERIFY(shown(run, u"Panel5"_s));
        QVERIFY(!shown(run, u"Panel2"_s));
        QVERIFY(!examWindow(run)->findChild<QGroupBox*>(u"GroupBox1"_s)->isEnabled());
        QVERIFY(!examWindow(run)->findChild<QLabel*>(u"Image3"_s)->pixmap().isNull());
        QCOMPARE(examText(run, u"DBText1"_s), u"D"_s);
        QCOMPARE(examText(run, u"DBText9"_s), u"D"_s);
        QVERIFY(page->findChild<QCheckBox*>(u"cb5"_s)->isChecked());
        pressExam(run, u"Button6"_s);
        QVERIFY(shown(run, u"Panel5"_s));
        QCOMPARE(examText(run, u"DBText1"_s), u"B"_s);
        QCOMPARE(examText(run, u"DBText9"_s), u"您还未做.."_s);
    }

    // A hand-in from the wrong-answer review of a 160-question attempt with 150 answered
    // counts the 10 unanswered questions of the whole attempt.
    void wrongReviewHandInCountsTheWholeAttempt() {
        MainWindowHarness run;
        writeExamBank(run);
        {
            zr::Database db = run.folder.open();
            zr::test::PracticeBank bank(db);
            for (int i = 0; i < 160; ++i) {
                const zr::QuestionType type = i < 60    ? zr::QuestionType::Single
                                              : i < 100 ? zr::QuestionType::Multiple
                                                        : zr::QuestionType::Judge;
                bank.addQuestion(u"P2"_s, u"Q%1"_s.arg(i), type, u"A"_s, 1.0);
            }
        }
        QVERIFY(startExamRoom(run));
        openExamPanel(run);
        choosePaper(run, u"P2"_s);
        QVERIFY(startExam(run));
        QVERIFY(handIn(run));
        QCOMPARE(run.dialogs.texts().first(),
                 u"确定进行提交试卷吗?\r\n\r\n还有:160未做!\r\n\r\n确定(YES)交卷,取消(NO)继续"_s);

        // Nothing is right yet: the right-answer review gives its message and no window.
        run.dialogs.clear();
        press(run, u"SpeedButton35"_s);
        QCOMPARE(run.dialogs.texts(),
                 QStringList{u"对不起!....当前全是错误记录,请点击重新进行考试"_s});
        QCOMPARE(run.dialogs.calls().first().caption, run.state.app_title);
        QVERIFY(!examWindow(run));

        // The first 10 stay unanswered, the next 10 are answered wrongly, the rest right.
        const QString key = run.state.current_page_id;
        const qint64 first =
            run.state.bank()
                .scalar(u"select min(rowid) from test_page where page_id=?"_s, {key})
                .toLongLong();
        run.state.bank().exec(
            u"update test_page set p_do_yn=1, p_answer='B', p_real_yn=rowid>=? where page_id=?"
            u" and rowid>=?"_s,
            {first + 20, key, first + 10});
        press(run, u"SpeedButton34"_s);
        QPointer<zr::Tex_page> page = examWindow(run);
        QVERIFY(page);
        QCOMPARE(page->records()->count(), 20);
        QCOMPARE(examText(run, u"Label3"_s), u"(本次共计20题,共计20分,当前第1题)"_s);
        QVERIFY(shown(run, u"Panel5"_s));
        QVERIFY(examWindow(run)->findChild<QGroupBox*>(u"GroupBox1"_s)->isEnabled());

        run.dialogs.clear();
        QVERIFY(handIn(run));
        QCOMPARE(run.dialogs.texts().first(),
                 u"确定进行提交试卷吗?\r\n\r\n还有:10未做!\r\n\r\n确定(YES)交卷,取消(NO)继续"_s);
        QCOMPARE(summaryRow(run), u"140/20/10/150/模拟考试"_s);
        QCOMPARE(labelText(run, u"Label132"_s), u"160 题"_s);
        QCOMPARE(run.state.bank().scalar(u"select count(*) from page_total"_s).toInt(), 1);
    }

    void reviewsActOnTheAttemptTheBoxShows_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("records");  // of the review window
        // The shown attempt X has S1 right and four questions wrong or unanswered; the
        // attempt Z built last has all five right.
        QTest::newRow("all answers") << u"SpeedButton37"_s << 5;
        QTest::newRow("wrong") << u"SpeedButton34"_s << 4;
        QTest::newRow("right") << u"SpeedButton35"_s << 1;
        QTest::newRow("unanswered") << u"SpeedButton38"_s << 4;
        QTest::newRow("resit") << u"SpeedButton36"_s << 5;
    }

    // While exam X is open another window builds attempt Z, which becomes the attempt built
    // last. X is handed in and its result box shows X: every review button acts on X, and
    // Z's answers stay as they were.
    void reviewsActOnTheAttemptTheBoxShows() {
        QFETCH(QString, button);
        QFETCH(int, records);
        MainWindowHarness run;
        writeExamBank(run);
        QVERIFY(startExamRoom(run));
        openExamPanel(run);
        choosePaper(run, u"P1"_s);
        QVERIFY(startExam(run));
        const QString xKey = run.state.current_page_id;
        tickExam(run, u'D');  // S1, right
        pressExam(run, u"Button2"_s);

        const zr::ExamBuildOutcome z = zr::ExamBuilder(run.state.bank(), run.clock)
                                           .build({u"P1"_s, u"模拟考试"_s, true, u"60"_s, u"12"_s});
        QVERIFY(!z.refusal);
        const QString zKey = z.opening.pageId;
        QVERIFY(zKey != xKey);
        run.state.bank().exec(u"update test_page set p_do_yn=1, p_real_yn=1 where page_id=?"_s,
                              {zKey});
        run.state.current_page_id = zKey;
        run.state.attempt_kind = u"章节练习"_s;

        QVERIFY(handIn(run));
        run.dialogs.clear();
        press(run, button);
        QPointer<zr::Tex_page> page = examWindow(run);
        QVERIFY(page);
        QCOMPARE(page->pageId(), xKey);
        QCOMPARE(page->records()->count(), records);
        QCOMPARE(answeredCount(run, xKey), button == u"SpeedButton36"_s ? 0 : 1);
        QCOMPARE(answeredCount(run, zKey), 5);
    }

    // "重新考试": every question unanswered again, marks kept, no countdown although the box
    // is ticked, and the hand-in rewrites the attempt's own summary row.
    void resitStartsTheAttemptAgainUnderItsKey() {
        MainWindowHarness run;
        writeExamBank(run);
        QVERIFY(startExamRoom(run));
        openExamPanel(run);
        choosePaper(run, u"P1"_s);
        QVERIFY(run.find<QCheckBox>(u"CheckBox8"_s)->isChecked());
        QVERIFY(startExam(run));
        tickExam(run, u'D');  // S1, right
        pressExam(run, u"Button2"_s);
        QVERIFY(handIn(run));
        const QString key = run.state.current_page_id;

        press(run, u"SpeedButton36"_s);
        QPointer<zr::Tex_page> page = examWindow(run);
        QVERIFY(page);
        QCOMPARE(page->pageId(), key);
        QCOMPARE(run.state.attempt_kind, u"重新考试"_s);
        QVERIFY(!page->countdownRunning());
        QVERIFY(!shown(run, u"Panel5"_s));
        QCOMPARE(examText(run, u"Label3"_s), u"(本次共计5题,共计99.5分,当前第1题)"_s);
        QCOMPARE(examText(run, u"Label14"_s), u"已标记"_s);
        QVERIFY(!page->findChild<QCheckBox*>(u"cb5"_s)->isChecked());
        for (const zr::SheetRow& row : page->records()->sheetRows()) {
            QCOMPARE(row.doneText, u"未做题"_s);
        }

        QVERIFY(handIn(run));
        QCOMPARE(run.state.current_page_id, key);
        QCOMPARE(summaryRow(run), u"0/5/5/0/重新考试"_s);
        QCOMPARE(run.state.bank().scalar(u"select count(*) from page_total"_s).toInt(), 1);
    }
};

QTEST_MAIN(ReviewWindowTest)
#include "ReviewWindowTest.moc"
