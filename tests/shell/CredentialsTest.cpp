/*
 * Checks password hashing, the login test against the user table, and the storing of login
 * settings in both that table and the ini file. The cases that need a database open a temporary
 * folder of their own, so rows left by one cannot change another. Rows get in two ways: addUser
 * writes them directly, and storeLoginSettings writes them as the program does. Since hashes are
 * salted, the result is judged by asking checkLogin, not by comparing with an expected text.
 */
#include <QTest>

#include "TempProgramFolder.h"
#include "shell/Credentials.h"
#include "storage/IniFile.h"
#include "storage/Settings.h"

using namespace Qt::StringLiterals;

class CredentialsTest : public QObject {
    Q_OBJECT

    static void addUser(zr::Database& db, const QString& name, const QString& stored) {
        // Goes round storeLoginSettings on purpose: a repeated name or a plain-text password can
        // be set up only by writing the row directly.
        db.exec(u"insert into user_logon values (?, ?)"_s, {name, stored});
    }

    // Lowest rowid first, so this stays the same row when addUser appends another one later.
    static QString firstPass(zr::Database& db) {
        return db.scalar(u"select user_pass from user_logon order by rowid limit 1"_s).toString();
    }

private Q_SLOTS:
    void hashIsSaltedAndVerifies() {
        const QString first = zr::hashPassword(u"口令 pw"_s);
        const QString second = zr::hashPassword(u"口令 pw"_s);
        QVERIFY(first.startsWith(u"$argon2id$"_s));
        // The same password gives two different texts, so a stored hash can be checked only
        // through passwordMatches, never by hashing again and comparing.
        QVERIFY(first != second);
        QVERIFY(!first.contains(u"口令"_s));
        QVERIFY(zr::passwordMatches(first, u"口令 pw"_s));
        QVERIFY(zr::passwordMatches(second, u"口令 pw"_s));
        QVERIFY(!zr::passwordMatches(first, u"口令 PW"_s));
        QVERIFY(!zr::passwordMatches(first, QString()));
    }

    void login_data() {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("passwords");  // "#" prefix: stored as plain text
        QTest::addColumn<QString>("typedName");
        QTest::addColumn<QString>("typedPassword");
        QTest::addColumn<bool>("accepted");
        const QStringList one{u"张三"_s};
        QTest::newRow("one match") << one << QStringList{u"pw"_s} << u"张三"_s << u"pw"_s << true;
        QTest::newRow("wrong password")
            << one << QStringList{u"pw"_s} << u"张三"_s << u"pw2"_s << false;
        QTest::newRow("unknown name")
            << one << QStringList{u"pw"_s} << u"李四"_s << u"pw"_s << false;
        // Exactly one row has to match name and password together. Two full matches are refused,
        // while the next case passes because its second row fails on the password.
        QTest::newRow("two matching rows")
            << QStringList{u"张三"_s, u"张三"_s} << QStringList{u"pw"_s, u"pw"_s} << u"张三"_s
            << u"pw"_s << false;
        QTest::newRow("same name, other password")
            << QStringList{u"张三"_s, u"张三"_s} << QStringList{u"pw"_s, u"other"_s} << u"张三"_s
            << u"pw"_s << true;
        QTest::newRow("legacy plain text")
            << one << QStringList{u"#old"_s} << u"张三"_s << u"old"_s << true;
        QTest::newRow("legacy plain text, wrong")
            << one << QStringList{u"#old"_s} << u"张三"_s << u"Old"_s << false;
        QTest::newRow("empty name and password")
            << QStringList{QString()} << QStringList{u"#"_s} << QString() << QString() << true;
        QTest::newRow("empty table")
            << QStringList() << QStringList() << QString() << QString() << false;
        // Pasted into the SQL text, this name would make the condition true for the stored row;
        // bound as a value it is just a name nobody has.
        QTest::newRow("quote in the name is a value")
            << one << QStringList{u"pw"_s} << u"x' or '1'='1"_s << u"pw"_s << false;
    }
    void login() {
        QFETCH(QStringList, names);
        QFETCH(QStringList, passwords);
        QFETCH(QString, typedName);
        QFETCH(QString, typedPassword);
        QFETCH(bool, accepted);
        zr::test::TempProgramFolder folder;
        zr::Database db = folder.open();
        for (int i = 0; i < names.size(); ++i) {
            const QString& pass = passwords[i];
            // "#old" is stored as "old", while "pw" is hashed anew for each row, so the two equal
            // "pw" rows hold different texts that both verify.
            addUser(db, names[i], pass.startsWith(u'#') ? pass.mid(1) : zr::hashPassword(pass));
        }
        QCOMPARE(zr::checkLogin(db, typedName, typedPassword), accepted);
    }

    void storingSettings() {
        zr::test::TempProgramFolder folder;
        zr::Database db = folder.open();
        const QString ini = folder.iniPath();
        // Opens the file again at each call, so it sees what was really written to disk.
        const auto logon = [&] { return zr::IniFile(ini).value(u"config"_s, u"user_logon"_s); };

        // Switched on over an empty table: a row is appended.
        zr::storeLoginSettings(db, ini, true, u"张三"_s, u"pw"_s);
        QCOMPARE(logon(), u"T"_s);
        QVERIFY(zr::checkLogin(db, u"张三"_s, u"pw"_s));
        const QString hash = firstPass(db);

        // An empty password field keeps the stored one; the name changes.
        zr::storeLoginSettings(db, ini, true, u"李四"_s, QString());
        // Equal text proves the hash was left alone: hashing the same password again would have
        // brought a new salt.
        QCOMPARE(firstPass(db), hash);
        QVERIFY(zr::checkLogin(db, u"李四"_s, u"pw"_s));
        QCOMPARE(zr::storedLoginName(db), u"李四"_s);

        // Switched off: the row stays for later.
        zr::storeLoginSettings(db, ini, false, QString(), QString());
        QCOMPARE(logon(), u"F"_s);
        QCOMPARE(zr::storedLoginName(db), u"李四"_s);
        QCOMPARE(firstPass(db), hash);

        // Only the first row is ever edited.
        addUser(db, u"王五"_s, u"plain"_s);
        zr::storeLoginSettings(db, ini, true, u"赵六"_s, u"new"_s);
        QVERIFY(zr::checkLogin(db, u"赵六"_s, u"new"_s));
        QVERIFY(zr::checkLogin(db, u"王五"_s, u"plain"_s));
        // Two rows, the renamed first one and the one added above: the last store edited in place
        // and appended nothing.
        QCOMPARE(db.scalar(u"select count(*) from user_logon"_s).toInt(), 2);
    }

    void emptyPasswordOnNewRowStillLogsIn() {
        zr::test::TempProgramFolder folder;
        zr::Database db = folder.open();
        zr::storeLoginSettings(db, folder.iniPath(), true, QString(), QString());
        QVERIFY(zr::checkLogin(db, QString(), QString()));
        QVERIFY(!zr::checkLogin(db, QString(), u"x"_s));
    }
};

// Runs without a GUI application, so these tests need no display.
QTEST_GUILESS_MAIN(CredentialsTest)
#include "CredentialsTest.moc"
