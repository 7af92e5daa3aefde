/*
 * Checks that a bank opens with its current password and no other tried here, and that changing
 * the password keeps every row. Each test builds a bank from folder c1 in a new SourceTree, calls
 * changePassword on it, then tries keys through opens() and compares exports through contents().
 * An empty key stands for a bank without a password. Both change tests also look for files left
 * beside the bank.
 */
#include <QDir>
#include <QFile>
#include <QTest>

#include "BankBuilder.h"
#include "BankExport.h"
#include "BankPassword.h"
#include "SourceTree.h"
#include "storage/Schema.h"

using namespace Qt::StringLiterals;
using zr::test::SourceTree;

namespace {

// Only DbError counts as "does not open"; any other exception leaves the helper and fails the
// test. The opened bank is a temporary that is closed at once, so it does not hold the file while
// a later step changes it.
bool opens(const QString& path, const QByteArray& key) {
    try {
        zr::openBank(path, key);
        return true;
    } catch (const zr::DbError&) {
        return false;
    }
}

// Every table of the bank as CSV text, to show a change of password kept every row.
QByteArray contents(const QString& path, const QByteArray& key, const QString& folder) {
    zr::Database db = zr::openBank(path, key);
    zr::bankio::exportBank(db, folder);
    QByteArray all;
    const QDir dir(folder);
    // Sorted by name, with the name put before each file's bytes, so two results are equal only if
    // the same tables hold the same text.
    for (const QString& name : dir.entryList({u"*.csv"_s}, QDir::Files, QDir::Name)) {
        QFile file(dir.filePath(name));
        if (file.open(QIODevice::ReadOnly)) {
            all += name.toUtf8() + '\n' + file.readAll();
        }
    }
    return all;
}

}  // namespace

class BankPasswordTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void builtBankOpensOnlyWithItsPassword() {
        SourceTree tree;
        const QString bank = tree.path(u"sys.htm"_s);
        zr::bankio::buildBank(bank, {tree.path(u"c1"_s)}, "题库-pw");
        QVERIFY(opens(bank, "题库-pw"));
        QVERIFY(!opens(bank, {}));
        // The start of the right password must not be enough.
        QVERIFY(!opens(bank, "题库"));
    }

    void passwordChanges_data() {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QByteArray>("after");
        QTest::newRow("set on a bank without one") << QByteArray() << QByteArray("pw");
        QTest::newRow("change") << QByteArray("pw") << QByteArray("新密码");
        QTest::newRow("remove") << QByteArray("pw") << QByteArray();
        // Here and in the next row both passwords are equal; the change must still succeed and
        // keep the bank usable.
        QTest::newRow("none stays none") << QByteArray() << QByteArray();
        QTest::newRow("same again") << QByteArray("pw") << QByteArray("pw");
    }
    void passwordChanges() {
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, after);
        SourceTree tree;
        const QString bank = tree.path(u"sys.htm"_s);
        zr::bankio::buildBank(bank, {tree.path(u"c1"_s)}, before);
        const QByteArray rows = contents(bank, before, tree.path(u"before"_s));

        zr::bankio::changePassword(bank, before, after);

        QVERIFY(opens(bank, after));
        // With equal passwords the old one is still the current one, so it has to open the bank.
        if (before != after) {
            QVERIFY(!opens(bank, before));
        }
        if (!after.isEmpty()) {
            QVERIFY2(!opens(bank, {}), "the bank opens without its password");
        }
        QCOMPARE(contents(bank, after, tree.path(u"after"_s)), rows);
        // The pattern also matches names such as sys.htm-wal, so a journal or working copy left
        // beside the bank fails the comparison.
        const QStringList left = QDir(tree.path()).entryList({u"sys.htm*"_s}, QDir::Files);
        QCOMPARE(left, QStringList{u"sys.htm"_s});
    }

    void wrongPasswordChangesNothing_data() {
        QTest::addColumn<QByteArray>("real");
        QTest::addColumn<QByteArray>("given");
        QTest::newRow("wrong password, in place") << QByteArray("pw") << QByteArray("pq");
        QTest::newRow("password missing") << QByteArray("pw") << QByteArray();
        // A password for a bank that has none is an error and is not ignored.
        QTest::newRow("password given for a plain bank") << QByteArray() << QByteArray("pw");
    }
    void wrongPasswordChangesNothing() {
        QFETCH(QByteArray, real);
        QFETCH(QByteArray, given);
        SourceTree tree;
        const QString bank = tree.path(u"sys.htm"_s);
        zr::bankio::buildBank(bank, {tree.path(u"c1"_s)}, real);
        // The old password has to be checked before anything changes: afterwards the real one
        // still opens the bank and "new" does not.
        QVERIFY_THROWS_EXCEPTION(zr::DbError, zr::bankio::changePassword(bank, given, "new"));
        QVERIFY(opens(bank, real));
        QVERIFY(!opens(bank, "new"));
        const QStringList left = QDir(tree.path()).entryList({u"sys.htm*"_s}, QDir::Files);
        QCOMPARE(left, QStringList{u"sys.htm"_s});
    }
};

QTEST_GUILESS_MAIN(BankPasswordTest)
#include "BankPasswordTest.moc"
