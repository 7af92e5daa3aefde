/*
 * Runs the real bank tool as a separate process on sources and banks that a test has spoilt, and
 * checks its exit code, its error text and the files around it. Each row of the data table names a
 * setup, the arguments and the expected outcome; the test body prepares a fresh source tree, takes
 * a snapshot, runs the tool and compares a second snapshot. A last test covers a successful build
 * through a symbolic link.
 */
#include <QCryptographicHash>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTest>

#include "SourceTree.h"
#include "storage/Schema.h"

using namespace Qt::StringLiterals;
using zr::test::SourceTree;

namespace {

struct Run {
    // Stays -1 when the tool did not start, crashed or ran out of time, so such a run matches none
    // of the expected codes.
    int code = -1;
    QString err;
};

Run bankcli(const QStringList& args) {
    QProcess process;
    process.start(QString::fromUtf8(ZR_BANKCLI), args);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit) {
        process.kill();
        return {};
    }
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardError())};
}

// Every entry under the tree with what it holds: a link by its target, a file by a hash of
// its bytes, so any change to any file (or a file left behind) shows.
QMap<QString, QString> snapshot(const QString& root) {
    // The map sorts by path, so two snapshots compare equal whatever order the folder walk took.
    QMap<QString, QString> entries;
    // System entries are included because Qt lists dangling links only with that filter.
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        QString what = u"folder"_s;
        // Links are tested first because isFile() follows them: a link to a file would otherwise
        // be recorded as the file's hash, and a changed target could go unseen.
        if (info.isSymLink()) {
            what = u"link to "_s + info.symLinkTarget();
        } else if (info.isFile()) {
            QFile file(info.filePath());
            file.open(QIODevice::ReadOnly);
            what = QString::fromLatin1(
                QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256).toHex());
        }
        entries.insert(info.filePath().mid(root.size()), what);
    }
    return entries;
}

// A bank large enough that its questions fill many pages, then pages in its second half
// overwritten: it opens, and fails when the questions are read.
void writeDamagedBank(const QString& path) {
    {
        // The inner block closes the bank before the raw bytes of its file are overwritten below.
        zr::Database db = zr::createBank(path);
        zr::Transaction transaction(db);
        db.exec(u"insert into ma_id values ('01', '计算机基础', '0', '0')"_s);
        db.exec(u"insert into cap_id values ('0101', '硬件基础', '01', '1')"_s);
        zr::Statement insert = db.prepare(
            u"insert into ex_page_id values ('0101', ?, '1', ?, 'a', 'b', '-', '-', '-', '-',"
            u" 'A', '', 0, 0, 1)"_s);
        // Each question text is 200 characters of 3 bytes in UTF-8, so 4000 rows hold about 2.4
        // million bytes of it.
        for (int i = 0; i < 4000; ++i) {
            insert.bindAll({u"q%1"_s.arg(i), QString(200, QChar(u'题'))}).execute();
            insert.reset();
        }
        transaction.commit();
    }
    QFile file(path);
    // In a helper, a failed QVERIFY returns only from the helper; the calling test is marked
    // failed but carries on.
    QVERIFY(file.open(QIODevice::ReadWrite));
    const qint64 size = file.size();
    // The damage runs from one half to five sixths of the file: in 3,000,000 bytes, from 1,500,000
    // to 2,500,000. The start, with the header SQLite needs to open the file, stays whole, and the
    // size does not change.
    file.seek(size / 2);
    file.write(QByteArray(int(size / 3), '\xAB'));
}

void writeForeignDatabase(const QString& path) {
    // A sound database that merely lacks the bank's tables, so the refusal has to come from a
    // check of its contents.
    zr::Database db(path, {}, zr::Database::Mode::CreateIfMissing);
    db.exec(u"create table photos (name text, taken text)"_s);
    db.exec(u"insert into photos values (?, ?)"_s, {u"beach.jpg"_s, u"2024-07-01"_s});
}

}  // namespace

