/*
 * Checks the texts and lists the practice window offers for choosing a course and a chapter. The
 * first test cuts and pads chapter names to captions of exactly 32 bytes in GB18030, where a
 * letter takes one byte and a common Chinese character two. The others fill a fresh database
 * through PracticeBank and compare what ChapterCatalog reads from it: courses, chapter buttons,
 * question counts and chapter names, along with the messages for empty lists.
 */
#include <QStringEncoder>
#include <QTest>

#include "PracticeBank.h"
#include "TempProgramFolder.h"
#include "practice/ChapterCatalog.h"
#include "quiz/ChapterCaption.h"

using namespace Qt::StringLiterals;

namespace {

QString repeated(const QString& piece, int times) {
    QString text;
    for (int i = 0; i < times; ++i) {
        text += piece;
    }
    return text;
}

// Measures with Qt's own converter, so that zr::gb18030Length is checked against an independent
// count and not only against itself.
QByteArray gb(const QString& text) {
    QStringEncoder encoder("GB18030");
    return encoder.encode(text);
}

}  // namespace

class CatalogTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A name longer than 28 bytes is cut after byte 28, or after byte 29 when a two-byte character
    // begins on byte 28. Blanks then fill it up to 32 bytes: 4 after 28 letters, 3 after a 29-byte
    // cut, 12 after a whole name of 20 bytes and 6 where the four-byte character is dropped after
    // 26.
    void captionCut_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("kept");  // the caption before its padding
        const QString han = u"章"_s;
        // "A" first puts every Chinese character on an even byte, so byte 28 starts one.
        QTest::newRow("40 bytes, byte 28 starts a character: 29 bytes")
            << u"A"_s + repeated(han, 19) + u"B"_s << u"A"_s + repeated(han, 14);
        QTest::newRow("40 letters: 28 letters") << repeated(u"x"_s, 40) << repeated(u"x"_s, 28);
        QTest::newRow("20 bytes stay whole") << repeated(han, 10) << repeated(han, 10);
        QTest::newRow("28 bytes stay whole") << repeated(han, 14) << repeated(han, 14);
        QTest::newRow("29 letters: 28") << repeated(u"y"_s, 29) << repeated(u"y"_s, 28);
        // Byte 28 is the second half of a character here; one byte more would split the next.
        QTest::newRow("byte 28 ends a character: no half character")
            << repeated(han, 20) << repeated(han, 14);
        // A four-byte character from byte 27 to 30 does not fit within 28 bytes.
        QTest::newRow("four-byte character across the cut")
            << repeated(u"z"_s, 26) + u"😀"_s + u"tail"_s << repeated(u"z"_s, 26);
        QTest::newRow("blanks around the name are dropped")
            << u"  第三章 网络  "_s << u"第三章 网络"_s;
    }
    void captionCut() {
        QFETCH(QString, name);
        QFETCH(QString, kept);
        const QString caption = zr::chapterCaption(name);
        QVERIFY2(caption.startsWith(kept), qPrintable(caption));
        const QString padding = caption.mid(kept.size());
        // Whatever follows the kept part must be blanks only. If the cut let one character too
        // many through, it would land in this remainder and fail here.
        QCOMPARE(padding, QString(padding.size(), u' '));
        QCOMPARE(gb(caption).size(), 32);
        QCOMPARE(zr::gb18030Length(caption), 32);
        QCOMPARE(gb(kept).size() + padding.size(), 32);
    }

    void coursesInWrittenOrder() {
        zr::test::TempProgramFolder folder;
        zr::Database db = folder.open();
        zr::test::PracticeBank bank(db);
        // M9 is added before M1 so that a list sorted by id would come out the other way round and
        // fail.
        bank.addCourse(u"M9"_s, u"数据库原理"_s);
        bank.addCourse(u"M1"_s, u"计算机基础"_s);
        const zr::CourseList list = zr::ChapterCatalog(db).courses();
        QVERIFY(!list.emptyMessage);
        QCOMPARE(list.courses.size(), 2);
        QCOMPARE(list.courses[0].id, u"M9"_s);
        QCOMPARE(list.courses[0].name, u"数据库原理"_s);
        QCOMPARE(list.courses[1].id, u"M1"_s);
    }

    void noCourseEndsTheProgram() {
        zr::test::TempProgramFolder folder;
        zr::Database db = folder.open();
        const zr::CourseList list = zr::ChapterCatalog(db).courses();
        QVERIFY(list.courses.isEmpty());
        // The optional has to be checked before the lines below read through it, and QVERIFY
        // leaves the test if it is empty.
        QVERIFY(list.emptyMessage);
        QCOMPARE(list.emptyMessage->text, u"当前课程记录为零,无法进行练习,即将退出...."_s);
        QCOMPARE(list.emptyMessage->caption, u"错误信息"_s);
    }

    void chapterButtons() {
        zr::test::TempProgramFolder folder;
        zr::Database db = folder.open();
        zr::test::PracticeBank bank(db);
        bank.fillStandard();
        // The name comes to 7 + 4 * 14 = 63 bytes, well past the cut. Its caption keeps 7 bytes
        // plus eleven two-byte characters, which makes 29.
        const QString longName = u"第三章 "_s + repeated(u"很长的章节名称"_s, 4);
        bank.addChapter(u"C3"_s, longName, u"M1"_s);
        bank.addCourse(u"M2"_s, u"其他课程"_s);
        bank.addChapter(u"D1"_s, u"别的章节"_s, u"M2"_s);

        const zr::ChapterList list = zr::ChapterCatalog(db).chapters(u"M1"_s);
        QVERIFY(!list.emptyMessage);
        // Chapters only (the paper P1 is left out), in written order, of this course only.
        QCOMPARE(list.buttons.size(), 3);
        const QStringList names{u"sC1"_s, u"sC2"_s, u"sC3"_s};
        // The long name keeps 29 bytes: "第三章 " takes 7, and byte 28 starts a character.
        const QStringList captions{u"第一章 计算机概述"_s, u"第二章 操作系统"_s,
                                   u"第三章 很长的章节名称很长的章"_s};
        for (int i = 0; i < 3; ++i) {
            const zr::ChapterButton& button = list.buttons[i];
            QCOMPARE(button.objectName, names[i]);
            // The button's object name is the chapter id with an "s" in front, and turning it back
            // must give the id unchanged, because that name is how a button is traced to its
            // chapter.
            QCOMPARE(zr::ChapterCatalog::chapterIdFromButton(button.objectName), names[i].mid(1));
            // The tops are 10, 40 and 70. With a height of 25 this leaves a gap of 5 between
            // neighbouring buttons.
            QCOMPARE(button.top, i * 30 + 10);
            QCOMPARE(button.left, 3);
            QCOMPARE(button.width, 250);
            QCOMPARE(button.height, 25);
            QCOMPARE(button.fontPointSize, 9);
            QCOMPARE(button.caption.trimmed(), captions[i]);
            QCOMPARE(zr::gb18030Length(button.caption), 32);
        }
        // The caption loses the end of a long name, so the tooltip has to carry it in full.
        QCOMPARE(list.buttons[2].toolTip, longName);
        QVERIFY(list.buttons[2].caption.size() < longName.size());
    }

    void courseWithoutChapters() {
        zr::test::TempProgramFolder folder;
        zr::Database db = folder.open();
        zr::test::PracticeBank bank(db);
        bank.addCourse(u"M1"_s, u"计算机基础"_s);
        // The last argument makes this entry a paper and not a chapter. A course that has only
        // papers must count as having no chapters.
        bank.addChapter(u"P1"_s, u"模拟试卷一"_s, u"M1"_s, u"2"_s);
        const zr::ChapterList list = zr::ChapterCatalog(db).chapters(u"M1"_s);
        QVERIFY(list.buttons.isEmpty());
        QVERIFY(list.emptyMessage);
        QCOMPARE(list.emptyMessage->text, u"当前章节记录为零...."_s);
        QCOMPARE(list.emptyMessage->caption, u"信息提醒"_s);
    }

    void questionCountsPerType() {
        zr::test::TempProgramFolder folder;
        zr::Database db = folder.open();
        zr::test::PracticeBank bank(db);
        bank.fillStandard();
        zr::ChapterCatalog catalog(db);
        const zr::QuestionCounts c1 = catalog.questionCounts(u"C1"_s);
        QCOMPARE(c1.total, 21);
        QCOMPARE(c1.byType[zr::QuestionType::Single], 10);
        QCOMPARE(c1.byType[zr::QuestionType::Multiple], 5);
        QCOMPARE(c1.byType[zr::QuestionType::Judge], 6);
        const zr::QuestionCounts c2 = catalog.questionCounts(u"C2"_s);
        QCOMPARE(c2.total, 2);
        QCOMPARE(c2.byType[zr::QuestionType::Single], 1);
        QCOMPARE(c2.byType[zr::QuestionType::Multiple], 1);
        // A type without questions in the chapter reads as 0, and below an unknown chapter gives a
        // total of 0 and no error.
        QCOMPARE(c2.byType[zr::QuestionType::Judge], 0);
        QCOMPARE(catalog.questionCounts(u"NONE"_s).total, 0);
    }

    void chapterNameOnlyForChapters() {
        zr::test::TempProgramFolder folder;
        zr::Database db = folder.open();
        zr::test::PracticeBank bank(db);
        bank.fillStandard();
        zr::ChapterCatalog catalog(db);
        QCOMPARE(catalog.chapterName(u"C2"_s), std::optional<QString>(u"第二章 操作系统"_s));
        // P1 exists in the standard bank, but as a paper, so it has no chapter name to return.
        QCOMPARE(catalog.chapterName(u"P1"_s), std::nullopt);
        // An id is a value, never part of the statement.
        QCOMPARE(catalog.chapterName(u"C1' or '1'='1"_s), std::nullopt);
    }
};

QTEST_GUILESS_MAIN(CatalogTest)
#include "CatalogTest.moc"
