/*
 * Checks how the practice window behaves while questions are being answered: what it shows on
 * opening, how clicks and keys turn into ticks, when ticks become a stored and judged answer, and
 * how moving, marking, the answer panel and the question list affect one another. A test builds a
 * PracticeWindowFixture, opens a window from requested question counts, acts through the real
 * controls, and then compares both the captions and the database record. The recurring rule is
 * that ticks stay in the window until a move, or the opening of the question list, writes them to
 * the record.
 */
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include "PracticeWindowFixture.h"
#include "platform/ui/Theme.h"
#include "practice/ui/TchQuestionPicker.h"
#include "quiz/ui/OptionArea.h"

using namespace Qt::StringLiterals;
using zr::QuestionType;
using zr::test::AttemptRequest;
using zr::test::PracticeBank;
using zr::test::PracticeWindowFixture;

namespace {

// Stands in the answer record of a question without an answer and is also what the answer panel
// shows for it, so unanswered is a text here and not an empty value.
const QString kNoAnswer = u"您还未做.."_s;

// The counts are texts because the request carries them that way. Fields not set here keep their
// defaults, among them the pace, which opensOnTheAttempt sees as 30.
AttemptRequest counts(const QString& single, const QString& multiple, const QString& judge) {
    AttemptRequest request;
    request.single = single;
    request.multiple = multiple;
    request.judge = judge;
    return request;
}

// Multiple-choice questions whose correct answers are stored in forms that never match.
void oddAnswers(PracticeBank& bank) {
    // The window records ticks as capital letters in order without separators, "ABD", so neither
    // "abd" nor "A,B,D" can equal what a user enters.
    bank.addQuestion(u"C1"_s, u"ML"_s, QuestionType::Multiple, u"abd"_s);
    bank.addQuestion(u"C1"_s, u"MS"_s, QuestionType::Multiple, u"A,B,D"_s);
}

}  // namespace

