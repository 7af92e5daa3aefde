/*
 * Checks two small platform services through tables of rows: which addresses may be handed to
 * other programs, and whether the system's random numbers cover their range. Each _data function
 * fills the table, and the function of the same name runs once per row. The address rows need the
 * file that initTestCase creates beforehand.
 */
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include "platform/ExternalAddress.h"
#include "platform/SystemRandom.h"

using namespace Qt::StringLiterals;

class PlatformCoreTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // Set in initTestCase, which Qt Test runs before it calls the _data functions that read this
    // path.
    QString m_existing;

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(m_dir.isValid());
        m_existing = m_dir.filePath(u"课程讲义.zip"_s);
        QFile file(m_existing);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("PK");
    }

    void onlyWebAddressesAndExistingFilesOpen_data() {
        QTest::addColumn<QUrl>("url");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("http") << QUrl(u"http://www.example.com/ks/1.zip"_s) << true;
        QTest::newRow("https") << QUrl(u"https://example.com/"_s) << true;
        // QUrl turns the scheme into lower case when it parses, so this row expects the same
        // answer as "http".
        QTest::newRow("upper-case scheme") << QUrl(u"HTTP://example.com/"_s) << true;
        QTest::newRow("existing file") << QUrl::fromLocalFile(m_existing) << true;
        QTest::newRow("missing file")
            << QUrl::fromLocalFile(m_dir.filePath(u"gone.zip"_s)) << false;
        // The folder exists, so existence alone is not enough: a file: address must lead to a
        // file.
        QTest::newRow("folder") << QUrl::fromLocalFile(m_dir.path()) << false;
        // The scheme is right but the host between the slashes is empty, and that is refused.
        QTest::newRow("http without host") << QUrl(u"http:///ks/1.zip"_s) << false;
        QTest::newRow("ftp") << QUrl(u"ftp://example.com/1.zip"_s) << false;
        QTest::newRow("mail") << QUrl(u"mailto:someone@example.com"_s) << false;
        QTest::newRow("script") << QUrl(u"javascript:alert(1)"_s) << false;
        QTest::newRow("other program") << QUrl(u"steam://run/1"_s) << false;
        // The same existing file as in the "existing file" row, but without the file: scheme,
        // which is what makes the answer false.
        QTest::newRow("bare path") << QUrl(m_existing) << false;
        QTest::newRow("empty") << QUrl() << false;
        QTest::newRow("invalid") << QUrl(u"http://[::bad"_s) << false;
    }
    void onlyWebAddressesAndExistingFilesOpen() {
        QFETCH(QUrl, url);
        QFETCH(bool, allowed);
        QCOMPARE(zr::mayOpenExternally(url), allowed);
    }

    void systemRandomStaysInRange_data() {
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("highest");
        // For a positive n the highest value is n - 1; for zero and negative n the generator must
        // return 0 instead of failing.
        QTest::newRow("two") << 2 << 1;
        QTest::newRow("seven") << 7 << 6;
        QTest::newRow("one") << 1 << 0;
        QTest::newRow("empty range") << 0 << 0;
        QTest::newRow("negative range") << -5 << 0;
    }
    void systemRandomStaysInRange() {
        QFETCH(int, n);
        QFETCH(int, highest);
        zr::SystemRandom random;
        QSet<int> seen;
        for (int i = 0; i < 500; ++i) {
            const int value = random.bounded(n);
            // This bound and the count after the loop work together: with every value in 0..6,
            // seven different ones mean that each came up. For 7 the chance of missing one in 500
            // draws is about 7 * (6/7)^500, far below 1e-30.
            QVERIFY2(value >= 0 && value <= highest, qPrintable(QString::number(value)));
            seen.insert(value);
        }
        // 500 draws miss a value of a range this small only by a broken generator.
        QCOMPARE(seen.size(), highest + 1);
    }
};

// Needs no display, as it runs with a QCoreApplication and no widgets.
QTEST_GUILESS_MAIN(PlatformCoreTest)
#include "PlatformCoreTest.moc"
