/*
 * Follows a candidate through the exam window: the opening, ticking, judging and moving, the
 * answer sheet, the candidate card, the calculator and the start of a second exam. Most tests come
 * in through startPaper and act with clicks or keys. They then compare three things that must
 * agree: the ticks on the screen, the position in the records and the row stored in test_page. A
 * shown question is judged and stored when the candidate moves, not when a box is ticked, so the
 * stored row is read after a move. The layout test uses an option area alone.
 */
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>

#include "ExamSteps.h"
#include "exam/ui/CalculatorWindow.h"
#include "exam/ui/Tex_page.h"
#include "quiz/ui/OptionArea.h"

using namespace Qt::StringLiterals;
using zr::test::MainWindowHarness;

namespace {

// Collects the letters in the order of the boxes and not of the clicks, so ticking D, A, C gives
// "ACD". It reads the boxes of hidden options too.
QString ticksOf(zr::Tex_page* page) {
    QString ticked;
    for (int i = 0; i < zr::kOptionCount; ++i) {
        if (page->findChild<QCheckBox*>(u"cb%1"_s.arg(i + 2))->isChecked()) {
            ticked += QChar(char16_t(u'A' + i));
        }
    }
    return ticked;
}

// The exam window's option names and places, for an option area on its own.
zr::OptionAreaLook examLook() {
    zr::OptionAreaLook look;
    look.labelLeft = 60;
    look.rightMargin = 10;
    return look;
}

QString label(zr::Tex_page* page, const QString& name) {
    return page->findChild<QLabel*>(name)->text();
}

// Packs one stored row into a short text: the answer, a slash, then the flags for done, right and
// marked. "D/110" is answer D, done, right and not marked; "A/101" is answer A, done, wrong and
// marked. In SQL a null column would make the whole text null, which reads as an empty string
// here.
QString recordOf(MainWindowHarness& run, const QString& questionId) {
    return run.state.bank()
        .scalar(
            u"select p_answer || '/' || p_do_yn || p_real_yn || p_mask from test_page"
            u" where p_id=?"_s,
            {questionId})
        .toString();
}

// Opens the exam panel and starts paper P1 untimed unless `timed`.
zr::Tex_page* startPaper(MainWindowHarness& run, bool timed = false, const QString& minutes = {}) {
    if (!startExamRoom(run)) {
        return nullptr;
    }
    openExamPanel(run);
    choosePaper(run, u"P1"_s);
    run.find<QCheckBox>(u"CheckBox8"_s)->setChecked(timed);
    // Empty minutes leave the field as the panel filled it.
    if (!minutes.isEmpty()) {
        run.find<QLineEdit>(u"Edit11"_s)->setText(minutes);
    }
    return startExam(run);
}

}  // namespace

class ExamWindowTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The bank holds the questions as J1, S1, M1, S2, J2, but the exam runs by type: S1, S2, M1,
    // J1, J2. The later tests count their moves by this order.
    void opensOnTheFirstRecordByType() {
        MainWindowHarness run;
        writeExamBank(run);
        zr::Tex_page* page = startPaper(run);
        QVERIFY(page);
        QVERIFY(page->isVisible());
        // The id is the fixed clock's time written as digits: 2024-03-15 09:30:00 becomes
        // 20240315093000.
        QCOMPARE(run.state.current_page_id, u"20240315093000"_s);
        QCOMPARE(run.state.attempt_kind, u"模拟考试"_s);
        QCOMPARE(label(page, u"Label1"_s), u"单选题"_s);
        QCOMPARE(label(page, u"Label3"_s), u"(本次共计5题,共计99.5分,当前第1题)"_s);
        // The minutes are shown even though this exam is untimed.
        QCOMPARE(label(page, u"Label9"_s), u"120分钟"_s);
        QCOMPARE(label(page, u"Label12"_s), u"0秒"_s);
        QCOMPARE(label(page, u"Label8"_s), u"2024-03-15 09:30:00"_s);
        QCOMPARE(label(page, u"DBText8"_s), u"计算机基础"_s);
        QCOMPARE(page->findChild<QTextEdit*>(u"DBMemo1"_s)->toPlainText(), u"题目 S1"_s);
        // Options E and F read "-" and are hidden.
        QVERIFY(page->findChild<QCheckBox*>(u"cb5"_s)->isVisibleTo(page));
        // The boxes start with cb2 for A, so cb6 is option E, the first of the two hidden ones.
        QVERIFY(!page->findChild<QCheckBox*>(u"cb6"_s)->isVisibleTo(page));
        QVERIFY(!page->findChild<QWidget*>(u"Panel5"_s)->isVisibleTo(page));
        // An untimed exam has no countdown, but its clock still runs.
        QVERIFY(!page->countdownRunning());
        QVERIFY(page->clockRunning());
        // Each option starts 10 pixels below the one above it.
        auto* a = page->findChild<QLabel*>(u"Label31"_s);
        auto* b = page->findChild<QLabel*>(u"Label32"_s);
        QCOMPARE(b->y(), a->y() + a->height() + 10);
        // The height is checked as a multiple of the line height, since the number of wrapped
        // lines depends on the font.
        QCOMPARE(a->height() % zr::OptionArea::kLineHeight, 0);
    }

    // A long option takes as many 22-pixel lines as it wraps to and pushes the next one
    // down; a "-" option is hidden but keeps its place.
    void optionsAreLaidOutByLineCount() {
        zr::OptionArea area(examLook());
        // Narrow enough for sixty wide characters to need several lines.
        area.resize(320, 400);
        area.show();
        const QString longText = QString(60, u'长');
        // The third option is both "-" and flagged false, and it stands between two shown ones, so
        // the place it keeps can be measured.
        area.showOptions({u"短"_s, longText, u"-"_s, u"丁"_s, u"-"_s, u"-"_s},
                         {true, true, false, true, false, false});
        QLabel* a = area.label(0);
        QLabel* b = area.label(1);
        QLabel* c = area.label(2);
        QLabel* d = area.label(3);
        // The expected count is taken with the label's real font and width, so the test holds on
        // machines with other fonts. Three lines, for example, would ask for 3 * 22 = 66 pixels.
        const int lines = zr::OptionArea::lineCount(b->font(), longText, b->width());
        // With a single line the long option would be as high as a short one, and the checks below
        // would prove nothing about wrapping.
        QVERIFY(lines > 1);
        QCOMPARE(a->height(), zr::OptionArea::kLineHeight);
        QCOMPARE(b->height(), lines * zr::OptionArea::kLineHeight);
        QCOMPARE(b->y(), a->y() + a->height() + zr::OptionArea::kGap);
        // D is placed below the hidden C by C's full height and gap, so hiding an option does not
        // pull the later ones up.
        QCOMPARE(d->y(), c->y() + c->height() + zr::OptionArea::kGap);
        QVERIFY(!c->isVisibleTo(&area));
        QVERIFY(!area.box(2)->isVisibleTo(&area));
        QCOMPARE(area.box(1)->y(), b->y());
    }

    // A click on an option's text ticks it as a click on its box does, by the same rules: a
    // single-choice question keeps only the last; the texts and boxes show a hand.
    void clickOnAnOptionTextTicksIt() {
        MainWindowHarness run;
        writeExamBank(run);
        zr::Tex_page* page = startPaper(run);
        QVERIFY(page);
        auto* textA = page->findChild<QLabel*>(u"Label31"_s);
        auto* textC = page->findChild<QLabel*>(u"Label33"_s);
        QTest::mouseClick(textA, Qt::LeftButton);
        QCOMPARE(ticksOf(page), u"A"_s);
        QTest::mouseClick(textC, Qt::LeftButton);
        // The question shown is the single-choice S1, so C takes the place of A.
        QCOMPARE(ticksOf(page), u"C"_s);
        QTest::mouseClick(textC, Qt::RightButton);
        // Only the left button ticks; the right one leaves C as it was.
        QCOMPARE(ticksOf(page), u"C"_s);
        QCOMPARE(textA->cursor().shape(), Qt::PointingHandCursor);
        QCOMPARE(page->findChild<QCheckBox*>(u"cb2"_s)->cursor().shape(), Qt::PointingHandCursor);
    }

    // Walks the whole paper once. The right answers are D for S1, B for S2, ACD for M1, A for J1
    // and B for J2, and the flags in the stored rows follow from comparing the ticks with these.
    void ticksJudgeAndMoves() {
        MainWindowHarness run;
        writeExamBank(run);
        zr::Tex_page* page = startPaper(run);
        QVERIFY(page);
        tickExam(run, u'B');
        tickExam(run, u'D');
        QCOMPARE(ticksOf(page), u"D"_s);
        // Previous on the first question judges it and stays.
        pressExam(run, u"Button4"_s);
        QCOMPARE(page->records()->position(), 1);
        QCOMPARE(recordOf(run, u"S1"_s), u"D/110"_s);
        // The move that stays in place still reloads the ticks from the stored answer.
        QCOMPARE(ticksOf(page), u"D"_s);
        pressExam(run, u"Button6"_s);
        QCOMPARE(ticksOf(page), QString());
        // After a move the total is shown as a whole number, so 99.5 reads 100.
        QCOMPARE(label(page, u"Label3"_s), u"(本次共计5题,共计100分,当前第2题)"_s);
        pressExam(run, u"Button6"_s);  // S2 left unanswered
        // Leaving a question without a tick stores the "not done" text as its answer and keeps all
        // three flags at 0.
        QCOMPARE(recordOf(run, u"S2"_s), u"您还未做../000"_s);
        QCOMPARE(label(page, u"Label1"_s), u"多选题"_s);
        tickExam(run, u'D');
        tickExam(run, u'A');
        tickExam(run, u'C');
        pressExam(run, u"Button6"_s);
        // The clicks came as D, A, C, but the answer is stored in letter order, which makes it
        // equal to the key ACD.
        QCOMPARE(recordOf(run, u"M1"_s), u"ACD/110"_s);
        // True/false: A then B keeps B; unticking everything later keeps the answer.
        tickExam(run, u'A');
        tickExam(run, u'B');
        QCOMPARE(ticksOf(page), u"B"_s);
        pressExam(run, u"Button4"_s);
        // Going back brings the ticks out of the stored row; the same move stored B for J1.
        QCOMPARE(ticksOf(page), u"ACD"_s);
        pressExam(run, u"Button6"_s);
        QCOMPARE(ticksOf(page), u"B"_s);
        // A second click on B takes the tick away, so the question is left with no box ticked.
        tickExam(run, u'B');
        pressExam(run, u"Button6"_s);
        // The earlier B stays and the question still counts as done. It is wrong, since J1's
        // answer is A, which gives the flags 100.
        QCOMPARE(recordOf(run, u"J1"_s), u"B/100"_s);
        // Next on the last judges it and stays.
        tickExam(run, u'B');
        pressExam(run, u"Button6"_s);
        // Positions count from 1, so 5 is the last of the five records.
        QCOMPARE(page->records()->position(), 5);
        QCOMPARE(recordOf(run, u"J2"_s), u"B/110"_s);
        QCOMPARE(ticksOf(page), u"B"_s);
    }

    // The answering keys click the window's own buttons: the same judging and moves.
    void keyboardAnswering() {
        MainWindowHarness run;
        writeExamBank(run);
        zr::Tex_page* page = startPaper(run);
        QVERIFY(page);
        QVERIFY(QTest::qWaitForWindowExposed(page));
        QTest::keyClick(page, Qt::Key_B);
        // The digits stand for the options as the letters do: 4 is D, which replaces the B typed
        // before it.
        QTest::keyClick(page, Qt::Key_4);
        QCOMPARE(ticksOf(page), u"D"_s);
        QTest::keyClick(page, Qt::Key_M);
        QCOMPARE(label(page, u"Label14"_s), u"已标记"_s);
        QTest::keyClick(page, Qt::Key_Space);
        // Space judged S1 and moved on. D is right and M had marked the question, so all three
        // flags are set.
        QCOMPARE(recordOf(run, u"S1"_s), u"D/111"_s);
        QCOMPARE(page->records()->position(), 2);
        QTest::keyClick(page, Qt::Key_Left);
        QCOMPARE(page->records()->position(), 1);
        QTest::keyClick(page, Qt::Key_Right);
        // Right leads from 1 to 2 and Enter from 2 to 3. Key_Enter is the key of the number pad;
        // the main one is Key_Return.
        QTest::keyClick(page, Qt::Key_Enter);
        QCOMPARE(page->records()->position(), 3);
        QTest::keyClick(page, Qt::Key_S);
        QVERIFY(page->findChild<QRadioButton*>(u"RadioButton2"_s)->isChecked());
    }

    void answerPanelAndTrueFalseTexts() {
        MainWindowHarness run;
        writeExamBank(run);
        zr::Tex_page* page = startPaper(run);
        QVERIFY(page);
        auto* show = page->findChild<QRadioButton*>(u"RadioButton2"_s);
        auto* panel = page->findChild<QWidget*>(u"Panel5"_s);
        // Clicks on the round button at the left edge, since the rest of a radio button's width
        // may not react.
        QTest::mouseClick(show, Qt::LeftButton, {}, QPoint(6, show->height() / 2));
        QVERIFY(panel->isVisibleTo(page));
        QVERIFY(page->findChild<QWidget*>(u"Panel2"_s)->isVisibleTo(page));
        // S1's right answer is shown by its letter, unlike the true/false one further down.
        QCOMPARE(label(page, u"DBText1"_s), u"D"_s);
        // A move hides the answers again.
        for (int i = 0; i < 3; ++i) {
            pressExam(run, u"Button6"_s);
        }
        QVERIFY(!panel->isVisibleTo(page));
        QVERIFY(page->findChild<QRadioButton*>(u"RadioButton1"_s)->isChecked());
        // Three moves lead from S1 over S2 and M1 to J1, whose stored answer A is shown as the
        // word 对.
        QCOMPARE(label(page, u"DBText1"_s), u"对"_s);
        // An unanswered true/false question reads 错 as the user's answer.
        QCOMPARE(label(page, u"DBText9"_s), u"错"_s);
    }

    void answerSheetIsAMoveAndMarksShow() {
        MainWindowHarness run;
        writeExamBank(run);
        zr::Tex_page* page = startPaper(run);
        QVERIFY(page);
        pressExam(run, u"Button2"_s);
        QCOMPARE(label(page, u"Label14"_s), u"已标记"_s);
        QVERIFY(page->findChild<QLabel*>(u"Label14"_s)->property("marked").toBool());
        tickExam(run, u'A');
        pressExam(run, u"Button5"_s);
        auto* sheet = page->findChild<QWidget*>(u"Panel4"_s);
        QVERIFY(sheet->isVisible());
        auto* grid = page->findChild<QTableWidget*>(u"DBGrid1"_s);
        QCOMPARE(grid->rowCount(), 5);
        QCOMPARE(grid->item(0, 2)->text(), u"已标记"_s);
        // The mark shows in the sheet at once, but the tick on A does not count yet, because the
        // question has not been judged.
        QCOMPARE(grid->item(0, 1)->text(), u"未做题"_s);
        // Choosing line 4 judges the shown question first.
        grid->setCurrentCell(3, 0);
        // Table rows count from 0 and positions from 1, so row 3 is position 4, which is J1.
        QCOMPARE(page->records()->position(), 4);
        // A is not S1's answer, so the row reads done and wrong, with the mark kept.
        QCOMPARE(recordOf(run, u"S1"_s), u"A/101"_s);
        QCOMPARE(grid->item(0, 1)->text(), u"已做题"_s);
        // The mark belongs to the question and not to the window, so J1 shows as unmarked.
        QCOMPARE(label(page, u"Label14"_s), u"未标记"_s);
        tickExam(run, u'A');
        pressExam(run, u"Button6"_s);
        QCOMPARE(recordOf(run, u"J1"_s), u"A/110"_s);
        // Judging J1 must write to J1's row alone; S1 keeps what the jump stored for it.
        QCOMPARE(recordOf(run, u"S1"_s), u"A/101"_s);
        QTest::mouseClick(page->findChild<QPushButton*>(u"SpeedButton1"_s), Qt::LeftButton);
        QVERIFY(!sheet->isVisible());
    }

    void candidateCardAndCalculator() {
        MainWindowHarness run;
        writeExamBank(run);
        zr::Tex_page* page = startPaper(run);
        QVERIFY(page);
        pressExam(run, u"SpeedButton2"_s);
        QVERIFY(page->findChild<QWidget*>(u"gb88"_s)->isVisible());
        pressExam(run, u"Button8"_s);
        QVERIFY(!page->findChild<QWidget*>(u"gb88"_s)->isVisible());
        // Leaving the card puts it away too.
        pressExam(run, u"SpeedButton2"_s);
        page->activateWindow();
        // Focus moves between widgets only in the active window, so the two setFocus calls below
        // need this wait.
        QVERIFY(QTest::qWaitForWindowActive(page));
        page->findChild<QWidget*>(u"gb88"_s)->setFocus();
        page->findChild<QTextEdit*>(u"DBMemo1"_s)->setFocus();
        // Tried repeatedly, because the card may be put away only after further events have run.
        QTRY_VERIFY(!page->findChild<QWidget*>(u"gb88"_s)->isVisible());

        pressExam(run, u"Button3"_s);
        zr::CalculatorWindow* calculator = page->calculator();
        QVERIFY(calculator);
        QVERIFY(calculator->isVisible());
        QVERIFY(!calculator->isModal());
        // Typing goes to the calculator once it is the active window, not to the exam's keys.
        QVERIFY(QTest::qWaitForWindowActive(calculator));
        QTest::keyClicks(calculator, u"0.1+0.2"_s);
        QTest::keyClick(calculator, Qt::Key_Return);
        // In binary floating point 0.1 + 0.2 comes to 0.30000000000000004, so the display must cut
        // or round the result to show 0.3.
        QCOMPARE(calculator->displayText(), u"0.3"_s);
        QTest::mouseClick(calculator->findChild<QPushButton*>(u"key_√"_s), Qt::LeftButton);
        // The root of 0.3 is 0.54772255750516..., shown to twelve places. The key works on the
        // number left in the display.
        QCOMPARE(calculator->displayText(), u"0.547722557505"_s);
        // The exam goes on while the calculator is open.
        pressExam(run, u"Button6"_s);
        QCOMPARE(page->records()->position(), 2);
    }

    void aNewExamClosesTheOldWindow() {
        MainWindowHarness run;
        writeExamBank(run);
        // The guarded pointer turns null when the window is destroyed, which is how the test sees
        // that the old one is gone.
        QPointer<zr::Tex_page> first = startPaper(run);
        QVERIFY(first);
        tickExam(run, u'C');
        // The id is made of the time to the second, so a minute's step gives the second exam an id
        // of its own: 093000 becomes 093100.
        run.clock.advanceSeconds(60);
        zr::Tex_page* second = startExam(run);
        QVERIFY(second && second != first);
        // The old window may be destroyed only once the event loop has run again, so the check is
        // repeated until it holds.
        QTRY_VERIFY(!first);
        QCOMPARE(examWindow(run), second);
        QCOMPARE(run.state.current_page_id, u"20240315093100"_s);
        QCOMPARE(second->pageId(), run.state.current_page_id);
        // The old window ended without judging its shown ticks and without a summary.
        QCOMPARE(
            run.state.bank().scalar(u"select count(*) from test_page where p_do_yn=1"_s).toInt(),
            0);
        QCOMPARE(run.state.bank().scalar(u"select count(*) from page_total"_s).toInt(), 0);
        QVERIFY(second->isVisible());
    }
};

// QTEST_MAIN supplies the application object that widgets need and runs the private slots as
// tests. The moc file is included below because a class with Q_OBJECT is defined in this source
// file and not in a header.
QTEST_MAIN(ExamWindowTest)
#include "ExamWindowTest.moc"