// The private slots are the tests. Qt Test calls a slot with the suffix _data first and then runs
// its partner once per row. Since the tests build their own fixture, none relies on what another
// left behind.
class PracticeWindowAnsweringTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void opensOnTheAttempt() {
        PracticeWindowFixture f;
        zr::Tch_page* window = f.open(counts(u"3"_s, u"0"_s, u"2"_s));
        QVERIFY(window->isVisible());
        QVERIFY(window->isMaximized());
        QVERIFY(window->isWindow());
        QCOMPARE(window->windowTitle(), u"章节练习"_s);
        // Opening also registers the window in the room state and the attempt's key and kind in
        // the main state, which other parts can read while practice is running.
        QCOMPARE(f.room.window.data(), window);
        QCOMPARE(f.state.current_page_id, f.key);
        QCOMPARE(f.state.attempt_kind, u"章节练习"_s);
        QCOMPARE(window->attemptKind(), u"章节练习"_s);
        // The total is 3 single-choice plus 2 true/false questions. The type asked for with a
        // count of 0 gets a "none of this type" text in place of "0 题".
        QCOMPARE(f.text(u"Label27"_s), u"5"_s);
        QCOMPARE(f.text(u"Label33"_s), u"09:30:00"_s);
        QCOMPARE(f.text(u"Label24"_s), u"30"_s);
        QCOMPARE(f.text(u"Label43"_s), u"0"_s);
        QCOMPARE(f.text(u"Label56"_s), u"3 题"_s);
        QCOMPARE(f.text(u"Label57"_s), u"没有该题型"_s);
        QCOMPARE(f.text(u"Label58"_s), u"2 题"_s);
        QCOMPARE(f.text(u"DBText10"_s), u"计算机基础"_s);
        QCOMPARE(f.text(u"DBText13"_s), u"第一章 计算机概述"_s);
        QCOMPARE(f.text(u"Label39"_s), u"第1题"_s);
        QCOMPARE(f.text(u"DBText8"_s), u"单选题"_s);
        QCOMPARE(f.text(u"Label41"_s), u"单选题"_s);
        QCOMPARE(f.text(u"Label28"_s), u"1"_s);
        QCOMPARE(f.questionText(), u"题目 S10"_s);
        QCOMPARE(f.text(u"Label59"_s), u"选项A S10"_s);
        QCOMPARE(f.text(u"Label45"_s), u"未标记"_s);
        QCOMPARE(f.text(u"Label47"_s), u"普通类"_s);
        QVERIFY(!f.find<QWidget>(u"Panel5"_s)->isVisible());
        QVERIFY(!f.find<QWidget>(u"gb99"_s)->isVisible());
        // Panel5 is hidden, so isVisible() would be false for Panel1 whatever its own state.
        // isVisibleTo() asks whether it would show once Panel5 does.
        QVERIFY(f.find<QWidget>(u"Panel1"_s)->isVisibleTo(f.find<QWidget>(u"Panel5"_s)));
        QVERIFY(f.find<QTimer>(u"Timer1"_s)->isActive());
        QVERIFY(f.find<QTimer>(u"Timer2"_s)->isActive());
        QCOMPARE(f.ticked(), QString());
    }

    void openingSettingsReachTheControls() {
        PracticeWindowFixture f;
        // build() yields the opening without showing a window, so single settings can be changed
        // before open(). The timers, the answer panel and the cover are set opposite to what
        // opensOnTheAttempt finds, so a setting that is ignored shows up.
        zr::PracticeOpening opening = f.build(counts(u"2"_s, u"0"_s, u"0"_s));
        opening.windowCaption = u"错题复习"_s;
        opening.paceTimerOn = false;
        opening.clockTimerOn = false;
        opening.answerPanelVisible = true;
        opening.coverHidden = true;
        opening.showAnswerEnabled = false;
        opening.fontSize = 0;
        f.open(opening);
        QCOMPARE(f.window->windowTitle(), u"错题复习"_s);
        QVERIFY(!f.find<QTimer>(u"Timer1"_s)->isActive());
        QVERIFY(!f.find<QTimer>(u"Timer2"_s)->isActive());
        QVERIFY(f.find<QWidget>(u"Panel5"_s)->isVisible());
        QVERIFY(!f.find<QWidget>(u"Panel1"_s)->isVisible());
        QVERIFY(f.find<QWidget>(u"DBText9"_s)->isVisible());
        QVERIFY(!f.find<QPushButton>(u"SpeedButton9"_s)->isEnabled());
        // The question has not been answered yet, so both answer fields hold the placeholder.
        QCOMPARE(f.text(u"DBText9"_s), kNoAnswer);
        QCOMPARE(f.text(u"DBText14"_s), kNoAnswer);
        // A font size of 0 stands for 12 points.
        QCOMPARE(f.find<QTextEdit>(u"DBtext15"_s)->font().pointSize(), 12);
        QCOMPARE(f.find<QLabel>(u"Label59"_s)->font().pointSize(), 12);
    }

    void fontSizeReachesTheQuestionTexts() {
        PracticeWindowFixture f;
        AttemptRequest request = counts(u"1"_s, u"0"_s, u"0"_s);
        request.font = u"16"_s;
        f.open(request);
        // Label64 belongs to option F, which the standard questions lack. It must still get the
        // font while hidden, since a later question may show it.
        for (const QString& name : {u"DBtext15"_s, u"Label59"_s, u"Label64"_s, u"DBText1"_s,
                                    u"DBText9"_s, u"dbtext16"_s}) {
            QCOMPARE(f.find<QWidget>(name)->font().pointSize(), 16);
        }
    }

    // Single-choice and true/false questions hold at most one tick: a new one replaces the old,
    // and a second click on the same option clears it. Multiple-choice options toggle separately,
    // and the result reads in letter order, so D, A, B gives "ABD" and A, B, C, B gives "AC".
    void tickRules_data() {
        QTest::addColumn<QString>("single");
        QTest::addColumn<QString>("multiple");
        QTest::addColumn<QString>("judge");
        QTest::addColumn<QString>("clicks");
        QTest::addColumn<QString>("ticked");
        QTest::newRow("single: C after A") << u"1"_s << u"0"_s << u"0"_s << u"AC"_s << u"C"_s;
        QTest::newRow("single: A twice") << u"1"_s << u"0"_s << u"0"_s << u"AA"_s << QString();
        QTest::newRow("single: A, D, B") << u"1"_s << u"0"_s << u"0"_s << u"ADB"_s << u"B"_s;
        QTest::newRow("multiple: D, A, B") << u"0"_s << u"1"_s << u"0"_s << u"DAB"_s << u"ABD"_s;
        QTest::newRow("multiple: untick") << u"0"_s << u"1"_s << u"0"_s << u"ABCB"_s << u"AC"_s;
        QTest::newRow("judge: B after A") << u"0"_s << u"0"_s << u"1"_s << u"AB"_s << u"B"_s;
        QTest::newRow("judge: A after B") << u"0"_s << u"0"_s << u"1"_s << u"BA"_s << u"A"_s;
        QTest::newRow("judge: A twice") << u"0"_s << u"0"_s << u"1"_s << u"AA"_s << QString();
    }
    void tickRules() {
        QFETCH(QString, single);
        QFETCH(QString, multiple);
        QFETCH(QString, judge);
        QFETCH(QString, clicks);
        QFETCH(QString, ticked);
        PracticeWindowFixture f;
        f.open(counts(single, multiple, judge));
        f.tickAll(clicks);
        QCOMPARE(f.ticked(), ticked);
    }

    void clickOnAnOptionTextTicksIt() {
        PracticeWindowFixture f;
        f.open(counts(u"1"_s, u"0"_s, u"0"_s));
        f.tick(u'A');
        // The option labels run from Label59 for A, so Label61 is the text of C. Its click has to
        // replace the A ticked before, just as a click on the option itself would.
        QTest::mouseClick(f.find<QLabel>(u"Label61"_s), Qt::LeftButton);
        QCOMPARE(f.ticked(), u"C"_s);
    }

    // An answer is right only when the whole set of letters matches the key. For the key ABD, both
    // the incomplete "AB" and the overfull "ABCD" are wrong, while the order of the clicks does
    // not matter.
    void nextRecordsAndJudges_data() {
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("clicks");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("right");
        QTest::newRow("ABD in order") << u"M05"_s << u"ABD"_s << u"ABD"_s << true;
        QTest::newRow("ABD any order") << u"M04"_s << u"DBA"_s << u"ABD"_s << true;
        QTest::newRow("AB") << u"M03"_s << u"AB"_s << u"AB"_s << false;
        QTest::newRow("ABCD") << u"M02"_s << u"ABCD"_s << u"ABCD"_s << false;
        QTest::newRow("lower-case key") << u"ML"_s << u"ABD"_s << u"ABD"_s << false;
        QTest::newRow("key with commas") << u"MS"_s << u"ABD"_s << u"ABD"_s << false;
    }
    void nextRecordsAndJudges() {
        QFETCH(QString, question);
        QFETCH(QString, clicks);
        QFETCH(QString, answer);
        QFETCH(bool, right);
        PracticeWindowFixture f(oddAnswers);
        // The large count is there to bring the two added questions, ML and MS, into the set along
        // with M02 to M05.
        f.open(counts(u"0"_s, u"99"_s, u"0"_s));
        f.goTo(question);
        f.tickAll(clicks);
        // Nothing reaches the answer record before the move.
        QCOMPARE(f.record(question).text(0), kNoAnswer);
        f.press(u"SpeedButton3"_s);
        // In the fields read here, 0 is the current answer, 1 the first answer given, 2 tells
        // whether the question was answered and 3 whether the answer is right. After a first
        // recording, 0 and 1 are equal.
        zr::Statement record = f.record(question);
        QCOMPARE(record.text(0), answer);
        QCOMPARE(record.text(1), answer);
        QVERIFY(record.flag(2));
        QCOMPARE(record.flag(3), right);
    }

    void judgeQuestionShowsItsAnswerAsWords() {
        PracticeWindowFixture f;
        f.open(counts(u"0"_s, u"0"_s, u"2"_s));
        // J06 is judged "B", J05 "A".
        QCOMPARE(f.questionText(), u"题目 J06"_s);
        // True/false keys are stored as the letters A and B, but the answer panel translates them:
        // B reads "错" and A reads "对".
        f.press(u"SpeedButton9"_s);
        QCOMPARE(f.text(u"DBText1"_s), u"错"_s);
        f.press(u"SpeedButton3"_s);
        f.press(u"SpeedButton9"_s);
        QCOMPARE(f.text(u"DBText1"_s), u"对"_s);
        f.tickAll(u"AB"_s);
        // J05 is the last of the two questions, so the step back is the move that records it. B
        // has replaced A by then, and the key is A, which makes the answer wrong.
        f.press(u"SpeedButton2"_s);
        zr::Statement record = f.record(u"J05"_s);
        QCOMPARE(record.text(0), u"B"_s);
        QVERIFY(!record.flag(3));
    }

    void changedAnswerKeepsTheFirst() {
        PracticeWindowFixture f;
        f.open(counts(u"0"_s, u"2"_s, u"0"_s));
        f.tickAll(u"ABD"_s);
        f.press(u"SpeedButton3"_s);
        f.press(u"SpeedButton2"_s);
        // Coming back to a recorded question restores its ticks, so the next click changes the old
        // answer and does not start a new one.
        QCOMPARE(f.ticked(), u"ABD"_s);
        f.tick(u'D');
        f.press(u"SpeedButton3"_s);
        zr::Statement changed = f.record(u"M05"_s);
        // Unticking D leaves "AB" as the current answer, while the first answer stays "ABD". The
        // right flag follows the current answer, so it turns false although the first try was
        // correct.
        QCOMPARE(changed.text(0), u"AB"_s);
        QCOMPARE(changed.text(1), u"ABD"_s);
        QVERIFY(!changed.flag(3));

        // Unticking everything leaves the record as it was and the row without ticks.
        f.press(u"SpeedButton2"_s);
        // A and B are the restored ticks, so clicking both clears the row.
        f.tickAll(u"AB"_s);
        f.press(u"SpeedButton3"_s);
        f.press(u"SpeedButton2"_s);
        // The row comes back empty while the record still says "AB", so the ticks on screen must
        // not be taken as a copy of the recorded answer.
        QCOMPARE(f.ticked(), QString());
        zr::Statement kept = f.record(u"M05"_s);
        QCOMPARE(kept.text(0), u"AB"_s);
        QCOMPARE(kept.text(1), u"ABD"_s);
        QVERIFY(kept.flag(2));
    }

    void unansweredQuestionIsNotRecorded() {
        PracticeWindowFixture f;
        f.open(counts(u"2"_s, u"0"_s, u"0"_s));
        f.press(u"SpeedButton3"_s);
        // Moving on without a tick must not count as answering: the placeholder stays and the
        // answered flag remains false.
        zr::Statement record = f.record(u"S10"_s);
        QCOMPARE(record.text(0), kNoAnswer);
        QVERIFY(!record.flag(2));
    }

    void absentOptionsHideButKeepTheirLine() {
        const QString longText = QString(u"很长的选项文字"_s).repeated(30);
        PracticeWindowFixture f([&](PracticeBank& bank) {
            // An option text of "-" marks the option as absent. Here C and E are absent while D
            // and F exist, so the gaps lie between options and not just at the end.
            bank.addQuestion(u"C1"_s, u"SX"_s, QuestionType::Single, u"A"_s, 0.5,
                             {longText, u"乙"_s, u"-"_s, u"丁"_s, u"-"_s, u"戊"_s});
        });
        f.open(counts(u"99"_s, u"0"_s, u"0"_s));
        // The standard questions have no E and F.
        QVERIFY(f.find<QWidget>(u"dc1"_s)->isVisible());
        QVERIFY(!f.find<QWidget>(u"de1"_s)->isVisible());
        QVERIFY(!f.find<QWidget>(u"Label64"_s)->isVisible());
        f.goTo(u"SX"_s);
        const QStringList shown{u"da1"_s, u"db1"_s, u"dd1"_s, u"df1"_s};
        const QStringList hidden{u"dc1"_s, u"Label61"_s, u"de1"_s, u"Label63"_s};
        for (const QString& name : shown) {
            QVERIFY2(f.find<QWidget>(name)->isVisible(), qPrintable(name));
        }
        for (const QString& name : hidden) {
            QVERIFY2(!f.find<QWidget>(name)->isVisible(), qPrintable(name));
        }
        QList<QLabel*> labels;
        for (int i = 59; i <= 64; ++i) {
            labels << f.find<QLabel>(u"Label%1"_s.arg(i));
        }
        const QFont font = labels[0]->font();
        // The expected height is computed with OptionArea's own helpers, so it holds for whatever
        // font the machine supplies. The check for more than one line makes sure the long text
        // really wraps.
        const int lines = zr::OptionArea::lineCount(font, longText, 665);
        QVERIFY(lines > 1);
        QCOMPARE(labels[0]->height(), lines * zr::OptionArea::lineHeight(font));
        // The hidden C still takes one line, so D sits where it would with C shown.
        QCOMPARE(labels[2]->height(), zr::OptionArea::lineHeight(font));
        // Labels stack with a gap of 10, each starting where the one above ends. The loop includes
        // the hidden C and E, which proves that they keep their place.
        for (int i = 1; i < labels.size(); ++i) {
            QCOMPARE(labels[i]->y(), labels[i - 1]->y() + labels[i - 1]->height() + 10);
        }
        for (int i = 0; i < labels.size(); ++i) {
            // The option controls are named by letter and the labels by number, so i = 2 pairs
            // "dc1" with Label61. Both have to start at the same height.
            const QChar letter(char16_t(u'a' + i));
            QCOMPARE(f.find<QWidget>(u"d"_s + letter + u'1')->y(), labels[i]->y());
        }
    }

    // Label39 counts through the whole attempt, while Label28 starts again at 1 for each type.
    // With 10 single-choice questions first, position 11 is multiple-choice number 1 and position
    // 15 is number 5.
    void numberingFollowsTheTypes_data() {
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("number");
        QTest::newRow("first") << 1 << u"单选题"_s << u"1"_s;
        QTest::newRow("last single") << 10 << u"单选题"_s << u"10"_s;
        QTest::newRow("first multiple") << 11 << u"多选题"_s << u"1"_s;
        QTest::newRow("15th") << 15 << u"多选题"_s << u"5"_s;
    }
    void numberingFollowsTheTypes() {
        QFETCH(int, position);
        QFETCH(QString, type);
        QFETCH(QString, number);
        PracticeWindowFixture f;
        f.open(counts(u"10"_s, u"5"_s, u"0"_s));
        // The window opens on question 1, so position - 1 moves lead to the wanted one.
        for (int i = 1; i < position; ++i) {
            f.press(u"SpeedButton3"_s);
        }
        QCOMPARE(f.text(u"Label39"_s), u"第%1题"_s.arg(position));
        QCOMPARE(f.text(u"Label41"_s), type);
        QCOMPARE(f.text(u"DBText8"_s), type);
        QCOMPARE(f.text(u"Label28"_s), number);
    }

    void movesBeyondTheEndsAreRefused_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("start");
        QTest::addColumn<QString>("message");
        QTest::newRow("next on the last")
            << u"SpeedButton3"_s << 3 << u"当前练习题是最后一题了...."_s;
        QTest::newRow("previous on the first")
            << u"SpeedButton2"_s << 1 << u"当前练习题是第一题了...."_s;
    }
    void movesBeyondTheEndsAreRefused() {
        QFETCH(QString, button);
        QFETCH(int, start);
        QFETCH(QString, message);
        PracticeWindowFixture f;
        AttemptRequest request = counts(u"3"_s, u"0"_s, u"0"_s);
        // A pace other than the default 30 shows that the restart takes its value from the
        // request.
        request.pace = u"20"_s;
        f.open(request);
        for (int i = 1; i < start; ++i) {
            f.press(u"SpeedButton3"_s);
        }
        f.fire("Timer1Timer", 4);
        // Four ticks bring 20 down to 16, so the 20 expected after the refused move can only come
        // from a restart.
        QCOMPARE(f.text(u"Label24"_s), u"16"_s);
        f.press(button);
        QCOMPARE(f.dialogs.calls().size(), 1);
        QCOMPARE(f.dialogs.calls().first().text, message);
        QCOMPARE(f.dialogs.calls().first().caption, u"提示信息"_s);
        QCOMPARE(f.text(u"Label39"_s), u"第%1题"_s.arg(start));
        // A refused move restarts the countdown too.
        QCOMPARE(f.text(u"Label24"_s), u"20"_s);
    }

    // Two buttons share one panel. SpeedButton9 opens it for the current question only, and
    // SpeedButton6 keeps it open across moves, so the captions of both have to follow whichever
    // was pressed last.
    void answerPanelToggles() {
        PracticeWindowFixture f;
        f.open(counts(u"3"_s, u"0"_s, u"0"_s));
        auto* panel = f.find<QWidget>(u"Panel5"_s);
        auto* one = f.find<QPushButton>(u"SpeedButton9"_s);
        auto* all = f.find<QPushButton>(u"SpeedButton6"_s);
        f.press(u"SpeedButton9"_s);
        QVERIFY(panel->isVisible());
        QCOMPARE(one->text(), u"隐藏答案"_s);
        QCOMPARE(f.text(u"DBText1"_s), u"C"_s);
        QCOMPARE(f.find<QTextEdit>(u"dbtext16"_s)->toPlainText(), u"解析 S10"_s);
        // A panel opened for one question closes at the next move.
        f.press(u"SpeedButton3"_s);
        QVERIFY(!panel->isVisible());
        QCOMPARE(one->text(), u"显示答案"_s);

        f.press(u"SpeedButton6"_s);
        QVERIFY(panel->isVisible());
        // Showing all answers also switches the caption of the single-question button, because the
        // panel it would open is already up.
        QCOMPARE(one->text(), u"隐藏答案"_s);
        QCOMPARE(all->text(), u"隐藏全部答案和解析"_s);
        f.press(u"SpeedButton3"_s);
        QVERIFY(panel->isVisible());
        // The open panel follows the move: this is the third question, whose key is A, where the
        // first one had C.
        QCOMPARE(f.text(u"DBText1"_s), u"A"_s);
        f.press(u"SpeedButton6"_s);
        QVERIFY(!panel->isVisible());
        QCOMPARE(one->text(), u"显示答案"_s);
        QCOMPARE(all->text(), u"显示全部答案和解析"_s);
    }

    void chooseQuestionGrid() {
        PracticeWindowFixture f;
        // Three single-choice and two multiple-choice questions make five lines. Grid rows count
        // from 0, so row 3 is question 4, the first multiple-choice one.
        f.open(counts(u"3"_s, u"2"_s, u"0"_s));
        f.tick(u'C');
        f.press(u"SpeedButton10"_s);
        auto* picker = f.find<zr::TchQuestionPicker>(u"gb99"_s);
        QVERIFY(picker->isVisible());
        // Opening the list records the current answer first.
        QCOMPARE(f.record(u"S10"_s).text(0), u"C"_s);
        auto* grid = f.find<QTableWidget>(u"DBGrid1"_s);
        QCOMPARE(grid->rowCount(), 5);
        QStringList headers;
        for (int c = 0; c < grid->columnCount(); ++c) {
            headers << grid->horizontalHeaderItem(c)->text();
        }
        QCOMPARE(headers, (QStringList{u"序号"_s, u"题型"_s, u"做题状态"_s, u"标记状态"_s}));
        const QStringList first{u"1"_s, u"单选题"_s, u"已做题"_s, u"未标记"_s};
        const QStringList fourth{u"4"_s, u"多选题"_s, u"未做题"_s, u"未标记"_s};
        for (int c = 0; c < 4; ++c) {
            QCOMPARE(grid->item(0, c)->text(), first[c]);
            QCOMPARE(grid->item(3, c)->text(), fourth[c]);
        }
        // The list opens with the line of the current question selected.
        QCOMPARE(grid->currentRow(), 0);
        // Answered lines are red, selected or not; others white when selected, else black.
        const auto isRed = [](const QColor& c) {
            // A range is tested and not one exact colour, so another shade of red still passes.
            return c.red() > 180 && c.green() < 120 && c.blue() < 120;
        };
        QVERIFY(isRed(picker->lineColour(0, true)));
        QVERIFY(isRed(picker->lineColour(0, false)));
        // The light set's white on the selection and its dark blue ink.
        QCOMPARE(picker->lineColour(3, true), QColor(0xffffff));
        QCOMPARE(picker->lineColour(3, false), QColor(0x1f3a68));

        // Picking a line moves there without recording and without restarting the pace.
        f.fire("Timer1Timer", 2);
        grid->setCurrentCell(3, 1);
        QCOMPARE(f.text(u"Label39"_s), u"第4题"_s);
        QCOMPARE(f.questionText(), u"题目 M05"_s);
        QCOMPARE(f.find<QTextEdit>(u"DBMemo1"_s)->toPlainText(), u"题目 M05"_s);
        // Two ticks took the pace from 30 to 28. A restart by the pick would show 30 again.
        QCOMPARE(f.text(u"Label24"_s), u"28"_s);
        f.press(u"SpeedButton1"_s);
        // The mark shows in the list at once, while the list is still open.
        QCOMPARE(grid->item(3, 3)->text(), u"已标记"_s);
        f.press(u"SpeedButton11"_s);
        QVERIFY(!picker->isVisible());

        f.press(u"SpeedButton10"_s);
        // On reopening, the selection follows the question reached through the earlier pick, not
        // the first line.
        QCOMPARE(grid->currentRow(), 3);
        // visualItemRect() gives viewport coordinates, and the viewport is the widget that
        // receives a table's mouse events, so the clicks below go there and not to the grid.
        const QRect cell = grid->visualItemRect(grid->item(1, 0));
        // A double click as the desktop delivers it: press, release, press, double click.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        QVERIFY(!picker->isVisible());
        // Grid row 1 is question 2. The double click both moves there and closes the list, where a
        // plain pick leaves it open.
        QCOMPARE(f.text(u"Label39"_s), u"第2题"_s);
    }

    // Every answering key does what the click on its button does, through the same handler.
    void keyboardAnswering() {
        PracticeWindowFixture f;
        // Two questions of each type let the keys cross from single choice, where a tick replaces,
        // to multiple choice, where it toggles.
        zr::Tch_page* page = f.open(counts(u"2"_s, u"2"_s, u"0"_s));
        QVERIFY(QTest::qWaitForWindowExposed(page));
        const QString first = f.questionText();
        QTest::keyClick(page, Qt::Key_A);
        QCOMPARE(f.ticked(), u"A"_s);
        QTest::keyClick(page, Qt::Key_3);  // single choice: C replaces A
        QCOMPARE(f.ticked(), u"C"_s);
        QTest::keyClick(page, Qt::Key_E);  // no option E on this question
        QCOMPARE(f.ticked(), u"C"_s);
        QTest::keyClick(page, Qt::Key_M);
        QCOMPARE(f.text(u"Label45"_s), u"已标记"_s);
        QTest::keyClick(page, Qt::Key_S);
        QVERIFY(f.find<QWidget>(u"Panel5"_s)->isVisible());
        QTest::keyClick(page, Qt::Key_Space);
        QVERIFY(f.questionText() != first);
        QCOMPARE(f.record(u"S10"_s).text(0), u"C"_s);  // recorded by the move, as a click does
        QTest::keyClick(page, Qt::Key_Left);
        QCOMPARE(f.questionText(), first);
        // Right leads from question 1 to 2 and Return on to 3, so both act as "next" like the
        // space bar.
        QTest::keyClick(page, Qt::Key_Right);
        QTest::keyClick(page, Qt::Key_Return);
        // The first multiple-choice question: letters and digits toggle.
        QTest::keyClick(page, Qt::Key_B);
        // The digit 4 stands for D. B is set, D is set, and the second B clears the first, which
        // leaves "D".
        QTest::keyClick(page, Qt::Key_4);
        QTest::keyClick(page, Qt::Key_B);
        QCOMPARE(f.ticked(), u"D"_s);
        QVERIFY(f.find<QPushButton>(u"SpeedButton3"_s)->toolTip().contains(u"空格"_s));

        // A disabled "显示答案" is not reached by its key either.
        f.find<QPushButton>(u"SpeedButton9"_s)->setEnabled(false);
        // It does not matter whether the panel is open at this point, only that the key leaves it
        // as it was.
        const bool shown = f.find<QWidget>(u"Panel5"_s)->isVisible();
        QTest::keyClick(page, Qt::Key_S);
        QCOMPARE(f.find<QWidget>(u"Panel5"_s)->isVisible(), shown);
    }

    void marksFollowTheQuestion_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("onCaption");
        QTest::addColumn<QString>("onText");
        QTest::addColumn<QString>("offCaption");
        QTest::addColumn<QString>("offText");
        QTest::addColumn<int>("column");
        // The last value is the field of the answer record that holds the mark: 4 for the plain
        // mark, 5 for the essence one. The two marks have separate buttons, labels and fields but
        // follow the same rules.
        QTest::newRow("plain") << u"SpeedButton1"_s << u"Label45"_s << u"已标记"_s << u"已标记"_s
                               << u"标记本题"_s << u"未标记"_s << 4;
        QTest::newRow("essence") << u"SpeedButton4"_s << u"Label47"_s << u"已精华标记"_s
                                 << u"精华类"_s << u"设为精华题目"_s << u"普通类"_s << 5;
    }
    void marksFollowTheQuestion() {
        QFETCH(QString, button);
        QFETCH(QString, label);
        QFETCH(QString, onCaption);
        QFETCH(QString, onText);
        QFETCH(QString, offCaption);
        QFETCH(QString, offText);
        QFETCH(int, column);
        PracticeWindowFixture f;
        f.open(counts(u"2"_s, u"0"_s, u"0"_s));
        auto* toggle = f.find<QPushButton>(button);
        auto* state = f.find<QLabel>(label);
        // A tick not yet recorded survives the mark.
        f.tick(u'B');
        f.press(button);
        // Setting a mark must not reload the ticks from the record, which holds no answer yet, or
        // the B would be lost.
        QCOMPARE(f.ticked(), u"B"_s);
        QCOMPARE(toggle->text(), onCaption);
        QCOMPARE(state->text(), onText);
        // The light set's danger colour.
        QCOMPARE(state->palette().color(QPalette::WindowText), QColor(0xc0, 0x0c, 0x0c));
        // Unlike an answer, a mark is written as soon as the button is pressed, without waiting
        // for a move.
        QVERIFY(f.record(u"S10"_s).flag(column));

        f.press(u"SpeedButton3"_s);
        // The second question has no mark, so the button and the label must change back with the
        // move and turn again on the return.
        QCOMPARE(toggle->text(), offCaption);
        QCOMPARE(state->text(), offText);
        QCOMPARE(state->palette().color(QPalette::WindowText),
                 zr::themeColour(zr::ColourRole::Ink));
        f.press(u"SpeedButton2"_s);
        QCOMPARE(toggle->text(), onCaption);
        QCOMPARE(state->text(), onText);

        f.press(button);
        QCOMPARE(toggle->text(), offCaption);
        QVERIFY(!f.record(u"S10"_s).flag(column));
    }

    // A close request while the window's own message is up (from the keyboard or a screen
    // reader) is refused: neither finishing nor destroying runs under the box.
    void closeWaitsForTheWindowsMessage() {
        PracticeWindowFixture f;
        f.open(counts(u"1"_s, u"0"_s, u"0"_s));
        // A QPointer turns null when its object is destroyed, so the checks below can detect a
        // deleted window without touching freed memory.
        QPointer<zr::Tch_page> window = f.window;
        // The callback has to be in place before the press that raises the message. A failing
        // QVERIFY in it leaves only the lambda, but the test is still recorded as failed.
        f.dialogs.whileNextShown([&] {
            QVERIFY(!window->close());
            // An object passed to deleteLater() goes only when its deferred event is delivered.
            // Delivering it here exposes a deletion that the refused close might have scheduled.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QVERIFY(window);
        });
        f.press(u"SpeedButton3"_s);  // the last question: its message comes up
        QCOMPARE(f.dialogs.texts(), QStringList{u"当前练习题是最后一题了...."_s});
        QVERIFY(window && window->isVisible());
        // The table of finished attempts is still empty, so the close request did not finish the
        // attempt behind the message.
        QCOMPARE(f.db().scalar(u"select count(*) from page_total"_s).toInt(), 0);
    }

    void emptySetShowsNoQuestion() {
        PracticeWindowFixture f;
        zr::PracticeOpening opening = f.build(counts(u"1"_s, u"0"_s, u"0"_s));
        // Only the question set is replaced, by a query for an attempt that does not exist. The
        // rest of the opening comes from a real attempt.
        opening.questionSet = zr::QuestionSetQuery::attempt(u"no such attempt"_s);
        f.open(opening);
        QCOMPARE(f.window->questionSet()->count(), 0);
        QCOMPARE(f.ticked(), QString());
        QVERIFY(!f.find<QWidget>(u"da1"_s)->isVisible());
        f.press(u"SpeedButton3"_s);
        f.press(u"SpeedButton2"_s);
        // With no question there is nothing to mark: the caption stays as it was and no message
        // appears, so the list below holds just the two refused moves.
        f.press(u"SpeedButton1"_s);
        QCOMPARE(f.find<QPushButton>(u"SpeedButton1"_s)->text(), u"标记本题"_s);
        QCOMPARE(f.dialogs.texts(),
                 (QStringList{u"当前练习题是最后一题了...."_s, u"当前练习题是第一题了...."_s}));
    }
};

// Supplies main() with the application object that widgets need. The moc include that follows is
// required because the Q_OBJECT class is defined in this source and not in a header.
QTEST_MAIN(PracticeWindowAnsweringTest)
#include "PracticeWindowAnsweringTest.moc"
