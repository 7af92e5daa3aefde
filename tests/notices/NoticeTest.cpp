/*
 * Checks the parts of the notice and update logic that work without a window: reading a notice
 * file, counting ticks, placing the pop-up, comparing list times and building the updater's
 * arguments. File tests write exact bytes into a temporary folder and read them back through the
 * function under test. The tick and slide tests call one function over and over, as a timer would,
 * and compare the whole sequence of results.
 */
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

#include "notices/Notice.h"
#include "notices/UpdateCheck.h"
#include "storage/Errors.h"

using namespace Qt::StringLiterals;

namespace {

// Writes the bytes unchanged and returns the path. The file is closed when the function returns,
// so the content is on disk before a reader opens it.
QString writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& content) {
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        qFatal("cannot write %s", qPrintable(path));
    }
    file.write(content);
    return path;
}

}  // namespace

class NoticeTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void noticeFile() {
        QTemporaryDir dir;
        // A missing file, a file without a [main] section and an empty alter_con all give no
        // notice, not an error.
        QVERIFY(!zr::readNotice(dir.filePath(u"none.ini"_s)));
        QVERIFY(!zr::readNotice(writeFile(dir, u"a.ini"_s, "[other]\nalter_con=x\n")));
        QVERIFY(!zr::readNotice(writeFile(dir, u"b.ini"_s, "[main]\nalter_con=\n")));
        const std::optional<zr::Notice> bare =
            zr::readNotice(writeFile(dir, u"c.ini"_s, "[main]\nalter_con=新题库已发布\n"));
        QVERIFY(bare);
        QCOMPARE(bare->text, u"新题库已发布"_s);
        // The link is optional: without alter_url the notice is still valid and its url is empty.
        QCOMPARE(bare->url, QString());
        const std::optional<zr::Notice> linked = zr::readNotice(
            writeFile(dir, u"d.ini"_s, "[main]\nalter_con=see\nalter_url=http://example.org/n\n"));
        QCOMPARE(linked->url, u"http://example.org/n"_s);
    }

    // Authors on the desktop save in its code page as often as in UTF-8, and their editors
    // may start the file with a byte-order mark and end lines with CRLF.
    void noticeFileInEitherEncoding_data() {
        QTest::addColumn<QByteArray>("encoding");
        QTest::addColumn<bool>("mark");
        QTest::addColumn<QString>("lineEnd");
        QTest::newRow("UTF-8") << QByteArray("UTF-8") << false << u"\n"_s;
        // GB18030 extends GBK and encodes the characters GBK has with the same bytes, so this
        // codec yields what a GBK editor would save.
        QTest::newRow("GBK") << QByteArray("GB18030") << false << u"\n"_s;
        QTest::newRow("UTF-8 with a mark, CRLF") << QByteArray("UTF-8") << true << u"\r\n"_s;
        QTest::newRow("GBK, CRLF") << QByteArray("GB18030") << false << u"\r\n"_s;
    }
    void noticeFileInEitherEncoding() {
        QFETCH(QByteArray, encoding);
        QFETCH(bool, mark);
        QFETCH(QString, lineEnd);
        QString content =
            u"[main]\nalter_con=新题库已发布，请及时升级\nalter_url=http://example.org/公告\n"_s;
        // Line ends are changed before encoding, so the reader meets them as the editor would have
        // saved them.
        content.replace(u"\n"_s, lineEnd);
        QStringEncoder encoder(encoding.constData(), mark ? QStringEncoder::Flag::WriteBom
                                                          : QStringEncoder::Flag::Default);
        // Which codecs exist depends on how Qt was built; an unknown name gives an invalid
        // encoder, and the test stops here instead of comparing garbled text.
        QVERIFY(encoder.isValid());
        const QByteArray bytes = encoder.encode(content);
        QTemporaryDir dir;
        const std::optional<zr::Notice> notice = zr::readNotice(writeFile(dir, u"n.ini"_s, bytes));
        QVERIFY(notice);
        // Exact matches, so neither a leftover carriage return nor a wrongly decoded character
        // gets through.
        QCOMPARE(notice->text, u"新题库已发布，请及时升级"_s);
        QCOMPARE(notice->url, u"http://example.org/公告"_s);
    }

    // The function advances the caller's counter. It stays true on the seventh call, so the result
    // means "six or more ticks" and does not single out one tick.
    void sixthTickRunsTheCheck() {
        int ticks = 0;
        QList<bool> due;
        for (int i = 0; i < 7; ++i) {
            due << zr::noticeTickDue(ticks);
        }
        QCOMPARE(due, (QList<bool>{false, false, false, false, false, true, true}));
    }

    void popUpRisesAndCountsDown() {
        const QRect screen(0, 0, 1280, 1000);  // available area above a 24-pixel panel
        const QSize size(258, 184);
        QPoint at = zr::popUpStart(screen, size);
        // The start is 10 pixels from the right edge and 50 above the bottom: (1012, 950).
        QCOMPARE(at, QPoint(1280 - 258 - 10, 1000 - 50));
        int steps = 0;
        // The slide returns the next position, or nothing once the pop-up is at rest, which ends
        // the loop.
        while (const std::optional<QPoint> next = zr::popUpSlide(at, screen, size)) {
            at = *next;
            ++steps;
        }
        // It rests with its bottom a little more than 40 pixels above the area's bottom.
        QVERIFY(at.y() + size.height() < 1000 - 40);
        QVERIFY(at.y() + size.height() >= 1000 - 40 - 3);
        // The top goes from 950 towards 776 in steps of 3. After 174 / 3 = 58 steps the bottom is
        // at exactly 960, which is not yet above the limit, so a 59th step brings the top to 773
        // and the bottom to 957.
        QCOMPARE(steps, (1000 - 50 - (1000 - 184 - 40)) / 3 + 1);

        int ticks = 0;
        QStringList captions;
        // Each call advances the counter and returns a caption, from 20 down to 1; the next call
        // returns nothing. There is no caption with 0.
        while (const std::optional<QString> caption = zr::countdownCaption(ticks)) {
            captions << *caption;
        }
        QCOMPARE(captions.size(), 20);
        QCOMPARE(captions.first(), u"信息提示窗(20)"_s);
        QCOMPARE(captions.last(), u"信息提示窗(1)"_s);
    }

    void listTimes_data() {
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("local");
        QTest::addColumn<bool>("newer");
        QTest::newRow("equal") << u"2024-03-15"_s << u"2024-03-15"_s << false;
        QTest::newRow("a minute later") << u"2024-03-15 10:01"_s << u"2024-03-15 10:00"_s << true;
        QTest::newRow("older") << u"2024-03-01"_s << u"2024-03-15"_s << false;
        // A stored date alone is its start, so a list of that day's morning is newer.
        QTest::newRow("date against time") << u"2024-03-15 08:00"_s << u"2024-03-15"_s << true;
    }
    void listTimes() {
        QFETCH(QString, server);
        QFETCH(QString, local);
        QFETCH(bool, newer);
        // Equal and older lists both count as not newer, so only the Newer result is told apart
        // here.
        QCOMPARE(zr::compareListTimes(server, local) == zr::ListComparison::Newer, newer);
    }

    void unreadableListTime() {
        // The server's time comes first and the stored one second; the two fail with different
        // texts.
        QVERIFY_THROWS_EXCEPTION(zr::InputError, zr::compareListTimes(u"soon"_s, u"2024-03-15"_s));
        // The stored time is named where it lives, after a text the user can read.
        try {
            // A plain try block, because the message has to be read and the macro above checks
            // only the exception's type.
            zr::compareListTimes(u"2024-03-15"_s, u"later"_s);
            QFAIL("an unreadable stored time was compared");
        } catch (const zr::InputError& error) {
            QVERIFY2(error.message().startsWith(u"更新列表的时间无法识别"_s),
                     qPrintable(error.message()));
            QVERIFY2(error.message().contains(u"main.ini [config] update_before_time: \"later\""_s),
                     qPrintable(error.message()));
        }
        QTemporaryDir dir;
        // Only the first line is returned, without its CRLF; the file names after it are ignored.
        QCOMPARE(zr::readListFirstLine(
                     writeFile(dir, u"up.txt"_s, "2024-03-15 10:00\r\n\r\nsys.htm\r\n")),
                 u"2024-03-15 10:00"_s);
        // A missing list is an error, unlike a missing notice file, which just means there is no
        // notice.
        QVERIFY_THROWS_EXCEPTION(zr::FileError, zr::readListFirstLine(dir.filePath(u"no.txt"_s)));
        // The order matters to the updater: the address first, then the time, which stays one
        // argument despite its space.
        QCOMPARE(zr::updaterArguments(u"http://h/u/"_s, u"2024-03-15 10:00"_s),
                 (QStringList{u"http://h/u/"_s, u"2024-03-15 10:00"_s}));
    }
};

// A core application without a GUI is enough, since points, sizes and rectangles need no window
// system.
QTEST_GUILESS_MAIN(NoticeTest)
#include "NoticeTest.moc"
