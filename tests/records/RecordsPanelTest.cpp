/*
 * Drives the records panel inside a real main window and checks what it shows and what clearing
 * does to the bank. A test hands its attempt summaries to Run, which writes them to the bank,
 * starts the window and opens the records page. The test then clicks controls found by object name
 * and reads back the curve, the grid, the recorded dialogs and the test_page rows. The last two
 * tests open a practice or an exam first, because clearing has to wait for those windows.
 */
#include <QCheckBox>
#include <QLabel>
#include <QLineSeries>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include "MainWindowHarness.h"
#include "PracticeBank.h"
#include "exam/ui/ExamRoom.h"
#include "exam/ui/ExamRoomState.h"
#include "platform/ui/ClickableLabel.h"
#include "platform/ui/Theme.h"
#include "practice/ui/PracticeRoom.h"
#include "practice/ui/PracticeRoomState.h"
#include "records/ui/HistoryModel.h"
#include "records/ui/LearningCurve.h"
#include "records/ui/RecordsPanel.h"
#include "records/ui/RecordsRoom.h"
#include "shell/host/MainWindowHost.h"

using namespace Qt::StringLiterals;
using zr::test::MainWindowHarness;
using zr::test::PracticeBank;

namespace {

// A main window with the records panel and the practice and exam rooms, on the standard bank
// with these summaries (newest last) and an answer record of question X1 for each.
struct Run {
    MainWindowHarness run;
    zr::RecordsPanel* panel = nullptr;

    // A summary is five strings bound by position: page id, right, wrong, unanswered, done. The
    // page id is a time such as 20240301080000, which the grid later shows as the attempt's date.
    explicit Run(const QList<QStringList>& summaries) {
        run.fill<zr::test::PracticeBank>([&summaries](PracticeBank& bank) {
            bank.fillStandard();
            for (const QStringList& s : summaries) {
                bank.texts(
                    u"insert into page_total (page_id, p_true, p_false, p_nothing,"
                    u" p_doing, p_time, p_type, p_score) values (?, ?, ?, ?, ?, ?, ?, 7)"_s,
                    {s[0], s[1], s[2], s[3], s[4], u"3分1秒"_s, u"章节练习"_s});
                bank.texts(u"insert into test_page (page_id, p_id) values (?, 'X1')"_s, {s[0]});
            }
        });
        if (!run.start({zr::installPracticePanels, zr::installExamPanels})) {
            qFatal("the main window did not start");
        }
        // The records panels go onto the window that start() has made, and they must be there
        // before the click below, which opens their page.
        zr::installRecordsPanels(run.window());
        run.window().navigationButton(zr::NavButton::Records)->click();
        panel = run.find<zr::RecordsPanel>(u"Panel8"_s);
    }
    // Goes through the model's display role, so a test compares the text a user reads and not the
    // stored value.
    QString cell(int row, int column) {
        return panel->history()->index(row, column).data().toString();
    }
};

}  // namespace

class RecordsPanelTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void noRecords() {
        Run r({});
        QCOMPARE(r.panel->frontView()->objectName(), u"GroupBox8"_s);
        QVERIFY(r.panel->curve()->points().isEmpty());
        QCOMPARE(r.panel->history()->rowCount(), 0);
        // An answer record without a summary in page_total is no learning record: the button
        // refuses with a message and this row has to survive the click.
        r.run.state.bank().exec(u"insert into test_page (page_id, p_id) values ('1', 'X1')"_s);
        r.run.find<QPushButton>(u"SpeedButton39"_s)->click();
        QCOMPARE(r.run.dialogs.calls().last().text, u"当前没有学习记录，无需本次操作..."_s);
        QCOMPARE(r.run.state.bank().scalar(u"select count(*) from test_page"_s).toInt(), 1);
    }

    void oneRecordOnTheCurveAndInTheGrid() {
        // 7 right of 7 + 3 + 0 questions gives 70, drawn at x = 1 for the first attempt on the
        // curve.
        Run r({{u"20240301080000"_s, u"7"_s, u"3"_s, u"0"_s, u"10"_s}});
        QCOMPARE(r.panel->curve()->points(), (QList<QPointF>{{1, 70}}));
        QCOMPARE(r.panel->curve()->series()->pen().color(),
                 zr::themeColour(zr::ColourRole::Danger));
        QCOMPARE(r.panel->curve()->series()->count(), 1);

        r.run.find<QPushButton>(u"SpeedButton19"_s)->click();
        QCOMPARE(r.panel->frontView()->objectName(), u"GroupBox9"_s);
        // The page id 20240301080000 is shown without its century and its seconds.
        QCOMPARE(r.cell(0, 0), u"24-03-01 08:00"_s);
        QCOMPARE(r.cell(0, zr::HistoryModel::kAccuracyColumn), u"70%"_s);
        QCOMPARE(r.cell(0, 8), u"章节练习"_s);
        // Course and chapter come from the attempt's question X1, and they are filled in without a
        // row having been clicked.
        QCOMPARE(r.run.find<QLabel>(u"DBText1"_s)->text(), u"计算机基础"_s);
        QCOMPARE(r.run.find<QLabel>(u"DBText2"_s)->text(), u"第二章 操作系统"_s);
    }

    void curveTwiceClearingAndDepth() {
        Run r({{u"20240301080000"_s, u"7"_s, u"3"_s, u"0"_s, u"10"_s},
               {u"20240302080000"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s},
               {u"20240303080000"_s, u"1"_s, u"1"_s, u"2"_s, u"2"_s}});
        // The newest attempt comes first, the reverse of the order above. Unanswered questions
        // count against it: 1 right of 1 + 1 + 2 is 25. The attempt with nothing but zeros is
        // drawn at 0.
        const QList<QPointF> expected{{1, 25}, {2, 0}, {3, 70}};
        QCOMPARE(r.panel->curve()->points(), expected);
        // Asking for the curve again must replace its points; adding to them would leave six in
        // the series instead of three.
        r.run.find<QPushButton>(u"SpeedButton18"_s)->click();
        QCOMPARE(r.panel->curve()->points(), expected);
        QCOMPARE(r.panel->curve()->series()->count(), 3);
        // The attempt of zeros has no accuracy to show, so the grid has a word where the curve has
        // 0.
        QCOMPARE(r.cell(1, zr::HistoryModel::kAccuracyColumn), u"未完成"_s);

        // Depth on at the start; off and on again by the box and by its words.
        auto* box = r.run.find<QCheckBox>(u"CheckBox3"_s);
        QVERIFY(r.panel->curve()->hasDepth());
        box->click();
        QVERIFY(!r.panel->curve()->hasDepth());
        QTest::mouseClick(r.run.find<zr::ClickableLabel>(u"Label150"_s), Qt::LeftButton);
        QVERIFY(box->isChecked());
        QVERIFY(r.panel->curve()->hasDepth());

        // The answer is laid ready before the click, because the question is asked and answered
        // while click() is still running.
        r.run.dialogs.expectYes();
        r.run.find<QPushButton>(u"SpeedButton39"_s)->click();
        QCOMPARE(r.run.dialogs.calls().last().text,
                 u"确定需要清除学习记录吗?\n错题本中的题目也将一并清空。"_s);
        QCOMPARE(r.panel->frontView()->objectName(), u"GroupBox9"_s);
        // Clearing reaches the grid, the curve and the bank's answer records together, and the
        // grid stays in front.
        QCOMPARE(r.panel->history()->rowCount(), 0);
        QVERIFY(r.panel->curve()->points().isEmpty());
        QCOMPARE(r.run.state.bank().scalar(u"select count(*) from test_page"_s).toInt(), 0);
    }

    // A practice window that is still open keeps its records: the clearing is refused with a
    // message naming the window, and the practice's answer goes on being stored.
    void clearingWaitsForAnOpenPractice() {
        Run r({{u"20240101080000"_s, u"1"_s, u"0"_s, u"0"_s, u"1"_s}});
        r.run.press(zr::NavButton::Practice);
        QTest::mouseClick(r.run.find<QPushButton>(u"sC1"_s), Qt::LeftButton);
        MainWindowHarness::click(r.run.find<QCheckBox>(u"CheckBox2"_s));  // in written order
        QTest::mouseClick(r.run.find<QPushButton>(u"sd1"_s), Qt::LeftButton);
        QVERIFY(!r.run.room<zr::PracticeRoomState>().window.isNull());
        // Read once the practice window is open, when the current page id is that of the new
        // practice and not of the summary above.
        const QString key = r.run.state.current_page_id;
        const auto records = [&r, &key] {
            return r.run.state.bank()
                .scalar(u"select count(*) from test_page where page_id=?"_s, {key})
                .toInt();
        };
        // More than zero, so that the equal count after the refusal proves that rows were kept.
        const int before = records();
        QVERIFY(before > 0);

        r.run.window().navigationButton(zr::NavButton::Records)->click();
        // Drops earlier dialogs, since the whole list of texts is compared below and must hold the
        // refusal alone.
        r.run.dialogs.clear();
        r.run.find<QPushButton>(u"SpeedButton39"_s)->click();
        QCOMPARE(r.run.dialogs.texts(),
                 QStringList{u"“章节练习”窗口还没有结束，请先结束它，再清除学习记录。"_s});
        QCOMPARE(records(), before);
        QCOMPARE(r.panel->history()->rowCount(), 1);
    }

    // An open exam window is waited for as well; its title names it.
    void clearingWaitsForAnOpenExam() {
        Run r({{u"20240101080000"_s, u"1"_s, u"0"_s, u"0"_s, u"1"_s}});
        r.run.press(zr::NavButton::MockExam);
        QTest::mouseClick(r.run.find<QPushButton>(u"tP1"_s), Qt::LeftButton);
        QTest::mouseClick(r.run.find<QPushButton>(u"SpeedButton32"_s), Qt::LeftButton);
        // The exam window has to be open at this point, otherwise the click on the clearing button
        // would ask its usual question and not refuse.
        QVERIFY(!r.run.room<zr::ExamRoomState>().window.isNull());

        r.run.window().navigationButton(zr::NavButton::Records)->click();
        r.run.dialogs.clear();
        r.run.find<QPushButton>(u"SpeedButton39"_s)->click();
        QCOMPARE(r.run.dialogs.texts(),
                 QStringList{u"“模拟考试”窗口还没有结束，请先结束它，再清除学习记录。"_s});
        QCOMPARE(r.panel->history()->rowCount(), 1);
    }
};

// The tests need widgets, so this main creates a full QApplication. The moc include belongs here
// because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(RecordsPanelTest)
#include "RecordsPanelTest.moc"
