/*
 * Drives the chapter practice panel through the real main window and checks what its controls
 * show, what gets stored and what the result box displays. A test usually fills a bank, starts the
 * practice room, opens the panel, chooses a chapter and then clicks or types as a user would. The
 * order matters: the panel lists its courses on opening, and the chosen chapter decides which
 * settings are open to change. Dialog answers are queued on the harness before the action that
 * asks for them. The harness is local to each test, so no state passes between tests.
 */
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "PracticeSteps.h"
#include "platform/ui/ProgressBox.h"
#include "platform/ui/WaitBox.h"
#include "practice/ui/ChapterListBox.h"
#include "practice/ui/ChapterPracticePanel.h"
#include "practice/ui/PracticeResultBox.h"
#include "practice/ui/Tch_page.h"
#include "quiz/ui/UpDown.h"
#include "shell/ui/HomePanel.h"
#include "shell/ui/NavigationBar.h"

using namespace Qt::StringLiterals;
using zr::QuestionType;
using zr::test::MainWindowHarness;
using zr::test::PracticeBank;

namespace {

// "A" and 19 two-byte characters and "B": 40 bytes of GB18030 whose 28th byte opens the
// 14th two-byte character.
const QString kLongName = u"A一二三四五六七八九十甲乙丙丁戊己庚辛壬B"_s;

// These five lists run in parallel: one index, 0 to 2, stands for the same question type in all of
// them. Index 1, for example, is CheckBox6, Edit2, UpDown2, Label145 and Label96. Reordering one
// list alone would make tests compare controls of different types.
const QStringList kTypeBoxes{u"CheckBox5"_s, u"CheckBox6"_s, u"CheckBox7"_s};
const QStringList kCountFields{u"Edit1"_s, u"Edit2"_s, u"Edit9"_s};
const QStringList kSpinners{u"UpDown1"_s, u"UpDown2"_s, u"UpDown9"_s};
const QStringList kTypeCounts{u"Label98"_s, u"Label145"_s, u"Label146"_s};
const QStringList kPointsTexts{u"Label95"_s, u"Label96"_s, u"Label97"_s};

/// The standard course, a second course with one long-named chapter, and in the first
/// course a chapter without questions.
void standardBank(PracticeBank& bank) {
    // The standard filling comes first because C3 is added to M1, a course that it creates.
    bank.fillStandard();
    bank.addChapter(u"C3"_s, u"第三章 空白"_s, u"M1"_s);
    bank.addCourse(u"M2"_s, u"信息安全"_s);
    bank.addChapter(u"L1"_s, kLongName, u"M2"_s);
}

/// What a set of controls shows, one character or text per type.
struct PanelView {
    QString boxTicks;      // "1" ticked, "0" not, per type box
    QString boxesEnabled;  // per type box
    QString fields;        // the three count texts, comma-separated
    QString fieldsEnabled;
    bool allTicked;
    bool allEnabled;
};

// Reads the controls as they are at the time of the call; the result does not follow later
// changes, so call it again after the next step.
PanelView view(MainWindowHarness& run) {
    PanelView v;
    QStringList fields;
    for (int i = 0; i < 3; ++i) {
        auto* box = run.find<QCheckBox>(kTypeBoxes[i]);
        v.boxTicks += box->isChecked() ? u'1' : u'0';
        v.boxesEnabled += box->isEnabled() ? u'1' : u'0';
        auto* field = run.find<QLineEdit>(kCountFields[i]);
        fields << field->text();
        v.fieldsEnabled += field->isEnabled() ? u'1' : u'0';
    }
    v.fields = fields.join(u',');
    auto* all = run.find<QCheckBox>(u"CheckBox9"_s);
    v.allTicked = all->isChecked();
    v.allEnabled = all->isEnabled();
    return v;
}

}  // namespace

class ChapterPracticePanelTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void navigationButtonOpensThePanelWithItsCourses() {
        MainWindowHarness run;
        run.fill<zr::test::PracticeBank>(standardBank);
        QVERIFY(startPracticeRoom(run));
        openPracticePanel(run);
        QCOMPARE(run.window().currentPanel(), practicePanel(run));
        auto* courses = run.find<QComboBox>(u"ComboBox1"_s);
        QCOMPARE(courses->count(), 2);
        QCOMPARE(courses->itemText(0), u"计算机基础"_s);
        QCOMPARE(courses->itemText(1), u"信息安全"_s);
        QCOMPARE(courses->currentIndex(), 0);
        // Asks whether the box would show if the panel did, so the answer does not depend on the
        // state of the widgets above the panel.
        QVERIFY(run.find<QGroupBox>(u"gb3"_s)->isVisibleTo(practicePanel(run)));
        QCOMPARE(run.find<QLabel>(u"Label15"_s)->text(), u"请选择章节..."_s);
        QVERIFY(!run.find<QPushButton>(u"sd1"_s)->isEnabled());
        // The pace shown when the test writes no auto_time entry; another test sets the entry to
        // 45 and expects that instead.
        QCOMPARE(run.find<QLineEdit>(u"Edit3"_s)->text(), u"30"_s);
        QCOMPARE(practicePanel(run)->frontBox()->objectName(), u"GroupBox2"_s);
        QVERIFY(run.dialogs.calls().isEmpty());
    }

    // The panel is built on its first opening, not with the window, and only once.
    void panelBuiltOnFirstOpeningOnly() {
        MainWindowHarness run;
        run.fill<zr::test::PracticeBank>(standardBank);
        QVERIFY(startPracticeRoom(run));
        QVERIFY(run.window().findChildren<zr::ChapterPracticePanel*>().isEmpty());
        openPracticePanel(run);
        zr::ChapterPracticePanel* first = practicePanel(run);
        QVERIFY(first);
        // Leaving and opening again must lead back to the same object. Both the number of panels
        // and the pointer are checked, as a replaced panel would still count as one.
        run.window().bringToFront(run.window().homePanel());
        openPracticePanel(run);
        QCOMPARE(run.window().findChildren<zr::ChapterPracticePanel*>().size(), 1);
        QCOMPARE(run.window().currentPanel(), first);
    }

    void chapterButtonsOfTheChosenCourse() {
        MainWindowHarness run;
        run.fill<zr::test::PracticeBank>(standardBank);
        QVERIFY(startPracticeRoom(run));
        openPracticePanel(run);
        auto* area = run.find<QScrollArea>(u"ScrollBox1"_s);
        // Looks the buttons up afresh on each call. Changing the course destroys them, so a
        // pointer kept from an earlier call would dangle.
        auto buttonsShown = [&] {
            QStringList names;
            for (auto* button : area->widget()->findChildren<QPushButton*>()) {
                names << button->objectName();
            }
            return names;
        };
        // The paper P1 of the course is no chapter.
        QCOMPARE(buttonsShown(), (QStringList{u"sC1"_s, u"sC2"_s, u"sC3"_s}));
        const QStringList names{u"第一章 计算机概述"_s, u"第二章 操作系统"_s, u"第三章 空白"_s};
        // A Chinese character takes two bytes, the blank one: the first name has 8 characters and
        // a blank, 17 bytes, and so gets 15 blanks up to 32.
        const QList<int> bytes{17, 15, 11};  // GB18030 bytes of each name
        for (int i = 0; i < names.size(); ++i) {
            auto* button = run.find<QPushButton>(buttonsShown().at(i));
            // Rows lie 30 apart and are 25 high, so the tops are at 10, 40 and 70 with a gap of 5
            // between buttons.
            QCOMPARE(button->geometry(), QRect(3, i * 30 + 10, 250, 25));
            QCOMPARE(button->toolTip(), names[i]);
            // Short names stay whole, padded with blanks to 32 bytes.
            QCOMPARE(button->text(), names[i] + QString(32 - bytes[i], u' '));
            QCOMPARE(button->font().pointSize(), 9);
            QVERIFY(button->isFlat());
            QVERIFY(!button->icon().isNull());
        }

        // Another course: the buttons are destroyed and the new course's built.
        QTest::keyClick(run.find<QComboBox>(u"ComboBox1"_s), Qt::Key_Down);
        QCOMPARE(buttonsShown(), QStringList{u"sL1"_s});
        auto* longButton = run.find<QPushButton>(u"sL1"_s);
        QCOMPARE(longButton->geometry(), QRect(3, 10, 250, 25));
        // The cut falls on byte 28, the first half of the 14th two-byte character, which is kept
        // whole: 1 + 14 × 2 = 29 bytes, then three blanks up to 32. The tool tip still has the
        // full name.
        QCOMPARE(longButton->text(), u"A一二三四五六七八九十甲乙丙丁"_s + u"   "_s);
        QCOMPARE(longButton->toolTip(), kLongName);

        // Back, and the panel opened again: rebuilt, never added to what was there.
        QTest::keyClick(run.find<QComboBox>(u"ComboBox1"_s), Qt::Key_Up);
        QCOMPARE(buttonsShown(), (QStringList{u"sC1"_s, u"sC2"_s, u"sC3"_s}));
        QTest::keyClick(run.find<QComboBox>(u"ComboBox1"_s), Qt::Key_Down);
        openPracticePanel(run);
        // Opening the panel again goes back to the first course, although the second was selected.
        QCOMPARE(run.find<QComboBox>(u"ComboBox1"_s)->currentIndex(), 0);
        QCOMPARE(buttonsShown(), (QStringList{u"sC1"_s, u"sC2"_s, u"sC3"_s}));
        QVERIFY(run.dialogs.calls().isEmpty());
    }

    void statesAfterChoosingAChapter_data() {
        QTest::addColumn<QStringList>("chapters");  // chosen in this order
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("typeCounts");
        QTest::addColumn<QString>("points");
        QTest::addColumn<QString>("fields");
        QTest::addColumn<QString>("fieldsEnabled");
        QTest::addColumn<QString>("boxesEnabled");
        QTest::addColumn<bool>("allTicked");
        QTest::addColumn<bool>("allEnabled");
        QTest::addColumn<QString>("maxima");
        QTest::addColumn<bool>("start");

        // The points belong to the text even for a type with no questions, as C2's third type
        // shows; only a chapter with no questions at all loses them.
        const QString points = u"题,每题0.5分|题,每题1分|题,每题0.5分"_s;
        // C1 has 10 + 5 + 6 = 21 questions and all three types, so CheckBox9 ends ticked and the
        // fields and type boxes are locked at the full counts.
        QTest::newRow("every type present: all ticked and locked")
            << QStringList{u"C1"_s} << u"21"_s << u"10,5,6"_s << points << u"10,5,6"_s << u"000"_s
            << u"000"_s << true << true << u"10,5,6"_s << true;
        // One type without questions is enough to leave CheckBox9 unticked and the fields open.
        // The box of the missing type stays ticked beside its count of 0.
        QTest::newRow("no true/false question: counts editable")
            << QStringList{u"C2"_s} << u"2"_s << u"1,1,0"_s << points << u"1,1,0"_s << u"111"_s
            << u"111"_s << false << true << u"1,1,0"_s << true;
        // This row and the next choose two chapters in opposite orders: the locks must follow the
        // last chapter and keep nothing of the one before.
        QTest::newRow("a type missing after a full chapter")
            << QStringList{u"C1"_s, u"C2"_s} << u"2"_s << u"1,1,0"_s << points << u"1,1,0"_s
            << u"111"_s << u"111"_s << false << true << u"1,1,0"_s << true;
        QTest::newRow("full chapter after one with a type missing")
            << QStringList{u"C2"_s, u"C1"_s} << u"21"_s << u"10,5,6"_s << points << u"10,5,6"_s
            << u"000"_s << u"000"_s << true << true << u"10,5,6"_s << true;
        // C1 comes first so that the start button and CheckBox9 are enabled before C3 has to
        // disable them. CheckBox9 stays ticked but can no longer be clicked.
        QTest::newRow("no question: everything locked")
            << QStringList{u"C1"_s, u"C3"_s} << u"0"_s << u"0,0,0"_s << u"题|题|题"_s << u"0,0,0"_s
            << u"000"_s << u"000"_s << true << false << u"0,0,0"_s << false;
    }
    void statesAfterChoosingAChapter() {
        QFETCH(QStringList, chapters);
        QFETCH(QString, total);
        QFETCH(QString, typeCounts);
        QFETCH(QString, points);
        QFETCH(QString, fields);
        QFETCH(QString, fieldsEnabled);
        QFETCH(QString, boxesEnabled);
        QFETCH(bool, allTicked);
        QFETCH(bool, allEnabled);
        QFETCH(QString, maxima);
        QFETCH(bool, start);

        MainWindowHarness run;
        run.fill<zr::test::PracticeBank>(standardBank);
        QVERIFY(startPracticeRoom(run));
        openPracticePanel(run);
        for (const QString& chapter : chapters) {
            chooseChapter(run, chapter);
        }
        const QMap<QString, QString> names{{u"C1"_s, u"第一章 计算机概述"_s},
                                           {u"C2"_s, u"第二章 操作系统"_s},
                                           {u"C3"_s, u"第三章 空白"_s}};
        QCOMPARE(run.find<QLabel>(u"Label15"_s)->text(), names[chapters.last()]);
        QCOMPARE(run.state.attempt_kind, u"章节练习"_s);
        QCOMPARE(run.find<QLabel>(u"Label12"_s)->text(), total);
        const PanelView shown = view(run);
        QCOMPARE(shown.fields, fields);
        QCOMPARE(shown.fieldsEnabled, fieldsEnabled);
        QCOMPARE(shown.boxTicks, u"111"_s);  // the boxes end ticked in every case
        QCOMPARE(shown.boxesEnabled, boxesEnabled);
        QCOMPARE(shown.allTicked, allTicked);
        QCOMPARE(shown.allEnabled, allEnabled);
        QStringList countsShown, pointsShown, maximaShown, arrowsEnabled;
        for (int i = 0; i < 3; ++i) {
            countsShown << run.find<QLabel>(kTypeCounts[i])->text();
            pointsShown << run.find<QLabel>(kPointsTexts[i])->text();
            auto* arrows = run.find<zr::UpDown>(kSpinners[i]);
            // The arrows' upper limit is the chapter's count of that type, so it must change with
            // the chapter.
            maximaShown << QString::number(arrows->maximum());
            arrowsEnabled << QString::number(arrows->isEnabled());
        }
        QCOMPARE(countsShown.join(u','), typeCounts);
        QCOMPARE(pointsShown.join(u'|'), points);
        QCOMPARE(maximaShown.join(u','), maxima);
        QCOMPARE(arrowsEnabled.join(QString()), fieldsEnabled);
        QCOMPARE(run.find<QPushButton>(u"sd1"_s)->isEnabled(), start);
        QCOMPARE(practicePanel(run)->frontBox()->objectName(), u"GroupBox2"_s);

        // The chapter chosen last is shown as chosen until a special set is opened.
        const auto chosenChapters = [&run] {
            QStringList chosen;
            for (QPushButton* button : practicePanel(run)->chapterList()->chapterButtons()) {
                // A button without the property yields an invalid QVariant, which reads as false.
                if (button->property("chosen").toBool()) {
                    chosen << button->objectName();
                }
            }
            return chosen;
        };
        // The one-element list also shows that a chapter chosen before has lost its mark.
        QCOMPARE(chosenChapters(), QStringList{u's' + chapters.last()});
        QTest::mouseClick(run.find<QPushButton>(u"SpeedButton21"_s), Qt::LeftButton);
        QCOMPARE(chosenChapters(), QStringList());
    }

    void settingRulesThroughClicks_data() {
        QTest::addColumn<QStringList>("script");
        QTest::addColumn<QString>("fields");
        QTest::addColumn<QString>("boxTicks");
        QTest::addColumn<QString>("boxesEnabled");
        QTest::addColumn<bool>("allTicked");

        // Steps: "all" clicks CheckBox9, "caption" clicks Label165, "boxN" clicks a type box,
        // "typeN:text" types into a count field, "upN" / "downN" press its arrows.
        QTest::newRow("unticking all unlocks, keeping the counts")
            << QStringList{u"all"_s} << u"10,5,6"_s << u"111"_s << u"111"_s << false;
        // The rows start from C1, where CheckBox9 is ticked and everything is locked. One flip
        // unlocks, a second one locks again.
        QTest::newRow("the caption flips the box")
            << QStringList{u"caption"_s} << u"10,5,6"_s << u"111"_s << u"111"_s << false;
        QTest::newRow("the caption twice locks again")
            << QStringList{u"caption"_s, u"caption"_s} << u"10,5,6"_s << u"111"_s << u"000"_s
            << true;
        // "all" has to come first in the rows meant to change a type, since the boxes and fields
        // are locked until CheckBox9 is unticked. The emptied count shows as 0, not as blank text.
        QTest::newRow("unticking a type empties its count")
            << QStringList{u"all"_s, u"box2"_s} << u"10,0,6"_s << u"101"_s << u"111"_s << false;
        // The earlier 5 does not come back. A ticked box with a count of 0 is possible this way,
        // while typing 0 clears the tick.
        QTest::newRow("ticking it again leaves 0") << QStringList{u"all"_s, u"box2"_s, u"box2"_s}
                                                   << u"10,0,6"_s << u"111"_s << u"111"_s << false;
        QTest::newRow("typing 0 unticks the type")
            << QStringList{u"all"_s, u"type3:0"_s} << u"10,5,0"_s << u"110"_s << u"111"_s << false;
        QTest::newRow("typing a count ticks the type again")
            << QStringList{u"all"_s, u"type3:0"_s, u"type3:4"_s} << u"10,5,4"_s << u"111"_s
            << u"111"_s << false;
        // Locking again freezes the counts as they are; the 3 is not raised to the chapter's 10.
        QTest::newRow("a count of 3 is kept when all is ticked")
            << QStringList{u"all"_s, u"type1:3"_s, u"all"_s} << u"3,5,6"_s << u"111"_s << u"000"_s
            << true;
        // The field is set to 1 so that a single press reaches 0; the arrows must then untick the
        // type just as typing does.
        QTest::newRow("arrows down to 0 untick the type")
            << QStringList{u"all"_s, u"type2:1"_s, u"down2"_s} << u"10,0,6"_s << u"101"_s
            << u"111"_s << false;
        // Without "all" the controls are disabled, so both steps must leave C1's starting state
        // untouched.
        QTest::newRow("a locked box ignores clicks")
            << QStringList{u"box1"_s, u"type1:0"_s} << u"10,5,6"_s << u"111"_s << u"000"_s << true;
    }
    void settingRulesThroughClicks() {
        QFETCH(QStringList, script);
        QFETCH(QString, fields);
        QFETCH(QString, boxTicks);
        QFETCH(QString, boxesEnabled);
        QFETCH(bool, allTicked);

        MainWindowHarness run;
        run.fill<zr::test::PracticeBank>(standardBank);
        QVERIFY(startPracticeRoom(run));
        openPracticePanel(run);
        chooseChapter(run, u"C1"_s);
        for (const QString& step : script) {
            const QString name = step.section(u':', 0, 0);
            // The digit ends the step name and counts from 1: "box2" gives index 1. For "all" and
            // "caption" the result is negative, but their branches do not use it.
            const int type = name.back().digitValue() - 1;
            if (name == u"all"_s) {
                MainWindowHarness::click(run.find<QCheckBox>(u"CheckBox9"_s));
            } else if (name == u"caption"_s) {
                QTest::mouseClick(run.find<QLabel>(u"Label165"_s), Qt::LeftButton);
            } else if (name.startsWith(u"box"_s)) {
                MainWindowHarness::click(run.find<QCheckBox>(kTypeBoxes[type]));
            } else if (name.startsWith(u"type"_s)) {
                MainWindowHarness::type(run.find<QLineEdit>(kCountFields[type]),
                                        step.section(u':', 1));
            } else if (name.startsWith(u"down"_s) || name.startsWith(u"up"_s)) {
                auto* arrows = run.find<zr::UpDown>(kSpinners[type]);
                // Without its digit the step name is "up" or "down", the object name of the
                // arrow's button.
                QTest::mouseClick(arrows->findChild<QToolButton*>(name.chopped(1)), Qt::LeftButton);
            } else {
                QFAIL(qPrintable(u"unknown step "_s + step));
            }
        }
        const PanelView shown = view(run);
        QCOMPARE(shown.fields, fields);
        QCOMPARE(shown.boxTicks, boxTicks);
        QCOMPARE(shown.boxesEnabled, boxesEnabled);
        // The fields have no column of their own: they must be locked and unlocked together with
        // the type boxes.
        QCOMPARE(shown.fieldsEnabled, boxesEnabled);
        QCOMPARE(shown.allTicked, allTicked);
    }

    void countPaceAndFontFields() {
        MainWindowHarness run;
        // Written before the practice room starts, so that the setting is in place when the panel
        // shows it.
        run.folder.writeIni("[config]\nauto_time=45\n");
        run.fill<zr::test::PracticeBank>(standardBank);
        QVERIFY(startPracticeRoom(run));
        openPracticePanel(run);
        QCOMPARE(run.find<QLineEdit>(u"Edit3"_s)->text(), u"45"_s);
        chooseChapter(run, u"C1"_s);
        MainWindowHarness::click(run.find<QCheckBox>(u"CheckBox9"_s));

        // The count field takes more than the arrows allow, and any text.
        auto* single = run.find<QLineEdit>(u"Edit1"_s);
        auto* singleArrows = run.find<zr::UpDown>(u"UpDown1"_s);
        auto press = [](zr::UpDown* arrows, const char* which) {
            QTest::mouseClick(arrows->findChild<QToolButton*>(QString::fromLatin1(which)),
                              Qt::LeftButton);
        };
        MainWindowHarness::type(single, u"99"_s);
        QCOMPARE(single->text(), u"99"_s);
        // The step starts from 99, above the limit, and so lands on the limit of 10 instead of
        // 100.
        press(singleArrows, "up");
        QCOMPARE(single->text(), u"10"_s);  // the arrows stay within the chapter's count
        press(singleArrows, "down");
        QCOMPARE(single->text(), u"9"_s);
        MainWindowHarness::type(single, u"abc"_s);
        QCOMPARE(single->text(), u"abc"_s);
        // A count of 0 would untick the type; text that is no number leaves it ticked.
        QVERIFY(run.find<QCheckBox>(u"CheckBox5"_s)->isChecked());
        QTest::keyClick(single, Qt::Key_Up);  // no number: the arrows start from the bottom
        QCOMPARE(single->text(), u"1"_s);

        auto* pace = run.find<QLineEdit>(u"Edit3"_s);
        MainWindowHarness::type(pace, u"100"_s);
        // 100 and 0 are the ends of the pace: the arrow up at the top and the arrow down at the
        // bottom change nothing.
        press(run.find<zr::UpDown>(u"UpDown3"_s), "up");
        QCOMPARE(pace->text(), u"100"_s);
        MainWindowHarness::type(pace, u"0"_s);
        press(run.find<zr::UpDown>(u"UpDown3"_s), "down");
        QCOMPARE(pace->text(), u"0"_s);
        // Another rule firing must not put an older pace back.
        MainWindowHarness::type(pace, u"25"_s);
        // This click sets off the rule between a type box and its count, which must not touch the
        // pace.
        MainWindowHarness::click(run.find<QCheckBox>(u"CheckBox6"_s));
        QCOMPARE(pace->text(), u"25"_s);

        auto* font = run.find<QLineEdit>(u"Edit8"_s);
        auto* preview = run.find<QLabel>(u"Label94"_s);
        auto* fontArrows = run.find<zr::UpDown>(u"UpDown8"_s);
        QCOMPARE(font->text(), u"12"_s);
        QCOMPARE(preview->font().pointSize(), 12);
        // The preview follows the arrows as well as typing. For the arrows the sizes end at 16 and
        // 9, so a press beyond either end leaves the field as it is.
        press(fontArrows, "down");
        QCOMPARE(font->text(), u"11"_s);
        QCOMPARE(preview->font().pointSize(), 11);
        MainWindowHarness::type(font, u"16"_s);
        QCOMPARE(preview->font().pointSize(), 16);
        press(fontArrows, "up");
        QCOMPARE(font->text(), u"16"_s);
        MainWindowHarness::type(font, u"big"_s);
        QCOMPARE(preview->font().pointSize(), 16);  // no size: the preview keeps its own
        MainWindowHarness::type(font, u"9"_s);
        press(fontArrows, "down");
        QCOMPARE(font->text(), u"9"_s);
        QCOMPARE(preview->font().pointSize(), 9);
        // Unusable text brings no message while it is typed; it is refused when the practice is
        // started.
        QVERIFY(run.dialogs.calls().isEmpty());
    }

    // At the smallest size the window allows, every field of the settings shows whole inside
    // each widget that holds it; a squashed holder cuts the digits off.
    void fieldsWholeAtTheSmallestSize() {
        MainWindowHarness run;
        run.fill<zr::test::PracticeBank>(standardBank);
        QVERIFY(startPracticeRoom(run));
        openPracticePanel(run);
        chooseChapter(run, u"C1"_s);
        // A widget without a minimum size reports 0 by 0, so the size asked for is raised to at
        // least 1 by 1.
        run.window().resize(run.window().minimumSize().expandedTo(QSize(1, 1)));
        // Lets pending resize and layout events run; the positions measured below could otherwise
        // be the old ones.
        QCoreApplication::processEvents();
        for (const QString& name : {u"Edit1"_s, u"Edit2"_s, u"Edit9"_s, u"Edit3"_s, u"Edit8"_s}) {
            auto* field = run.find<QLineEdit>(name);
            // Climbs from the direct parent to the top window, translating the field's rectangle
            // into the coordinates of each holder. A field can fit its parent and still be cut by
            // a widget further up.
            for (QWidget* holder = field->parentWidget(); holder != nullptr;
                 holder = holder->parentWidget()) {
                const QRect inHolder(field->mapTo(holder, QPoint(0, 0)), field->size());
                QVERIFY2(holder->rect().contains(inHolder),
                         qPrintable(name + u" cut by "_s + holder->objectName()));
            }
        }
    }

    void noCourseEndsTheProgram() {
        MainWindowHarness run;
        QVERIFY(startPracticeRoom(run));
        // Confirms that the window was up before, so that its closing below is due to opening the
        // panel on an empty bank.
        QVERIFY(run.window().isVisible());
        openPracticePanel(run);
        QCOMPARE(run.dialogs.calls().size(), 1);
        QCOMPARE(run.dialogs.calls()[0].text, u"当前课程记录为零,无法进行练习,即将退出...."_s);
        QCOMPARE(run.dialogs.calls()[0].caption, u"错误信息"_s);
        QVERIFY(!run.window().isVisible());
    }

    void courseWithoutChapters() {
        MainWindowHarness run;
        run.fill<zr::test::PracticeBank>([](PracticeBank& bank) {
            standardBank(bank);
            bank.addCourse(u"M3"_s, u"空课程"_s);
            // With "2" as the last argument P9 does not count as a chapter, so M3 has an entry but
            // an empty chapter list.
            bank.addChapter(u"P9"_s, u"只有试卷"_s, u"M3"_s, u"2"_s);
        });
        QVERIFY(startPracticeRoom(run));
        openPracticePanel(run);
        // Choosing C1 enables the start button, the state that is compared again after the change
        // to M3.
        chooseChapter(run, u"C1"_s);
        auto* courses = run.find<QComboBox>(u"ComboBox1"_s);
        QTest::keyClick(courses, Qt::Key_End);
        QCOMPARE(courses->currentText(), u"空课程"_s);
        QCOMPARE(run.dialogs.calls().size(), 1);
        QCOMPARE(run.dialogs.calls()[0].text, u"当前章节记录为零...."_s);
        QCOMPARE(run.dialogs.calls()[0].caption, u"信息提醒"_s);
        // isHidden looks at the box's own flag, set by hiding it, not at whether the window is on
        // screen.
        QVERIFY(run.find<QGroupBox>(u"gb3"_s)->isHidden());
        QVERIFY(run.find<QScrollArea>(u"ScrollBox1"_s)
                    ->widget()
                    ->findChildren<QPushButton*>()
                    .isEmpty());
        QCOMPARE(run.find<QLabel>(u"Label15"_s)->text(), QString());
        QVERIFY(run.find<QPushButton>(u"sd1"_s)->isEnabled());  // keeps its state
        QVERIFY(run.window().isVisible());

        // A course with chapters shows the list again.
        QTest::keyClick(courses, Qt::Key_Home);
        QVERIFY(!run.find<QGroupBox>(u"gb3"_s)->isHidden());
        QCOMPARE(run.find<QLabel>(u"Label15"_s)->text(), u"请选择章节..."_s);
    }

    void startRefusesUnusableSettings_data() {
        QTest::addColumn<QStringList>("fields");  // name=text, typed after unticking all
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");

        // Each 0 is valid by itself; it is their sum of zero that is refused, and the focus goes
        // to the first count field.
        QTest::newRow("all counts 0")
            << QStringList{u"Edit1=0"_s, u"Edit2=0"_s, u"Edit9=0"_s}
            << u"当前设置练习题为零,无法进行练习,请重新设置...."_s << u"Edit1"_s;
        QTest::newRow("count not a number")
            << QStringList{u"Edit2=abc"_s} << u"多选题的题数必须是不小于零的整数,请重新设置...."_s
            << u"Edit2"_s;
        QTest::newRow("pace not a number")
            << QStringList{u"Edit3=x"_s} << u"强制切换的秒数必须是整数,请重新设置...."_s
            << u"Edit3"_s;
        QTest::newRow("font not a number")
            << QStringList{u"Edit8=big"_s} << u"字体大小必须是不小于零的整数,请重新设置...."_s
            << u"Edit8"_s;
    }
    void startRefusesUnusableSettings() {
        QFETCH(QStringList, fields);
        QFETCH(QString, message);
        QFETCH(QString, focus);

        MainWindowHarness run;
        run.fill<zr::test::PracticeBank>(standardBank);
        {
            // Plants a row in tmp_id that the refused start must leave alone. The braces end this
            // database handle before the program starts.
            zr::Database db = run.folder.open();
            db.exec(u"insert into tmp_id values (?, ?)"_s, {u"S01"_s, 0.5});
        }
        QVERIFY(startPracticeRoom(run));
        openPracticePanel(run);
        chooseChapter(run, u"C1"_s);
        MainWindowHarness::click(run.find<QCheckBox>(u"CheckBox9"_s));
        for (const QString& field : fields) {
            MainWindowHarness::type(run.find<QLineEdit>(field.section(u'=', 0, 0)),
                                    field.section(u'=', 1));
        }
        // The focus starts on the button, so finding it on a field afterwards shows that the
        // refusal moved it.
        run.find<QPushButton>(u"sd1"_s)->setFocus();
        QTest::mouseClick(run.find<QPushButton>(u"sd1"_s), Qt::LeftButton);

        QCOMPARE(run.dialogs.calls().size(), 1);
        QCOMPARE(run.dialogs.calls()[0].text, message);
        QCOMPARE(run.dialogs.calls()[0].caption, u"错误信息"_s);
        // Asks the window for its focus widget, which also works when the window is not the active
        // one.
        QCOMPARE(run.window().focusWidget(), run.find<QLineEdit>(focus));
        QVERIFY(run.window().preparingBox()->isHidden());
        zr::Database& db = run.state.bank();
        PracticeBank bank(db);
        // The refusal must leave no trace in the bank: no attempt records, an untouched tmp_id and
        // no current attempt.
        QCOMPARE(bank.rowCount(u"test_page"_s), 0);
        QCOMPARE(bank.rowCount(u"tmp"_s), 0);
        QCOMPARE(bank.texts(u"select p_id from tmp_id"_s), QStringList{u"S01"_s});
        QVERIFY(run.state.current_page_id.isEmpty());
    }

    void maximisingRebuildsOnlyThePanelInFront_data() {
        QTest::addColumn<bool>("inFront");
        QTest::newRow("practice panel in front") << true;
        QTest::newRow("home panel in front") << false;
    }
    void maximisingRebuildsOnlyThePanelInFront() {
        QFETCH(bool, inFront);
        MainWindowHarness run;
        run.fill<zr::test::PracticeBank>(standardBank);
        QVERIFY(startPracticeRoom(run));
        openPracticePanel(run);
        chooseChapter(run, u"C1"_s);
        MainWindowHarness::click(run.find<QCheckBox>(u"CheckBox9"_s));
        // The 3 sets the count apart from the chapter's 10, so the checks below can tell kept text
        // from a refilled field.
        MainWindowHarness::type(run.find<QLineEdit>(u"Edit1"_s), u"3"_s);
        if (!inFront) {
            run.window().bringToFront(run.window().homePanel());
        }
        QTest::mouseClick(run.find<QToolButton>(u"SpeedButton46"_s), Qt::LeftButton);
        // Puts the panel in front in both cases. Since the second case keeps its chapter, coming
        // to the front does not rebuild the panel by itself.
        run.window().bringToFront(practicePanel(run));
        if (inFront) {
            // Opened afresh: nothing chosen, "全部习题" locks the fields with their texts.
            QCOMPARE(run.find<QLabel>(u"Label15"_s)->text(), u"请选择章节..."_s);
            QCOMPARE(run.find<QLabel>(u"Label98"_s)->text(), u"0"_s);
            QVERIFY(!run.find<QPushButton>(u"sd1"_s)->isEnabled());
            QCOMPARE(view(run).fields, u"3,5,6"_s);
            QCOMPARE(view(run).fieldsEnabled, u"000"_s);
            QVERIFY(view(run).allTicked);
        } else {
            QCOMPARE(run.find<QLabel>(u"Label15"_s)->text(), u"第一章 计算机概述"_s);
            QVERIFY(run.find<QPushButton>(u"sd1"_s)->isEnabled());
            QCOMPARE(view(run).fieldsEnabled, u"111"_s);
        }
    }

    void resultBoxShowsEveryFigureAndGivesWayToTheSettings() {
        MainWindowHarness run;
        run.fill<zr::test::PracticeBank>(standardBank);
        QVERIFY(startPracticeRoom(run));
        openPracticePanel(run);
        // Pairs a label with the field it shows through a pointer to member, so one table serves
        // both to fill the texts and to check the labels.
        const QList<std::pair<QString, QString zr::ResultTexts::*>> labels{
            {u"Label25"_s, &zr::ResultTexts::course},
            {u"Label27"_s, &zr::ResultTexts::section},
            {u"Label43"_s, &zr::ResultTexts::startTime},
            {u"Label35"_s, &zr::ResultTexts::elapsed},
            {u"Label34"_s, &zr::ResultTexts::questions},
            {u"Label36"_s, &zr::ResultTexts::answered},
            {u"Label37"_s, &zr::ResultTexts::unanswered},
            {u"Label38"_s, &zr::ResultTexts::right},
            {u"Label39"_s, &zr::ResultTexts::wrong},
            {u"Label144"_s, &zr::ResultTexts::fullScore},
            {u"Label151"_s, &zr::ResultTexts::score},
            {u"Label154"_s, &zr::ResultTexts::rate},
        };
        // A different text in every field, so a label showing another's value is caught.
        zr::ResultTexts texts;
        for (int i = 0; i < labels.size(); ++i) {
            texts.*labels[i].second = u"value %1"_s.arg(i);
        }
        practicePanel(run)->showResult(texts);
        auto* box = practicePanel(run)->resultBox();
        QCOMPARE(practicePanel(run)->frontBox(), box);
        QCOMPARE(box->title(), u" 练习成绩"_s);
        for (const auto& [name, field] : labels) {
            QCOMPARE(box->findChild<QLabel*>(name)->text(), texts.*field);
        }
        for (const char16_t* review : {u"SpeedButton13", u"SpeedButton14", u"SpeedButton15",
                                       u"SpeedButton16", u"SpeedButton17"}) {
            QVERIFY(box->findChild<QPushButton*>(QString::fromUtf16(review))->isEnabled());
        }
        chooseChapter(run, u"C2"_s);
        QCOMPARE(practicePanel(run)->frontBox()->objectName(), u"GroupBox2"_s);
    }

    // The whole chapter practice: navigation button, course, chapter, settings, the practice
    // window, two answers, "退出练习", and the summary row with the result box.
    // Also the window that a newer practice closed brings the main window back.
    void mainWindowReturnsWhenAnyPracticeWindowCloses() {
        MainWindowHarness run;
        run.fill<zr::test::PracticeBank>(standardBank);
        QVERIFY(startPracticeRoom(run));
        openPracticePanel(run);
        chooseChapter(run, u"C1"_s);
        MainWindowHarness::click(run.find<QCheckBox>(u"CheckBox2"_s));  // written order
        run.find<QPushButton>(u"sd1"_s)->click();
        // A QPointer turns null when its object is destroyed, which is how the end of the first
        // window is noticed below.
        QPointer<QObject> first = practiceWindow(run);
        QVERIFY(first);
        // Hidden here so that the final check proves the window was brought back, not merely left
        // open.
        run.window().hide();

        // The main window is hidden now; click() works on the button directly and needs no visible
        // widget.
        run.find<QPushButton>(u"sd1"_s)->click();
        QVERIFY(practiceWindow(run) != first);
        run.dialogs.expectYes();  // the first window's close question
        run.dialogs.expectYes();  // and its finishing question
        // Runs the event loop until the first window is destroyed. The answers to its two
        // questions must already be queued by then, which is why they come before this line.
        QTRY_VERIFY(!first);
        QCOMPARE(run.dialogs.remaining(), 0);
        QVERIFY(run.window().isVisible());
    }

    // A start of more than 10 000 questions runs behind a progress box with "取消": cancelled,
    // it leaves no record and opens no window; left to run, the window opens on all of them.
    // One of 10 000 runs behind the preparing box as any other start does.
    void largeStartShowsProgressAndCancels_data() {
        QTest::addColumn<QString>("count");
        QTest::addColumn<bool>("cancel");
        QTest::addColumn<bool>("progress");
        // The rows sit on both sides of the limit: 10 001 questions bring the progress box, 10 000
        // do not.
        QTest::newRow("10 001, cancelled") << u"10001"_s << true << true;
        QTest::newRow("10 001, run to its end") << u"10001"_s << false << true;
        QTest::newRow("10 000") << u"10000"_s << false << false;
    }
    void largeStartShowsProgressAndCancels() {
        QFETCH(QString, count);
        QFETCH(bool, cancel);
        QFETCH(bool, progress);
        MainWindowHarness run;
        run.fill<zr::test::PracticeBank>([](PracticeBank& bank) {
            standardBank(bank);
            bank.addChapter(u"BIG"_s, u"第九章 大量题目"_s, u"M1"_s);
        });
        QVERIFY(startPracticeRoom(run));
        zr::Database& db = run.state.bank();
        // The recursive query makes rows B1 to B10001, all of the first type. They are inserted
        // before the panel opens and the chapter is chosen, so the counts on the panel include
        // them.
        db.exec(
            u"insert into ex_page_id (c_id, p_id, p_type, p_subject_name, p_anwser, p_score)"
            u" with recursive n(i) as (select 1 union all select i+1 from n where i<10001)"
            u" select 'BIG', 'B'||i, '1', '大量题目'||i, 'A', 0.5 from n"_s);
        openPracticePanel(run);
        chooseChapter(run, u"BIG"_s);
        // A chapter without questions of some type leaves "全部习题" unticked, the counts open.
        QVERIFY(run.find<QLineEdit>(u"Edit1"_s)->isEnabled());
        // In the last data row this asks for 10 000 of the chapter's 10 001 questions.
        MainWindowHarness::type(run.find<QLineEdit>(u"Edit1"_s), count);
        MainWindowHarness::click(run.find<QCheckBox>(u"CheckBox2"_s));  // written order

        bool looked = false;
        bool boxShown = false;
        // The zero timer fires the next time events are processed. A start with a progress box has
        // to process them while it works, or its cancel button could not react, so the look
        // happens inside the click on the start button. Otherwise the wait for `looked` gives the
        // timer its turn at the latest.
        QTimer::singleShot(0, practicePanel(run), [&] {
            looked = true;
            auto* box = run.window().findChild<zr::ProgressBox*>();
            boxShown = box && box->isVisible();
            if (boxShown && cancel) {
                QTest::mouseClick(box->findChild<QPushButton*>(u"CancelButton"_s), Qt::LeftButton);
            }
        });
        QTest::mouseClick(run.find<QPushButton>(u"sd1"_s), Qt::LeftButton);
        QTRY_VERIFY(looked);
        QCOMPARE(boxShown, progress);
        if (cancel) {
            // Cancelling must undo the start completely: no window, and both tables as empty as
            // before.
            QVERIFY(practiceWindow(run) == nullptr);
            QCOMPARE(db.scalar(u"select count(*) from test_page"_s).toInt(), 0);
            QCOMPARE(db.scalar(u"select count(*) from tmp"_s).toInt(), 0);
            return;
        }
        zr::Tch_page* page = practiceWindow(run);
        QVERIFY(page);
        QCOMPARE(page->questionTotal(), count.toInt());
        QCOMPARE(db.scalar(u"select count(*) from tmp"_s).toInt(), count.toInt());
    }

    void chapterPracticeFromTheButtonToTheResult() {
        MainWindowHarness run;
        run.fill<zr::test::PracticeBank>(standardBank);
        QVERIFY(startPracticeRoom(run));
        QVERIFY(run.window().navigation()->button(zr::NavButton::Practice)->isEnabled());
        openPracticePanel(run);
        chooseChapter(run, u"C1"_s);
        setThreeQuestions(run);
        QTest::mouseClick(run.find<QPushButton>(u"sd1"_s), Qt::LeftButton);

        const QString key = u"20240315093000"_s;  // the fixed clock's time
        auto* page = practiceWindow(run);
        QVERIFY(page);
        // The clicks below need the window on screen, so the test waits until it is exposed.
        QVERIFY(QTest::qWaitForWindowExposed(page));
        QCOMPARE(page->windowTitle(), u"章节练习"_s);
        QCOMPARE(page->questionTotal(), 3);
        QCOMPARE(page->findChild<QLabel*>(u"Label27"_s)->text(), u"3"_s);
        QVERIFY(run.window().preparingBox()->isHidden());
        QCOMPARE(run.state.current_page_id, key);
        zr::Database& db = run.state.bank();
        PracticeBank bank(db);
        const QStringList singles = PracticeBank::standardIds(QuestionType::Single);
        const QStringList judges = PracticeBank::standardIds(QuestionType::Judge);
        // Sorting by rowid gives the order of insertion: the questions must be stored in the
        // bank's order, two singles and then the true/false one.
        QCOMPARE(bank.texts(u"select p_id from test_page where page_id=? order by rowid"_s, {key}),
                 (QStringList{singles[0], singles[1], judges[0]}));

        // The first question answered right, the second wrong, the third left open.
        auto optionBox = [page](const QString& letter) {
            // Builds the object name from the option letter: A becomes "da1".
            return page->findChild<QCheckBox*>(u"d"_s + letter.toLower() + u'1');
        };
        const QString right = PracticeBank::standardAnswer(singles[0]);
        MainWindowHarness::click(optionBox(right));
        // Moves on to the second question; the option box looked up after this has to belong to
        // that question.
        QTest::mouseClick(page->findChild<QPushButton*>(u"SpeedButton3"_s), Qt::LeftButton);
        // Picks A, or B where A is right, so the answer is wrong whatever the bank holds.
        const QString wrong = PracticeBank::standardAnswer(singles[1]) == u"A"_s ? u"B"_s : u"A"_s;
        MainWindowHarness::click(optionBox(wrong));
        // Queued first, because the question is asked and answered while the click on the next
        // line is still running.
        run.dialogs.expectYes();
        QTest::mouseClick(page->findChild<QPushButton*>(u"SpeedButton5"_s), Qt::LeftButton);
        QCOMPARE(run.dialogs.remaining(), 0);
        // A window released with deleteLater goes only when its deferred-delete event is handled.
        // The test function itself runs no event loop here, so the event is delivered by hand;
        // without this the finished window could still be found.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!practiceWindow(run));

        zr::Statement summary = db.prepare(
            u"select p_true, p_false, p_nothing, p_doing, p_time, p_type, p_score"
            u" from page_total where page_id=?"_s,
            {key});
        QVERIFY(summary.next());
        QCOMPARE(summary.text(0), u"1"_s);
        QCOMPARE(summary.text(1), u"2"_s);  // the open question counts as not right
        QCOMPARE(summary.text(2), u"1"_s);
        QCOMPARE(summary.text(3), u"2"_s);
        const QString elapsed = summary.text(4);
        QVERIFY(!elapsed.isEmpty());  // whatever the clock showed; the box repeats it
        QCOMPARE(summary.text(5), u"章节练习"_s);
        QCOMPARE(summary.real(6), 0.5);
        // The first next() takes the only row; a second summary row for the key would fail here.
        QVERIFY(!summary.next());

        auto* result = practicePanel(run)->resultBox();
        QCOMPARE(practicePanel(run)->frontBox(), result);
        // Three questions at 0.5 points make 1.5, one right gives 0.5, and 0.5 / 1.5 rounds to
        // 33%. Label43 shows the fixed clock's time, and Label35 must repeat the stored text.
        const QList<std::pair<QString, QString>> shown{
            {u"Label25"_s, u"计算机基础"_s}, {u"Label27"_s, u"第一章 计算机概述"_s},
            {u"Label43"_s, u"09:30:00"_s},   {u"Label35"_s, elapsed},
            {u"Label34"_s, u"3 题"_s},       {u"Label36"_s, u"2 题"_s},
            {u"Label37"_s, u"1 题"_s},       {u"Label38"_s, u"1 题"_s},
            {u"Label39"_s, u"2 题"_s},       {u"Label144"_s, u"1.5 分"_s},
            {u"Label151"_s, u"0.5 分"_s},    {u"Label154"_s, u"33%"_s},
        };
        for (const auto& [name, text] : shown) {
            QCOMPARE(result->findChild<QLabel*>(name)->text(), text);
        }
    }
};

// Creates a QApplication when built with Qt Widgets; the windows and controls of these tests
// cannot exist without one.
QTEST_MAIN(ChapterPracticePanelTest)
#include "ChapterPracticePanelTest.moc"
