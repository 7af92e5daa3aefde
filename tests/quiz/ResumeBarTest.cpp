/*
 * Shows a bar with two unfinished attempts at several widths and checks where its label breaks
 * into lines. The parts from unfinishedAttemptParts are the reference: the lines must join back to
 * them, no part may be cut, and there may be no more lines than the room forces. Every measurement
 * uses the label's own font and contents rectangle, so the checks follow the font in use.
 */
#include <QComboBox>
#include <QLabel>
#include <QTest>

#include "quiz/ui/ResumeBar.h"

using namespace Qt::StringLiterals;

namespace {

zr::UnfinishedAttempt attempt(const QString& section, const QDateTime& touched) {
    zr::UnfinishedAttempt a;
    a.pageId = u"20240315093000"_s;
    a.attemptKind = u"章节练习"_s;
    a.courseName = u"计算机基础"_s;
    a.sectionName = section;
    a.total = 3;
    a.point.answered = 2;
    a.touched = touched;
    return a;
}

}  // namespace

/// The bar of unfinished attempts as it is drawn: its words break only between their parts,
/// beside the drop-down and at any width.
class ResumeBarTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void wordsBreakBetweenParts_data() {
        QTest::addColumn<int>("width");
        QTest::newRow("wide") << 1400;
        QTest::newRow("beside the drop-down") << 640;
        QTest::newRow("narrow") << 360;
    }
    void wordsBreakBetweenParts() {
        QFETCH(int, width);
        const QDateTime touched(QDate(2024, 3, 15), QTime(9, 32));
        const QList<zr::UnfinishedAttempt> attempts{
            attempt(u"第一章 计算机概述与发展简史"_s, touched),
            attempt(u"第二章"_s, touched.addSecs(-600))};
        zr::ResumeBar bar;
        bar.showAttempts(attempts);
        bar.resize(width, bar.sizeHint().height());
        bar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&bar));
        QVERIFY(bar.findChild<QComboBox*>(u"resumeChoice"_s)->isVisible());
        auto* words = bar.findChild<QLabel*>(u"resumeText"_s);
        const QStringList parts = zr::unfinishedAttemptParts(attempts.first());
        // Retries while events run, so text laid out after the window is exposed still counts.
        QTRY_COMPARE(words->text().remove(u'\n'), parts.join(QString()));
        const QStringList lines = words->text().split(u'\n');
        const int room = words->contentsRect().width();
        for (const QString& line : lines) {
            // Strips whole parts off the front in order, so anything left over is a piece of a cut
            // part. For parts A, B, C the line "BC" passes over A, loses B, then C, and ends
            // empty.
            QString rest = line;
            for (const QString& part : parts) {
                if (rest.startsWith(part)) {
                    rest.remove(0, part.size());
                }
            }
            QVERIFY2(rest.isEmpty(), qPrintable(u"a part cut in: "_s + line));
            // A part wider than the room cannot be broken, so it may overflow, but only alone on
            // its line.
            QVERIFY2(words->fontMetrics().horizontalAdvance(line) <= room || parts.contains(line),
                     qPrintable(u"wider than the room: "_s + line));
        }
        // As few lines as fit: a line and the first part of the next are wider than the room.
        for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
            const QString next = lines[i + 1];
            const auto first = std::find_if(parts.begin(), parts.end(),
                                            [&](const QString& p) { return next.startsWith(p); });
            QVERIFY(first != parts.end());
            QVERIFY(words->fontMetrics().horizontalAdvance(lines[i] + *first) > room);
        }
        QCOMPARE(lines.size() > 1,
                 words->fontMetrics().horizontalAdvance(parts.join(QString())) > room);
        // These widths must wrap; otherwise the loop over neighbouring lines would check nothing.
        if (width <= 640) {
            QVERIFY(lines.size() > 1);
        }
    }
};

QTEST_MAIN(ResumeBarTest)
#include "ResumeBarTest.moc"
