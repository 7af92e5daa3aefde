/*
 * Tests the rules of the practice setup panel, which PracticeSetup keeps without any window. Most
 * cases are scripts of panel events that run() replays on a fresh object, after which
 * settingRules() compares the state of the boxes, fields and start button. The central rule is a
 * lock: while the box for all types is ticked, the type boxes and count fields are disabled and
 * ignore input. Further tests cover the labels of a chapter, reopening the panel, the font preview
 * and the settings handed to the builder.
 */
#include <QTest>

#include "practice/PracticeSetup.h"

using namespace Qt::StringLiterals;
using zr::QuestionType;

namespace {

// Maps the digit at the end of a step name to a question type: 1 gives index 0, the first type.
// The digit must be 1, 2 or 3, since it is used as an index without a check.
QuestionType typeAt(QChar digit) {
    return zr::kQuestionTypes[digit.digitValue() - 1];
}

// Turns "10,0,5" into per-type counts of 10, 0 and 5 with a total of 15. The list needs three
// parts; the order is single, multiple, judge.
zr::QuestionCounts counts(const QString& list) {
    const QStringList parts = list.split(u',');
    zr::QuestionCounts c;
    c.byType = {{parts[0].toInt(), parts[1].toInt(), parts[2].toInt()}};
    c.total = parts[0].toInt() + parts[1].toInt() + parts[2].toInt();
    return c;
}

// Runs a script of panel events: "open", "chapter:10,0,5", "all:0", "caption", "type2:0"
// (tick or untick a type box), "count1:3" (type into a count field).
void run(zr::PracticeSetup& setup, const QStringList& script) {
    for (const QString& step : script) {
        const QString name = step.section(u':', 0, 0);
        // Everything after the first colon; empty for steps such as "open" that take no argument.
        const QString arg = step.section(u':', 1);
        if (name == u"open"_s) {
            setup.openPanel(u"30"_s);
        } else if (name == u"chapter"_s) {
            // Each chapter step shows the same id and name, so successive steps differ in their
            // counts alone.
            setup.showChapter(u"C1"_s, u"第一章"_s, counts(arg));
        } else if (name == u"all"_s) {
            setup.tickAll(arg == u"1"_s);
        } else if (name == u"caption"_s) {
            setup.clickAllCaption();
        } else if (name.startsWith(u"type"_s)) {
            // The name still carries its digit here, so "type2:0" unticks the second type. An
            // argument other than 1 unticks.
            setup.tickType(typeAt(name.back()), arg == u"1"_s);
        } else if (name.startsWith(u"count"_s)) {
            setup.editCount(typeAt(name.back()), arg);
        } else {
            // QFAIL returns from run() and not from the caller: the test is marked as failed, but
            // settingRules() still goes on to its own comparisons.
            QFAIL(qPrintable(u"unknown step "_s + step));
        }
    }
}

}  // namespace

class SetupTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each row streams its values in the order of the columns: the script, then the state expected
    // after its last step. In the boxes text 101 means that the middle box, multiple choice, is
    // unticked.
    void settingRules_data() {
        QTest::addColumn<QStringList>("script");
        QTest::addColumn<bool>("allChecked");
        QTest::addColumn<bool>("allEnabled");
        QTest::addColumn<QString>("boxes");  // ticks of the single, multiple, judge boxes
        QTest::addColumn<bool>("boxesEnabled");
        QTest::addColumn<QString>("fields");
        QTest::addColumn<bool>("fieldsEnabled");
        QTest::addColumn<bool>("start");

        // Before a chapter is chosen everything is ticked and locked at 0, and start is off
        // because there is nothing to practise.
        QTest::newRow("panel opened")
            << QStringList{u"open"_s}  //
            << true << true << u"111"_s << false << u"0,0,0"_s << false << false;
        QTest::newRow("every type has questions")
            << QStringList{u"open"_s, u"chapter:10,4,6"_s}  //
            << true << true << u"111"_s << false << u"10,4,6"_s << false << true;
        // One empty type is enough to untick the box for all types and unlock the rest. The box of
        // the empty type itself stays ticked, with 0 in its field.
        QTest::newRow("no multiple choice")
            << QStringList{u"open"_s, u"chapter:10,0,5"_s}  //
            << false << true << u"111"_s << true << u"10,0,5"_s << true << true;
        QTest::newRow("no single choice")
            << QStringList{u"open"_s, u"chapter:0,4,6"_s}  //
            << false << true << u"111"_s << true << u"0,4,6"_s << true << true;
        QTest::newRow("a type empties after a full chapter")
            << QStringList{u"open"_s, u"chapter:10,4,6"_s, u"chapter:10,0,5"_s}  //
            << false << true << u"111"_s << true << u"10,0,5"_s << true << true;
        // The lock follows the latest chapter: 10,0,5 had opened the controls, and 3,4,6 with no
        // empty type closes them again.
        QTest::newRow("a full chapter after a partial one")
            << QStringList{u"open"_s, u"chapter:10,0,5"_s, u"chapter:3,4,6"_s}  //
            << true << true << u"111"_s << false << u"3,4,6"_s << false << true;
        // A total of 0 is a case of its own. The box for all types stays ticked, unlike for a
        // partly empty chapter, but is itself disabled, and start goes off.
        QTest::newRow("chapter without questions")
            << QStringList{u"open"_s, u"chapter:0,0,0"_s}  //
            << true << false << u"111"_s << false << u"0,0,0"_s << false << false;
        QTest::newRow("chapter without questions after a full one")
            << QStringList{u"open"_s, u"chapter:10,4,6"_s, u"chapter:0,0,0"_s}  //
            << true << false << u"111"_s << false << u"0,0,0"_s << false << false;
        QTest::newRow("unticking all unlocks and keeps the counts")
            << QStringList{u"open"_s, u"chapter:10,4,6"_s, u"all:0"_s}  //
            << false << true << u"111"_s << true << u"10,4,6"_s << true << true;
        // The chapter has 10 single questions, but the typed 3 stays: ticking all locks the fields
        // as they are and does not fill in the chapter's counts again.
        QTest::newRow("ticking all keeps a changed count and locks it")
            << QStringList{u"open"_s, u"chapter:10,4,6"_s, u"all:0"_s, u"count1:3"_s, u"all:1"_s}
            << true << true << u"111"_s << false << u"3,4,6"_s << false << true;
        QTest::newRow("unticking a type box sets its field to 0")
            << QStringList{u"open"_s, u"chapter:10,4,6"_s, u"all:0"_s, u"type2:0"_s}  //
            << false << true << u"101"_s << true << u"10,0,6"_s << true << true;
        // Box and field are tied in one direction here. Unticking replaced the 4 with 0, and
        // ticking again does not bring the 4 back.
        QTest::newRow("ticking it again leaves 0")
            << QStringList{u"open"_s, u"chapter:10,4,6"_s, u"all:0"_s, u"type2:0"_s, u"type2:1"_s}
            //
            << false << true << u"111"_s << true << u"10,0,6"_s << true << true;
        QTest::newRow("typing 0 unticks the box")
            << QStringList{u"open"_s, u"chapter:10,4,6"_s, u"all:0"_s, u"count3:0"_s}  //
            << false << true << u"110"_s << true << u"10,4,0"_s << true << true;
        // In the other direction the field leads: a typed 0 clears the box, and a typed 2 sets it
        // again.
        QTest::newRow("typing a count ticks the box again")
            << QStringList{u"open"_s, u"chapter:10,4,6"_s, u"all:0"_s, u"count3:0"_s, u"count3:2"_s}
            //
            << false << true << u"111"_s << true << u"10,4,2"_s << true << true;
        // The chapter has 10 single questions, which chapterLabels() shows to be the field's
        // maximum, yet a typed 25 stays as text.
        QTest::newRow("a count above the spinner is accepted")
            << QStringList{u"open"_s, u"chapter:10,4,6"_s, u"all:0"_s, u"count1:25"_s}  //
            << false << true << u"111"_s << true << u"25,4,6"_s << true << true;
        QTest::newRow("the caption unticks all")
            << QStringList{u"open"_s, u"chapter:10,4,6"_s, u"caption"_s}  //
            << false << true << u"111"_s << true << u"10,4,6"_s << true << true;
        // The partly empty chapter had unticked the box for all types, so a single click ticks it
        // and locks the fields with the 0 still in them.
        QTest::newRow("the caption ticks all again")
            << QStringList{u"open"_s, u"chapter:10,0,5"_s, u"caption"_s}  //
            << true << true << u"111"_s << false << u"10,0,5"_s << false << true;
        // The click gets through although the box is disabled, and it unlocks the type boxes and
        // fields too. Start stays off, as the chapter has no questions.
        QTest::newRow("the caption flips even a disabled box")
            << QStringList{u"open"_s, u"chapter:0,0,0"_s, u"caption"_s}  //
            << false << false << u"111"_s << true << u"0,0,0"_s << true << false;
        // Clicks on the type boxes and typing do respect the lock, unlike the caption: neither the
        // tick nor the count changes.
        QTest::newRow("locked controls ignore clicks and typing")
            << QStringList{u"open"_s, u"chapter:10,4,6"_s, u"type1:0"_s, u"count2:1"_s}  //
            << true << true << u"111"_s << false << u"10,4,6"_s << false << true;
        // Reopening does not clear the fields, so the typed 3 is still there. Start waits for a
        // chapter to be shown again.
        QTest::newRow("reopening locks the old texts and disables start")
            << QStringList{u"open"_s, u"chapter:10,0,5"_s, u"count1:3"_s, u"open"_s}  //
            << true << true << u"111"_s << false << u"3,0,5"_s << false << false;
    }
    void settingRules() {
        QFETCH(QStringList, script);
        QFETCH(bool, allChecked);
        QFETCH(bool, allEnabled);
        QFETCH(QString, boxes);
        QFETCH(bool, boxesEnabled);
        QFETCH(QString, fields);
        QFETCH(bool, fieldsEnabled);
        QFETCH(bool, start);

        zr::PracticeSetup setup;
        run(setup, script);
        QCOMPARE(setup.allBox().checked, allChecked);
        QCOMPARE(setup.allBox().enabled, allEnabled);
        QString ticks;
        QStringList texts;
        for (QuestionType type : zr::kQuestionTypes) {
            ticks += setup.typeBox(type).checked ? u'1' : u'0';
            texts << setup.countField(type).text;
            // All three types share one lock, so a single expected value serves each of them;
            // ticks and texts can differ by type and are gathered for one comparison after the
            // loop.
            QCOMPARE(setup.typeBox(type).enabled, boxesEnabled);
            QCOMPARE(setup.countField(type).enabled, fieldsEnabled);
        }
        QCOMPARE(ticks, boxes);
        QCOMPARE(texts.join(u','), fields);
        QCOMPARE(setup.startEnabled(), start);
    }

    void chapterLabels_data() {
        QTest::addColumn<QString>("counts");
        QTest::addColumn<QStringList>("countTexts");
        QTest::addColumn<QStringList>("pointsTexts");
        QTest::addColumn<QString>("total");
        // Multiple choice has 0 questions here and still shows its points. The points disappear
        // when the whole chapter is empty, as in the next row, not when a single type is. The
        // total is 10 + 0 + 5 = 15.
        QTest::newRow("with questions")
            << u"10,0,5"_s << QStringList{u"10"_s, u"0"_s, u"5"_s}
            << QStringList{u"题,每题0.5分"_s, u"题,每题1分"_s, u"题,每题0.5分"_s} << u"15"_s;
        QTest::newRow("without questions") << u"0,0,0"_s << QStringList{u"0"_s, u"0"_s, u"0"_s}
                                           << QStringList{u"题"_s, u"题"_s, u"题"_s} << u"0"_s;
    }
    void chapterLabels() {
        QFETCH(QString, counts);
        QFETCH(QStringList, countTexts);
        QFETCH(QStringList, pointsTexts);
        QFETCH(QString, total);
        zr::PracticeSetup setup;
        setup.openPanel(u"30"_s);
        // A course with chapters puts the prompt in place of a chapter name and shows the list;
        // the name appears once showChapter() is called.
        setup.showCourse(true);
        QCOMPARE(setup.chapterText(), u"请选择章节..."_s);
        QVERIFY(setup.chapterListVisible());
        // The fetched column is a local variable named counts and hides the helper function, so
        // the call needs the leading colons.
        setup.showChapter(u"C7"_s, u"第七章 数据库"_s, ::counts(counts));
        QCOMPARE(setup.chapterText(), u"第七章 数据库"_s);
        QCOMPARE(setup.totalText(), total);
        for (QuestionType type : zr::kQuestionTypes) {
            const int i = zr::typeIndex(type);
            QCOMPARE(setup.typeCountText(type), countTexts[i]);
            QCOMPARE(setup.pointsText(type), pointsTexts[i]);
            QCOMPARE(setup.countField(type).maximum, countTexts[i].toInt());
        }
    }

    void courseWithoutChaptersClearsTheChapter() {
        zr::PracticeSetup setup;
        setup.openPanel(u"30"_s);
        setup.showCourse(true);
        setup.showChapter(u"C1"_s, u"第一章"_s, counts(u"1,1,1"_s));
        // Switching to a course without chapters empties the chapter text and hides the list, but
        // it does not undo what showing the chapter did for the start button.
        setup.showCourse(false);
        QCOMPARE(setup.chapterText(), QString());
        QVERIFY(!setup.chapterListVisible());
        // The start button keeps its state.
        QVERIFY(setup.startEnabled());
    }

    // The pace goes to the value passed at reopening, 20, and not back to the first 30 or the
    // typed 45. The type count labels return to 0, while the texts in the count fields survive, as
    // settingRules() shows.
    void reopeningResetsPaceAndTypeCounts() {
        zr::PracticeSetup setup;
        setup.openPanel(u"30"_s);
        setup.showChapter(u"C1"_s, u"第一章"_s, counts(u"3,2,1"_s));
        setup.editPace(u"45"_s);
        setup.openPanel(u"20"_s);
        QCOMPARE(setup.paceText(), u"20"_s);
        for (QuestionType type : zr::kQuestionTypes) {
            QCOMPARE(setup.typeCountText(type), u"0"_s);
        }
    }

    // The size changes for whole numbers above 0 and otherwise stays at 12. The taken column is
    // the return value of editFont().
    void fontPreview_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("taken");
        QTest::addColumn<int>("size");
        QTest::newRow("a size") << u"14"_s << true << 14;
        QTest::newRow("blanks around") << u" 9 "_s << true << 9;
        QTest::newRow("letters") << u"abc"_s << false << 12;
        QTest::newRow("empty") << QString() << false << 12;
        QTest::newRow("zero") << u"0"_s << false << 12;
        QTest::newRow("negative") << u"-3"_s << false << 12;
        QTest::newRow("fraction") << u"12.5"_s << false << 12;
    }
    void fontPreview() {
        QFETCH(QString, text);
        QFETCH(bool, taken);
        QFETCH(int, size);
        zr::PracticeSetup setup;
        QCOMPARE(setup.previewFontSize(), 12);
        QCOMPARE(setup.editFont(text), taken);
        QCOMPARE(setup.previewFontSize(), size);
        // The typed text is kept exactly, whether it was taken or not: " 9 " keeps its blanks
        // although the size becomes 9.
        QCOMPARE(setup.fontText(), text);
    }

    void settingsForTheBuilder() {
        zr::PracticeSetup setup;
        setup.openPanel(u"30"_s);
        // A chapter with an empty type is needed here: it leaves the count fields unlocked, so
        // that the typed 3 in the next step is accepted.
        setup.showChapter(u"C4"_s, u"第四章"_s, counts(u"10,0,5"_s));
        setup.editCount(QuestionType::Single, u"3"_s);
        setup.tickPace(false);
        // The pace text is still taken with its box unticked, so the settings carry both the
        // unticked state and the text 25.
        setup.editPace(u"25"_s);
        setup.tickRandom(false);
        setup.editFont(u"14"_s);
        const zr::PracticeSettings settings = setup.settings();
        QCOMPARE(settings.chapterId, u"C4"_s);
        QCOMPARE(settings.attemptKind, u"章节练习"_s);
        // The inner parentheses keep the commas of the braced list from being read as further
        // macro arguments.
        QCOMPARE(settings.countTexts, (zr::PerType<QString>{{u"3"_s, u"0"_s, u"5"_s}}));
        QVERIFY(!settings.paceTicked);
        QCOMPARE(settings.paceText, u"25"_s);
        QVERIFY(!settings.randomOrder);
        QCOMPARE(settings.fontText, u"14"_s);
    }
};

// The setup logic runs without widgets, so a main() without a GUI application is enough.
QTEST_GUILESS_MAIN(SetupTest)
#include "SetupTest.moc"
