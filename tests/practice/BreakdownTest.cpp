#include <QLabel>
#include <QTest>

#include "PracticeBank.h"
#include "TempProgramFolder.h"
#include "exam/ui/ExamResultBox.h"
#include "platform/ui/Theme.h"
#include "practice/ui/PracticeResultBox.h"
#include "quiz/AttemptBreakdown.h"
#include "quiz/ui/BreakdownChart.h"

using namespace Qt::StringLiterals;

namespace zr::test {

namespace {

const QString kKey = u"20240315093000"_s;

// One bar as "name rate%", with " !" when it is the weakest of its group.
QStringList texts(const QList<BreakdownBar>& bars) {
    QStringList shown;
    for (const BreakdownBar& bar : bars) {
        shown << u"%1 %2%%3"_s.arg(bar.name)
                     .arg(qRound(bar.percent()))
                     .arg(bar.weakest ? u" !"_s : QString());
    }
    return shown;
}

// The same as the chart draws it: the warning colour marks the weakest.
QStringList texts(const QList<ChartBar>& bars) {
    QStringList shown;
    for (const ChartBar& bar : bars) {
        QString colour;
        if (bar.colour == themeColour(ColourRole::Danger)) {
            colour = u" !"_s;
        } else if (bar.colour != themeColour(ColourRole::Accent)) {
            colour = u" ?"_s;
        }
        shown << u"%1 %2%%3"_s.arg(bar.name).arg(qRound(bar.percent)).arg(colour);
    }
    return shown;
}

}  // namespace

/// An attempt's accuracy by type and by chapter, counted in points over all its records as
/// the result's rate is, with the weakest bars of each group in the warning colour, as both
/// result boxes (practice and exam) show it.
class BreakdownTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { qputenv("QT_QPA_PLATFORM", "offscreen"); }

    void breakdownOfAnAttempt_data() {
        // Records of the standard bank: question, answered, right, points. C1 holds S10,
        // S09 (single), M05 (multiple) and J06 (true/false); C2 X1 (single) and X3
        // (multiple); paper P1 X2 (true/false). Chapters come in written order: C1, P1, C2.
        QTest::addColumn<QStringList>("records");
        QTest::addColumn<QStringList>("types");
        QTest::addColumn<QStringList>("chapters");
        QTest::newRow("types and chapters in points")
            << QStringList{u"S10 1 1 1.0"_s, u"S09 1 0 0.5"_s, u"J06 1 1 0.5"_s, u"X3 0 0 1.0"_s}
            << QStringList{u"单选题 67%"_s, u"多选题 0% !"_s, u"判断题 100%"_s}
            << QStringList{u"第一章 计算机概述 75%"_s, u"第二章 操作系统 0% !"_s};
        QTest::newRow("three chapters, two tied weakest")
            << QStringList{u"S10 1 1 0.5"_s, u"S09 1 0 0.5"_s, u"X1 1 1 0.5"_s, u"X3 1 0 0.5"_s,
                           u"X2 1 1 1.0"_s}
            << QStringList{u"单选题 67%"_s, u"多选题 0% !"_s, u"判断题 100%"_s}
            << QStringList{u"第一章 计算机概述 50% !"_s, u"模拟试卷一 100%"_s,
                           u"第二章 操作系统 50% !"_s};
        QTest::newRow("all alike: none is the weakest")
            << QStringList{u"S10 1 1 0.5"_s, u"J06 1 1 0.5"_s, u"X1 1 1 0.5"_s}
            << QStringList{u"单选题 100%"_s, u"判断题 100%"_s}
            << QStringList{u"第一章 计算机概述 100%"_s, u"第二章 操作系统 100%"_s};
        QTest::newRow("unanswered counts as wrong; one chapter has no chapter bars")
            << QStringList{u"S10 0 0 0.5"_s, u"S09 1 1 0.5"_s, u"M05 0 0 1.0"_s}
            << QStringList{u"单选题 50%"_s, u"多选题 0% !"_s} << QStringList{};
        QTest::newRow("no records") << QStringList{} << QStringList{} << QStringList{};
    }

    void breakdownOfAnAttempt() {
        QFETCH(QStringList, records);
        QFETCH(QStringList, types);
        QFETCH(QStringList, chapters);
        TempProgramFolder folder;
        Database db = folder.open();
        PracticeBank(db).fillStandard();
        for (const QString& record : std::as_const(records)) {
            const QStringList f = record.split(u' ');
            db.exec(
                u"insert into test_page (page_id, p_id, p_answer, p_first_answer, p_do_yn,"
                u" p_real_yn, p_score) values (?, ?, 'A', 'A', ?, ?, ?)"_s,
                {kKey, f[0], f[1].toInt(), f[2].toInt(), f[3].toDouble()});
        }
        const AttemptBreakdown breakdown = attemptBreakdown(db, kKey);
        QCOMPARE(texts(breakdown.byType), types);
        QCOMPARE(texts(breakdown.byChapter), chapters);

        PracticeResultBox practice(nullptr);
        ExamResultBox exam(nullptr);
        for (BreakdownChart* chart : {practice.breakdown(), exam.breakdown()}) {
            chart->showBreakdown(breakdown);
            QCOMPARE(texts(chart->typeBars()), types);
            QCOMPARE(texts(chart->chapterBars()), chapters);
            // Each group under its heading, which says how it counts; without records a
            // sentence in their place.
            const auto shown = [chart](const QString& name) {
                return !chart->findChild<QLabel*>(name)->isHidden();
            };
            QCOMPARE(shown(u"breakdownTypes"_s), !types.isEmpty());
            QCOMPARE(shown(u"breakdownChapters"_s), !chapters.isEmpty());
            QCOMPARE(shown(u"breakdownEmpty"_s), types.isEmpty());
            QVERIFY(chart->findChild<QLabel*>(u"breakdownTypes"_s)
                        ->text()
                        .contains(u"未作答的题计为答错"_s));
        }
    }
};

}  // namespace zr::test

QTEST_MAIN(zr::test::BreakdownTest)
#include "BreakdownTest.moc"
