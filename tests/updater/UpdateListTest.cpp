/*
 * Checks the text rules of the update list: reading its time, splitting its lines into entries,
 * deciding which entries may become files under data/, and turning an entry into a web address.
 * Table-driven tests run once per row of the matching _data slot. Refusal is signalled in two
 * ways: an unreadable time gives an empty optional, while an entry that is not allowed throws
 * InputError with the entry in its message. The link-crossing test builds a real folder tree,
 * because links exist only on disk.
 */
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "storage/Errors.h"
#include "storage/ListTime.h"
#include "updater/UpdateList.h"

using namespace Qt::StringLiterals;

class UpdateListTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void listTimes_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDateTime>("time");
        // An invalid QDateTime stands for text that must not be read as a time.
        const QDateTime none;
        QTest::newRow("date") << u"2026-12-01"_s << QDateTime(QDate(2026, 12, 1), QTime(0, 0));
        // Blanks around the text and one-digit months and days are accepted, and a missing clock
        // time means midnight.
        QTest::newRow("short parts, slashes")
            << u" 2026/1/5 "_s << QDateTime(QDate(2026, 1, 5), QTime(0, 0));
        QTest::newRow("with minutes")
            << u"2026-12-01 8:05"_s << QDateTime(QDate(2026, 12, 1), QTime(8, 5));
        QTest::newRow("with seconds")
            << u"2026-12-01 23:59:59"_s << QDateTime(QDate(2026, 12, 1), QTime(23, 59, 59));
        QTest::newRow("mixed separators") << u"2026-12/01"_s << none;
        // These two rows have the right shape but name a day or an hour that does not exist, so
        // matching the pattern alone is not enough.
        QTest::newRow("no such day") << u"2026-02-30"_s << none;
        QTest::newRow("no such hour") << u"2026-02-03 24:00"_s << none;
        QTest::newRow("words") << u"next week"_s << none;
        QTest::newRow("empty") << QString() << none;
    }
    void listTimes() {
        QFETCH(QString, text);
        QFETCH(QDateTime, time);
        const std::optional<QDateTime> read = zr::readListTime(text);
        // An empty optional becomes an invalid QDateTime here, which equals the `none` of the
        // refused rows, so one comparison serves both kinds of row.
        QCOMPARE(read.value_or(QDateTime()), time);
    }

    void listLines() {
        const zr::UpdateList list =
            zr::parseUpdateList("2026-12-01 08:00\r\nnotes\r\n sys.htm\r\n\r\na b.htm \r\n");
        QCOMPARE(list.listTime, u"2026-12-01 08:00"_s);
        // The time and the notes line are not entries. Blanks around an entry and an empty line in
        // the middle are kept, the carriage returns go, and the final line break adds no further
        // entry, so six line breaks leave three entries.
        QCOMPARE(list.entries, (QStringList{u" sys.htm"_s, QString(), u"a b.htm "_s}));
        // The leading blank of " sys.htm" does not hide the bank, but letter case does, as the
        // SYS.htm check below shows.
        QVERIFY(zr::isBankEntry(list.entries[0]));
        QVERIFY(zr::isBlankEntry(list.entries[1]));
        QVERIFY(!zr::isBankEntry(u"SYS.htm"_s));
        QCOMPARE(zr::parseUpdateList("2026-12-01").entries, QStringList());
    }

    void linkedTargets_data() {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("page") << u"page.htm"_s << true;
        // The sub-folder need not exist, and the trailing blank stays part of the target path.
        QTest::newRow("sub-folder, blanks") << u"media/第 1 课.mp4 "_s << true;
        QTest::newRow("parent") << u"../main.ini"_s << false;
        QTest::newRow("parent inside") << u"media/../../x"_s << false;
        QTest::newRow("absolute") << u"/etc/passwd"_s << false;
        QTest::newRow("drive") << u"c:x.htm"_s << false;
        QTest::newRow("backslash") << u"..\\main.ini"_s << false;
        QTest::newRow("folder only") << u"media/"_s << false;
        // isBankEntry does not take this spelling for the bank, yet it may not become a linked
        // file either, since some file systems would treat both names as one file.
        QTest::newRow("the bank, other case") << u"SYS.HTM"_s << false;
        QTest::newRow("the bank's journal") << u"sys.htm-wal"_s << false;
        // The leading "./" still leads to data/ itself, so comparing the raw text with the
        // reserved names would miss it.
        QTest::newRow("the bank's copy") << u"./sys.htm.bak"_s << false;
        QTest::newRow("the bank's shared memory") << u"sys.htm-shm"_s << false;
        QTest::newRow("the copy's journal") << u"sys.htm.bak-wal"_s << false;
        QTest::newRow("the copy's shared memory") << u"Sys.htm.bak-shm"_s << false;
        QTest::newRow("the copy's draft") << u"sys.htm.bak.draft"_s << false;
        // The bank's names are reserved directly under data/ only; the same name in a sub-folder
        // is an ordinary page.
        QTest::newRow("a page named like it, elsewhere") << u"old/sys.htm.bak"_s << true;
    }
    void linkedTargets() {
        QFETCH(QString, entry);
        QFETCH(bool, accepted);
        try {
            QCOMPARE(zr::linkedFileTarget(u"/prog"_s, entry), u"/prog/data/"_s + entry);
            // Reached only when nothing was thrown, so a row expecting refusal fails here.
            QVERIFY(accepted);
        } catch (const zr::InputError& error) {
            QVERIFY2(!accepted, qPrintable(error.message()));
            QVERIFY(error.message().contains(entry));
        }
    }

    // A link under data/ would carry a write outside it, whether a folder or the file is one.
    void linkedTargetsCrossingLinks_data() {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("through a linked folder") << u"media/lesson.mp4"_s << false;
        // media/new does not exist, so the link has to be noticed on a parent further up and not
        // just on the direct folder.
        QTest::newRow("deeper through it") << u"media/new/lesson.mp4"_s << false;
        QTest::newRow("a linked page") << u"page.htm"_s << false;
        QTest::newRow("a real folder") << u"guide/page.htm"_s << true;
        QTest::newRow("a new folder") << u"new/page.htm"_s << true;
    }
    void linkedTargetsCrossingLinks() {
        QFETCH(QString, entry);
        QFETCH(bool, accepted);
        QTemporaryDir dir;
        const QString program = dir.filePath(u"prog"_s);
        QVERIFY(QDir().mkpath(program + u"/data/guide"_s));
        QVERIFY(QDir().mkpath(dir.filePath(u"elsewhere"_s)));
        QVERIFY(QFile::link(dir.filePath(u"elsewhere"_s), program + u"/data/media"_s));
        // The file elsewhere/hostname is never created, so this link dangles. An existence test
        // follows links and would report page.htm as absent, yet the entry must still be refused.
        QVERIFY(QFile::link(dir.filePath(u"elsewhere/hostname"_s), program + u"/data/page.htm"_s));
        try {
            QCOMPARE(zr::linkedFileTarget(program, entry), program + u"/data/"_s + entry);
            QVERIFY(accepted);
        } catch (const zr::InputError& error) {
            QVERIFY2(!accepted, qPrintable(error.message()));
            QVERIFY(error.message().contains(entry));
        }
    }

    void addresses() {
        // Left as they are, "#" would begin a fragment and "?" a query, and the server would be
        // asked for a different file.
        QCOMPARE(zr::entryAddress(u"http://h/u/"_s, u"a b#1?.htm"_s),
                 u"http://h/u/a%20b%231%3F.htm"_s);
    }
};

QTEST_GUILESS_MAIN(UpdateListTest)
#include "UpdateListTest.moc"
