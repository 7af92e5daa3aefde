/*
 * Runs the bankcli executable as a child process and checks what its user sees: exit code,
 * standard output, standard error and the files left on disk. Cases that need files make their own
 * SourceTree, and most turn "@" in the arguments into that folder before bankcli() starts the
 * process and returns a Run to compare. The expected codes are 0 for success, 1 for source files
 * that are refused, 2 for a wrong command line, and 3 for a missing folder or bank or a wrong
 * password. Tests that build, change and export a bank start one process per step on the same
 * tree, so each step needs the one before it.
 */
#include <QFile>
#include <QProcess>
#include <QStringEncoder>
#include <QTest>

#include "SourceTree.h"
#include "storage/ValueCodec.h"

using namespace Qt::StringLiterals;
using zr::test::SourceTree;

namespace {

// The result of one run. A code of -1 means the process did not end normally; the tests expect 0
// to 3, so such a run fails its comparison.
struct Run {
    int code = -1;
    QString out;
    QString err;
};

// Runs the real executable, as the build and bank authors do.
Run bankcli(const QStringList& args) {
    QProcess process;
    process.start(QString::fromUtf8(ZR_BANKCLI), args);
    // waitForFinished is false when the process cannot start or is still running after 60 seconds.
    // A crashed process does count as finished, so the exit status is asked as well. In each of
    // these cases the caller gets code -1 with both texts empty, which means a failure message
    // that prints err shows nothing.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit) {
        return {};
    }
    // Both channels are read as UTF-8. The tests compare Chinese text and paths in them, so the
    // tool has to write UTF-8 even when its output goes to a pipe.
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

// A chapter file whose last field, c_name, ends the file: `name` is its raw bytes.
QByteArray chapterEndingIn(const QByteArray& name) {
    return "c_id,m_id,m_type,c_name\n0102,01,1," + name;
}

// Course 01 with chapter 0101 in c2, all ASCII, so any encoding named reads it; the file a
// case is about replaces one of them.
void writeAsciiCourse(const SourceTree& tree) {
    // Tests build from c2 alone after this call, so the folder has to be complete by itself:
    // chapter 0101 refers to course 01, and both are written here.
    tree.write(u"c2/ma_id.csv"_s, SourceTree::kCourseHeader + "01,Course,0,0\n");
    tree.write(u"c2/cap_id.csv"_s, SourceTree::kChapterHeader + "0101,Chapter,01,1\n");
}

// The encoder is new on each call, so every result starts with the two-byte mark FF FE. A caller
// that joins two results has to drop the mark of the second with mid(2), or it would end up in the
// middle of the text.
QByteArray utf16le(const QString& text) {
    QStringEncoder encoder(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
    return encoder.encode(text);
}

// Replaces each "@" and not just a leading one, so that "--out=@b.htm" works as a single argument.
// A literal "@" can therefore not be passed through here.
QStringList inTree(const SourceTree& tree, const QStringList& args) {
    QStringList placed;
    for (const QString& arg : args) {
        placed << QString(arg).replace(u"@"_s, tree.path() + u'/');
    }
    return placed;
}

}  // namespace

// Qt Test calls each private slot as a test; one with a partner named _data runs once for each row
// the partner adds, and QFETCH reads the columns by name.
class BankCliProcessTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // "@" in an argument stands for the source tree's folder.
    void exitCodes_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("code");
        // A part of the text expected on standard error. An empty value is contained in any text,
        // so it checks nothing by itself; exitCodes() tests separately that successful runs write
        // no errors.
        QTest::addColumn<QString>("err");
        QTest::newRow("help") << QStringList{u"--help"_s} << 0 << QString();
        QTest::newRow("help of a command") << QStringList{u"build"_s, u"-h"_s} << 0 << QString();
        // Folder c9 does not exist and --out is missing, yet the request for help wins and the
        // code is 0.
        QTest::newRow("help beside an error")
            << QStringList{u"build"_s, u"--help"_s, u"@c9"_s} << 0 << QString();
        QTest::newRow("build") << QStringList{u"build"_s, u"--out"_s, u"@b.htm"_s, u"@c1"_s,
                                              u"@c2"_s}
                               << 0 << QString();
        // Covers both ways to give a value: joined with "=" as in --out=@b.htm, and as the next
        // word as in --password pw.
        QTest::newRow("build with a password")
            << QStringList{u"build"_s, u"--out=@b.htm"_s, u"--password"_s, u"pw"_s, u"@c1"_s} << 0
            << QString();
        QTest::newRow("build with a named encoding")
            << QStringList{u"build"_s, u"--encoding=utf8"_s, u"--out"_s, u"@b.htm"_s, u"@c1"_s} << 0
            << QString();
        // An encoding name the tool does not know is a command line error with code 2, unlike a
        // file that does not fit a known encoding, which gives code 1.
        QTest::newRow("unknown encoding") << QStringList{u"build"_s, u"--encoding"_s, u"latin1"_s,
                                                         u"--out"_s, u"@b.htm"_s,     u"@c1"_s}
                                          << 2 << u"unknown encoding \"latin1\""_s;
        // The usage text goes to standard error with code 2 here, while help that was asked for
        // goes to standard output with code 0.
        QTest::newRow("no command") << QStringList{} << 2 << u"Usage: bankcli"_s;
        QTest::newRow("unknown command")
            << QStringList{u"merge"_s} << 2 << u"unknown command \"merge\""_s;
        QTest::newRow("build without --out")
            << QStringList{u"build"_s, u"@c1"_s} << 2 << u"build needs --out"_s;
        QTest::newRow("build without folders") << QStringList{u"build"_s, u"--out"_s, u"@b.htm"_s}
                                               << 2 << u"at least one source folder"_s;
        // --new is an option of the password command. It has to be refused by name even though a
        // value follows it and the rest of the line would build.
        QTest::newRow("option of another command")
            << QStringList{u"build"_s, u"--new"_s, u"x"_s, u"--out"_s, u"@b.htm"_s, u"@c1"_s} << 2
            << u"unknown option --new for build"_s;
        // --out has to be the last word here: placed before @b.htm it would take the bank's path
        // as its value.
        QTest::newRow("option without value") << QStringList{u"export"_s, u"@b.htm"_s, u"--out"_s}
                                              << 2 << u"Missing value after '--out'"_s;
        QTest::newRow("option twice")
            << QStringList{u"export"_s, u"--out"_s, u"@x"_s, u"--out"_s, u"@y"_s, u"@b.htm"_s} << 2
            << u"--out is given twice"_s;
        // The bank b.htm does not exist, yet the code is 2 and not 3, so the number of banks has
        // to be judged before the files are looked for.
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
        // A new tree for every row, so a b.htm found afterwards can only come from this run.
        SourceTree tree;
        const Run run = bankcli(inTree(tree, args));
        QCOMPARE(run.code, code);
        QVERIFY2(run.err.contains(err), qPrintable(run.err));
        // A row with code 0 must be either a request for help or a build to @b.htm, because the
        // checks below tell just these two apart. Help starts with the usage text and leaves no
        // bank, even for "build --help @c9"; a build writes the bank and does not print the usage
        // text. A successful row for another command would fail here.
        if (code == 0) {
            QVERIFY2(run.err.isEmpty(), qPrintable(run.err));
            const bool help = args.contains(u"--help"_s) || args.contains(u"-h"_s);
            QCOMPARE(run.out.startsWith(u"Usage: bankcli"_s), help);
            QCOMPARE(QFile::exists(tree.path(u"b.htm"_s)), !help);
        }
        // A refused command line must not leave a bank behind, not even an empty one.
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
        // The whole output is compared, so the message must be the only one. It starts with the
        // later row, then names the first, each by path and line.
        QCOMPARE(run.err, tree.path(u"c2/ma_id.csv"_s) +
                              u":2: duplicate key m_id \"01\" (first at "_s +
                              tree.path(u"c1/ma_id.csv"_s) + u":2)\n"_s);
        QVERIFY(!QFile::exists(tree.path(u"b.htm"_s)));
    }

    // Text that is cut or not in the file's encoding is refused where it is, never stored
    // shortened or as "?"; the bytes are those a cut copy or a mixed file holds.
    void brokenTextNamesFileAndLine_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("bytes");
        // Empty means that --encoding is not passed and the tool has to find the encoding from the
        // bytes.
        QTest::addColumn<QString>("encoding");
        // The text after the file's path and a colon; it starts with the line number.
        QTest::addColumn<QString>("reason");
        // 存储 then the first bytes of 器 (E5 99 A8).
        QTest::newRow("UTF-8 cut in its last character")
            << u"c2/cap_id.csv"_s << chapterEndingIn("\xE5\xAD\x98\xE5\x82\xA8\xE5\x99")
            << QString()
            << u"2: the file ends inside a UTF-8 character, after \"存储\" (is it "
               u"whole?)"_s;
        // GB18030: 存储 is B4 E6 B4 A2, 器 C6 F7, U+20000 the four bytes 95 32 82 36.
        QTest::newRow("GB18030 cut in a two-byte character")
            << u"c2/cap_id.csv"_s << chapterEndingIn("\xB4\xE6\xB4\xA2\xC6") << QString()
            << u"2: the file ends inside a GB18030 character, after \"存储\" (is it whole?)"_s;
        QTest::newRow("GB18030 cut in a four-byte character")
            << u"c2/cap_id.csv"_s << chapterEndingIn("\xB4\xE6\xB4\xA2\x95\x32\x82") << QString()
            << u"2: the file ends inside a GB18030 character, after \"存储\" (is it whole?)"_s;
        // The same bytes as in the row above but with the encoding named: the reason must read the
        // same whether GB18030 was found or given.
        QTest::newRow("named GB18030 cut in a four-byte character")
            << u"c2/cap_id.csv"_s << chapterEndingIn("\xB4\xE6\xB4\xA2\x95\x32\x82") << u"GB18030"_s
            << u"2: the file ends inside a GB18030 character, after \"存储\" (is it whole?)"_s;
        // The bytes 40 D8 are the unit D840 in little-endian order, a high surrogate that needs a
        // second unit after it. Neither byte is zero, so a plain string literal can hold them.
        QTest::newRow("UTF-16 ending after a high surrogate")
            << u"c2/cap_id.csv"_s
            << utf16le(u"c_id,m_id,m_type,c_name\n0102,01,1,存储"_s) + "\x40\xD8" << QString()
            << u"2: the file ends inside a UTF-16 character"_s;
        // Here the surrogate is followed by 存 and not by a low surrogate. The file goes on after
        // the broken place, so the reason names the field, c_name being the fourth, and not the
        // end of the file. mid(2) drops the second byte-order mark.
        QTest::newRow("UTF-16 high surrogate without its partner")
            << u"c2/cap_id.csv"_s
            << utf16le(u"c_id,m_id,m_type,c_name\n0102,01,1,"_s) + "\x40\xD8" +
                   utf16le(u"存储\n"_s).mid(2)
            << QString() << u"2: field 4 is not UTF-16LE text"_s;
        // 唷 in GB18030 is E0 A1, the start of a three-byte UTF-8 character.
        QTest::newRow("GB18030 row of a UTF-8 file cut in an optional column")
            << u"c2/ex_page_id.csv"_s
            << SourceTree::kQuestionHeader + "0101,q4,1,信息？,a,b,-,-,-,-,A,,0,0,1\n" +
                   "0101,q5,1,Which?,a,b,-,-,-,-,A,see P12 \xE0\xA1,0,0,1\n"
            << QString()
            << u"3: field 12 ends inside a UTF-8 character, after \"see P12 \" (name the file's "
               u"encoding with --encoding)"_s;
        // D5 starts a two-byte UTF-8 character, but a comma follows. Dropping the byte would leave
        // an empty name, so the field has to be refused. No text stands before the byte, hence no
        // "after" part in the reason.
        QTest::newRow("a field of one cut character is not taken as empty")
            << u"c2/cap_id.csv"_s << SourceTree::kChapterHeader + "0102,\xD5,01,1\n"
            << QString()
            << u"2: field 2 ends inside a UTF-8 character (name the file's encoding with "
               u"--encoding)"_s;
        // BC cannot start a UTF-8 character, so the file is tried as GB18030, where BC DB B8 F1 is
        // 价格 and the single byte 80 is no character. The same bytes build when GBK is named, as
        // codePage936KeepsTheEuroSign() shows.
        QTest::newRow("the euro sign of code page 936 is no GB18030")
            << u"c2/cap_id.csv"_s << SourceTree::kChapterHeader + "0102,\xBC\xDB\xB8\xF1\x80,01,1\n"
            << QString()
            << u"2: field 2 is not GB18030 text (name the file's encoding with --encoding)"_s;
    }
    void brokenTextNamesFileAndLine() {
        QFETCH(QString, file);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, encoding);
        QFETCH(QString, reason);
        SourceTree tree;
        writeAsciiCourse(tree);
        // Written after the ASCII files so that it replaces the one of the same name. What it does
        // not replace stays readable, so the error has to point at this file.
        tree.write(file, bytes);
        QStringList args{u"build"_s, u"--out"_s, u"@b.htm"_s, u"@c2"_s};
        // The option comes after the folder, so this also needs the tool to accept options behind
        // the source folders.
        if (!encoding.isEmpty()) {
            args << u"--encoding"_s << encoding;
        }
        const Run run = bankcli(inTree(tree, args));
        // The text is compared before the code, so a failing row shows the message the tool really
        // gave.
        QCOMPARE(run.err, tree.path(file) + u':' + reason + u'\n');
        QCOMPARE(run.code, 1);
        QVERIFY(!QFile::exists(tree.path(u"b.htm"_s)));
    }

    // A Chinese-locale spreadsheet writes the euro sign as the code page's single byte 0x80.
    void codePage936KeepsTheEuroSign_data() {
        // Both names stand for one encoding, and the tool has to report either of them as GBK.
        QTest::addColumn<QString>("encoding");
        QTest::newRow("GBK") << u"GBK"_s;
        QTest::newRow("cp936") << u"cp936"_s;
    }
    void codePage936KeepsTheEuroSign() {
        QFETCH(QString, encoding);
        SourceTree tree;
        writeAsciiCourse(tree);
        // 价格€ in code page 936
        tree.write(u"c2/cap_id.csv"_s,
                   SourceTree::kChapterHeader + "0102,\xBC\xDB\xB8\xF1\x80,01,1\n");
        const Run built = bankcli(inTree(
            tree, {u"build"_s, u"--encoding"_s, encoding, u"--out"_s, u"@b.htm"_s, u"@c2"_s}));
        QVERIFY2(built.code == 0, qPrintable(built.err));
        QVERIFY2(built.out.contains(tree.path(u"c2/cap_id.csv"_s) + u": GBK, comma-separated\n"_s),
                 qPrintable(built.out));
        // The expected row is UTF-8 text in this source, so the export has to write UTF-8 whatever
        // encoding the bank was built from.
        QCOMPARE(bankcli(inTree(tree, {u"export"_s, u"--out"_s, u"@x"_s, u"@b.htm"_s})).code, 0);
        QVERIFY(tree.read(u"x/cap_id.csv"_s).endsWith("0102,价格€,01,1\n"));
    }

    // The bank is built without a password, so the password command gets --new and no old one. The
    // export is then tried without the password and with it.
    void passwordThenExport() {
        SourceTree tree;
        QCOMPARE(bankcli(inTree(tree, {u"build"_s, u"--out"_s, u"@b.htm"_s, u"@c1"_s})).code, 0);
        QCOMPARE(bankcli(inTree(tree, {u"password"_s, u"--new"_s, u"pw"_s, u"@b.htm"_s})).code, 0);

        // The bank exists, but without its password it counts as one that cannot be opened: code
        // 3, as for a missing bank.
        const Run without = bankcli(inTree(tree, {u"export"_s, u"--out"_s, u"@x"_s, u"@b.htm"_s}));
        QCOMPARE(without.code, 3);
        QVERIFY2(without.err.contains(u"wrong or missing password"_s), qPrintable(without.err));

        const Run with = bankcli(
            inTree(tree, {u"export"_s, u"--out"_s, u"@x"_s, u"--password=pw"_s, u"@b.htm"_s}));
        QCOMPARE(with.code, 0);
        // Raw bytes are compared, so c1/ma_id.csv has to be in the form the export writes, down to
        // column order and line ends.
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
        // The sample folders lie outside the tree, so the arguments are put together here and not
        // by inTree(). The banks and exports still go to the tree, which leaves the samples
        // unchanged.
        const QString fixtures = QString::fromUtf8(ZR_SPREADSHEET_DIR) + u'/';
        SourceTree tree;
        // The bank that the other one is measured against.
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
        // The banks are compared through their exports, so rows and columns count and not the
        // bytes of the two bank files. The export of typed.htm goes to the folder typed, that of
        // saved.htm to saved.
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
        // UTF-16BE is wrong for both rows. The build has to fail although the same files were read
        // correctly just before, when no encoding was named.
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
        // The expected form comes from the library's own encodeValue, so the tool and the code
        // that reads the settings cannot drift apart unnoticed. The line break belongs to the
        // output and is trimmed before decoding.
        QCOMPARE(run.out, zr::encodeValue(text) + u'\n');
        QCOMPARE(zr::decodeValue(run.out.trimmed()), text);
    }

    // A lone dash is a word, and after "--" so is anything that looks like an option.
    void scrambleTakesWordsThatLookLikeOptions_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("text");
        QTest::newRow("dash") << QStringList{u"scramble"_s, u"-"_s} << u"-"_s;
        // Without the "--" this would be a request for help and print the usage text.
        QTest::newRow("after --") << QStringList{u"scramble"_s, u"--"_s, u"--help"_s}
                                  << u"--help"_s;
    }
    void scrambleTakesWordsThatLookLikeOptions() {
        QFETCH(QStringList, args);
        QFETCH(QString, text);
        const Run run = bankcli(args);
        QCOMPARE(run.code, 0);
        QCOMPARE(run.out, zr::encodeValue(text) + u'\n');
    }
};

// Makes a main function without a GUI. The moc file has to be included after the class because
// Q_OBJECT is used in a .cpp file.
QTEST_GUILESS_MAIN(BankCliProcessTest)
#include "BankCliProcessTest.moc"