/// The bank tool on broken input: every case ends in a message naming the file (and the
/// line or the field), with its exit code, and leaves every file as it was.
class BankCliBadInputTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // "@" in an argument or a message stands for the source tree's folder.
    void badInputChangesNothing_data() {
        // Names the branch of the test body that spoils the tree; rows with different commands may
        // share one.
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("code");
        QTest::addColumn<QStringList>("message");
        const QStringList build{u"build"_s, u"--out"_s, u"@b.htm"_s, u"@c1"_s};
        const QStringList exportDamaged{u"export"_s, u"--out"_s, u"@out"_s, u"@d.htm"_s};
        QTest::newRow("wrong column count")
            << u"short record"_s << build << 1
            << QStringList{u"@c1/ma_id.csv:2: "_s, u"3 fields where the header names 4"_s};
        QTest::newRow("bad encoding")
            << u"GB18030 question"_s << build << 1
            << QStringList{u"@c1/ex_page_id.csv:3: "_s, u"field 4 is not UTF-8"_s};
        QTest::newRow("unterminated quote")
            << u"open quote"_s << build << 1
            << QStringList{u"@c1/cap_id.csv:3: "_s, u"quoted field is not closed"_s};
        QTest::newRow("10 MB field")
            << u"huge name"_s << build << 1
            << QStringList{u"@c1/ma_id.csv:2: "_s, u"m_name is 10000000 characters long"_s};
        QTest::newRow("10 MB quoted field never closed")
            << u"huge open quote"_s << build << 1
            << QStringList{u"@c1/ma_id.csv:2: "_s, u"quoted field is not closed"_s};
        // The source holds a short record, so the build must fail without creating the link's
        // target or replacing the link.
        QTest::newRow("build through a dangling link")
            << u"dangling link"_s << QStringList{u"build"_s, u"--out"_s, u"@link.htm"_s, u"@c1"_s}
            << 1 << QStringList{u"@c1/ma_id.csv:2: "_s};
        QTest::newRow("export of a damaged bank") << u"damaged bank"_s << exportDamaged << 3
                                                  << QStringList{u"@d.htm: "_s, u"malformed"_s};
        QTest::newRow("export of another program's database")
            << u"foreign database"_s << exportDamaged << 3
            << QStringList{u"@d.htm: "_s, u"not a question bank (no table ma_id)"_s};
        QTest::newRow("export of an empty file")
            << u"empty file"_s << exportDamaged << 3
            << QStringList{u"@d.htm: "_s, u"not a question bank"_s};
        QTest::newRow("password of another program's database")
            << u"foreign database"_s << QStringList{u"password"_s, u"--new"_s, u"pw"_s, u"@d.htm"_s}
            << 3 << QStringList{u"@d.htm: "_s, u"not a question bank"_s};
    }
    void badInputChangesNothing() {
        QFETCH(QString, setup);
        QFETCH(QStringList, args);
        QFETCH(int, code);
        QFETCH(QStringList, message);
        SourceTree tree;
        const QString at = tree.path() + u'/';
        // An export target that already holds an older export and a file of the author's.
        tree.write(u"out/ma_id.csv"_s, SourceTree::kCourseHeader + "09,旧课程,0,0\n");
        tree.write(u"out/notes.txt"_s, "kept\n");
        if (setup == u"short record"_s || setup == u"dangling link"_s) {
            tree.write(u"c1/ma_id.csv"_s, SourceTree::kCourseHeader + "01,计算机基础,0\n");
        } else if (setup == u"GB18030 question"_s) {
            tree.write(u"c1/ex_page_id.csv"_s,
                       SourceTree::kQuestionHeader +
                           tree.read(u"c1/ex_page_id.csv"_s).split('\n').value(1) +
                           "\n0101,q9,1,\xCC\xE2\xC4\xBF,a,b,-,-,-,-,A,,0,0,1\n");
        } else if (setup == u"open quote"_s) {
            tree.write(u"c1/cap_id.csv"_s,
                       SourceTree::kChapterHeader + "0101,硬件基础,01,1\n0102,\"软件基础,01,1\n");
        } else if (setup == u"huge name"_s) {
            tree.write(u"c1/ma_id.csv"_s,
                       SourceTree::kCourseHeader + "01," + QByteArray(10'000'000, 'x') + ",0,0\n");
        } else if (setup == u"huge open quote"_s) {
            // Neither a closing quote nor a line end follows, so the field reaches the end of the
            // file.
            tree.write(u"c1/ma_id.csv"_s,
                       SourceTree::kCourseHeader + "01,\"" + QByteArray(10'000'000, 'x'));
        } else if (setup == u"damaged bank"_s) {
            writeDamagedBank(tree.path(u"d.htm"_s));
        } else if (setup == u"foreign database"_s) {
            writeForeignDatabase(tree.path(u"d.htm"_s));
        } else if (setup == u"empty file"_s) {
            tree.write(u"d.htm"_s, QByteArray());
        }
        if (setup == u"dangling link"_s) {
            // The target is not created, which leaves the link dangling.
            QVERIFY(QFile::link(tree.path(u"target.htm"_s), tree.path(u"link.htm"_s)));
        }
        // Taken after the setup and right before the run, so any difference comes from the tool.
        const QMap<QString, QString> before = snapshot(tree.path());

        // replaceInStrings() changes the list in place, hence the copy. "@c1" becomes the path of
        // c1 in this row's tree.
        const Run run = bankcli(QStringList(args).replaceInStrings(u"@"_s, at));
        QCOMPARE(run.code, code);
        for (const QString& part : message) {
            // Fragments are looked for one by one, so the wording between them is left open.
            QVERIFY2(run.err.contains(QString(part).replace(u"@"_s, at)), qPrintable(run.err));
        }
        QCOMPARE(snapshot(tree.path()), before);
    }

    // The bank is written where the link points and the link stays a link.
    void buildsThroughALink() {
        SourceTree tree;
        QVERIFY(QFile::link(tree.path(u"target.htm"_s), tree.path(u"link.htm"_s)));
        const Run run =
            bankcli({u"build"_s, u"--out"_s, tree.path(u"link.htm"_s), tree.path(u"c1"_s)});
        QCOMPARE(run.code, 0);
        QVERIFY(QFileInfo(tree.path(u"link.htm"_s)).isSymLink());
        // Opening the target by its own path shows that the bank landed there and holds the 3
        // questions of c1.
        QCOMPARE(zr::openBank(tree.path(u"target.htm"_s))
                     .scalar(u"select count(*) from ex_page_id"_s)
                     .toInt(),
                 3);
        // The exact list also catches a temporary file left beside the bank.
        QCOMPARE(
            QDir(tree.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            (QStringList{u"c1"_s, u"c2"_s, u"link.htm"_s, u"target.htm"_s}));
    }
};

// No GUI application is created, so the test runs without a display.
QTEST_GUILESS_MAIN(BankCliBadInputTest)
#include "BankCliBadInputTest.moc"
