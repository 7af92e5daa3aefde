#include <QFile>
#include <QProcess>
#include <QTest>

#include "SourceTree.h"
#include "storage/ValueCodec.h"

using namespace Qt::StringLiterals;
using zr::test::SourceTree;

namespace {

struct Run {
    int code = -1;
    QString out;
    QString err;
};

// Runs the real executable, as the build and bank authors do.
Run bankcli(const QStringList& args) {
    QProcess process;
    process.start(QString::fromUtf8(ZR_BANKCLI), args);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit) {
        return {};
    }
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

QStringList inTree(const SourceTree& tree, const QStringList& args) {
    QStringList placed;
    for (const QString& arg : args) {
        placed << QString(arg).replace(u"@"_s, tree.path() + u'/');
    }
    return placed;
}

}  // namespace

class BankCliProcessTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // "@" in an argument stands for the source tree's folder.
    void exitCodes_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("err");
        QTest::newRow("help") << QStringList{u"--help"_s} << 0 << QString();
        QTest::newRow("help of a command") << QStringList{u"build"_s, u"-h"_s} << 0 << QString();
        QTest::newRow("help beside an error")
            << QStringList{u"build"_s, u"--help"_s, u"@c9"_s} << 0 << QString();
        QTest::newRow("build") << QStringList{u"build"_s, u"--out"_s, u"@b.htm"_s, u"@c1"_s,
                                              u"@c2"_s}
                               << 0 << QString();
        QTest::newRow("build with a password")
            << QStringList{u"build"_s, u"--out=@b.htm"_s, u"--password"_s, u"pw"_s, u"@c1"_s} << 0
            << QString();
        QTest::newRow("build with a named encoding")
            << QStringList{u"build"_s, u"--encoding=utf8"_s, u"--out"_s, u"@b.htm"_s, u"@c1"_s} << 0
            << QString();
        QTest::newRow("unknown encoding") << QStringList{u"build"_s, u"--encoding"_s, u"latin1"_s,
                                                         u"--out"_s, u"@b.htm"_s,     u"@c1"_s}
                                          << 2 << u"unknown encoding \"latin1\""_s;
        QTest::newRow("no command") << QStringList{} << 2 << u"Usage: bankcli"_s;
        QTest::newRow("unknown command")
            << QStringList{u"merge"_s} << 2 << u"unknown command \"merge\""_s;
        QTest::newRow("build without --out")
            << QStringList{u"build"_s, u"@c1"_s} << 2 << u"build needs --out"_s;
        QTest::newRow("build without folders") << QStringList{u"build"_s, u"--out"_s, u"@b.htm"_s}
                                               << 2 << u"at least one source folder"_s;
        QTest::newRow("option of another command")
            << QStringList{u"build"_s, u"--new"_s, u"x"_s, u"--out"_s, u"@b.htm"_s, u"@c1"_s} << 2
            << u"unknown option --new for build"_s;
        QTest::newRow("option without value")
            << QStringList{u"export"_s, u"@b.htm"_s, u"--out"_s} << 2 << u"--out needs a value"_s;
        QTest::newRow("option twice")
            << QStringList{u"export"_s, u"--out"_s, u"@x"_s, u"--out"_s, u"@y"_s, u"@b.htm"_s} << 2
            << u"--out is given twice"_s;
        QTest::newRow("export of two banks")
            << QStringList{u"export"_s, u"--out"_s, u"@x"_s, u"@a.htm"_s, u"@b.htm"_s} << 2
            << u"export takes one bank"_s;
        QTest::newRow("missing folder")
            << QStringList{u"build"_s, u"--out"_s, u"@b.htm"_s, u"@c9"_s} << 3
            << u"no such folder"_s;
        QTest::newRow("export of a missing bank")
            << QStringList{u"export"_s, u"--out"_s, u"@x"_s, u"@none.htm"_s} << 3 << u"none.htm"_s;
        QTest::newRow("password of a missing bank")
            << QStringList{u"password"_s, u"--new"_s, u"pw"_s, u"@none.htm"_s} << 3
            << u"no such file"_s;
    }
    void exitCodes() {
        QFETCH(QStringList, args);
        QFETCH(int, code);
        QFETCH(QString, err);
        SourceTree tree;
        const Run run = bankcli(inTree(tree, args));
        QCOMPARE(run.code, code);
        QVERIFY2(run.err.contains(err), qPrintable(run.err));
        if (code == 0) {
            QVERIFY2(run.err.isEmpty(), qPrintable(run.err));
            const bool help = args.contains(u"--help"_s) || args.contains(u"-h"_s);
            QCOMPARE(run.out.startsWith(u"Usage: bankcli"_s), help);
            QCOMPARE(QFile::exists(tree.path(u"b.htm"_s)), !help);
        }
        if (code == 2) {
            QVERIFY(!QFile::exists(tree.path(u"b.htm"_s)));
        }
    }

    void brokenSourceNamesFileAndLine() {
        SourceTree tree;
        tree.write(u"c2/ma_id.csv"_s, SourceTree::kCourseHeader + "01,重复的课程,0,0\n");
        const Run run =
            bankcli(inTree(tree, {u"build"_s, u"--out"_s, u"@b.htm"_s, u"@c1"_s, u"@c2"_s}));
        QCOMPARE(run.code, 1);
        QCOMPARE(run.err, tree.path(u"c2/ma_id.csv"_s) +
                              u":2: duplicate key m_id \"01\" (first at "_s +
                              tree.path(u"c1/ma_id.csv"_s) + u":2)\n"_s);
        QVERIFY(!QFile::exists(tree.path(u"b.htm"_s)));
    }

    void passwordThenExport() {
        SourceTree tree;
        QCOMPARE(bankcli(inTree(tree, {u"build"_s, u"--out"_s, u"@b.htm"_s, u"@c1"_s})).code, 0);
        QCOMPARE(bankcli(inTree(tree, {u"password"_s, u"--new"_s, u"pw"_s, u"@b.htm"_s})).code, 0);

        const Run without = bankcli(inTree(tree, {u"export"_s, u"--out"_s, u"@x"_s, u"@b.htm"_s}));
        QCOMPARE(without.code, 3);
        QVERIFY2(without.err.contains(u"wrong or missing password"_s), qPrintable(without.err));

        const Run with = bankcli(
            inTree(tree, {u"export"_s, u"--out"_s, u"@x"_s, u"--password=pw"_s, u"@b.htm"_s}));
        QCOMPARE(with.code, 0);
        QCOMPARE(tree.read(u"x/ma_id.csv"_s), tree.read(u"c1/ma_id.csv"_s));
    }

    // A course saved from a spreadsheet as GB18030 CSV or as Unicode text builds the bank the
    // typed files build, and the tool says how it read each file.
    void buildsSpreadsheetFiles_data() {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("format");
        QTest::newRow("GB18030 CSV") << u"gb18030"_s << u"GB18030, comma-separated"_s;
        QTest::newRow("Unicode text") << u"unicode-text"_s << u"UTF-16LE, tab-separated"_s;
    }
    void buildsSpreadsheetFiles() {
        QFETCH(QString, folder);
        QFETCH(QString, format);
        const QString fixtures = QString::fromUtf8(ZR_SPREADSHEET_DIR) + u'/';
        SourceTree tree;
        const Run typed =
            bankcli({u"build"_s, u"--out"_s, tree.path(u"typed.htm"_s), fixtures + u"typed"_s});
        QCOMPARE(typed.code, 0);
        const Run saved =
            bankcli({u"build"_s, u"--out"_s, tree.path(u"saved.htm"_s), fixtures + folder});
        QVERIFY2(saved.code == 0, qPrintable(saved.err));
        const QStringList tables{u"ma_id"_s, u"cap_id"_s, u"ex_page_id"_s};
        for (const QString& table : tables) {
            const QString line = fixtures + folder + u'/' + table + u".csv: "_s + format + u'\n';
            QVERIFY2(saved.out.contains(line), qPrintable(saved.out));
        }
        for (const QString& bank : {u"typed"_s, u"saved"_s}) {
            QCOMPARE(
                bankcli({u"export"_s, u"--out"_s, tree.path(bank), tree.path(bank + u".htm"_s)})
                    .code,
                0);
        }
        for (const QString& table : tables) {
            QCOMPARE(tree.read(u"saved/"_s + table + u".csv"_s),
                     tree.read(u"typed/"_s + table + u".csv"_s));
        }
        // Named wrongly, the encoding is not second-guessed.
        const Run named = bankcli({u"build"_s, u"--encoding"_s, u"UTF-16BE"_s, u"--out"_s,
                                   tree.path(u"named.htm"_s), fixtures + folder});
        QCOMPARE(named.code, 1);
        QVERIFY(!QFile::exists(tree.path(u"named.htm"_s)));
    }

    void scrambleWritesTheSettingsForm_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("no") << u"no"_s;
        QTest::newRow("address") << u"http://example.com/up/"_s;
        QTest::newRow("Chinese password") << u"题库密码"_s;
    }
    void scrambleWritesTheSettingsForm() {
        QFETCH(QString, text);
        const Run run = bankcli({u"scramble"_s, text});
        QCOMPARE(run.code, 0);
        QCOMPARE(run.out, zr::encodeValue(text) + u'\n');
        QCOMPARE(zr::decodeValue(run.out.trimmed()), text);
    }
};

QTEST_GUILESS_MAIN(BankCliProcessTest)
#include "BankCliProcessTest.moc"
