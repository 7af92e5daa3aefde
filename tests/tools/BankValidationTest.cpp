#include <QFile>
#include <QTest>

#include "BankBuilder.h"
#include "SourceError.h"
#include "SourceTree.h"

using namespace Qt::StringLiterals;
using zr::test::SourceTree;

namespace {

// A question of chapter 0101 with the given type, options A to F and answer.
QByteArray question(const char* id, const char* type, const char* options, const char* answer) {
    // The six options come in as one ready-joined string. With "q9", "1", kFourOptions and "A" the
    // line is 0101,q9,1,题目,甲,乙,丙,丁,-,-,A,,0,0,1, which makes 15 fields: an empty memo, two zero
    // flags and a score of 1 follow the answer.
    return QByteArray("0101,") + id + ',' + type + ",题目," + options + ',' + answer + ",,0,0,1\n";
}

// A "-" marks an option the question does not have, so answers A to D are possible here and E and
// F are not.
const char* const kFourOptions = "甲,乙,丙,丁,-,-";

}  // namespace

class BankValidationTest : public QObject {
    Q_OBJECT

    static void addCase(const char* name, const char* file, const QByteArray& text, int line,
                        const QString& reason) {
        // Qt Test checks each value against the type of its column, so the parameters fix the
        // types and the rows can be written with plain literals.
        QTest::newRow(name) << QString::fromLatin1(file) << text << line << reason;
    }

private Q_SLOTS:
    // Each case replaces or adds one file of an otherwise sound source tree (folders c1 and
    // c2, built in that order) and names where the build must stop and why.
    void stopsAtFirstBrokenRecord_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("reason");
        const QByteArray courses = SourceTree::kCourseHeader;
        const QByteArray chapters = SourceTree::kChapterHeader;
        const QByteArray questions = SourceTree::kQuestionHeader;
        // Repeats a question the sound tree has in its first folder; it serves the duplicate case
        // below.
        const QByteArray q1 = question("q1", "1", kFourOptions, "A");

        addCase("unknown column", "c1/ma_id.csv",
                "m_id,m_name,m_speaker,m_down,m_teacher\n01,课程,0,0,张\n", 1,
                u"unknown column \"m_teacher\""_s);
        addCase("column twice", "c1/ma_id.csv", "m_id,m_name,m_speaker,m_down,m_name\n", 1,
                u"\"m_name\" appears twice"_s);
        addCase("missing key column", "c1/cap_id.csv", "c_name,m_id,m_type\n第一章,01,1\n", 1,
                u"lacks the column \"c_id\""_s);
        addCase("missing answer column", "c1/ex_page_id.csv",
                "c_id,p_id,p_type,p_subject_name,p_score\n", 1, u"lacks the column \"p_anwser\""_s);
        addCase("empty required field", "c1/ma_id.csv", courses + "01,,0,0\n", 2,
                u"m_name is empty"_s);
        addCase("too few fields", "c1/ma_id.csv", courses + "01,课程,0,0\n02,课程二,0\n", 3,
                u"3 fields where the header names 4"_s);
        // The trailing comma opens a fifth, empty field. It counts as a field and is not ignored.
        addCase("too many fields", "c1/ma_id.csv", courses + "01,课程,0,0,\n", 2,
                u"5 fields where the header names 4"_s);
        // The names differ, so it is m_id alone that makes the two records clash.
        addCase("duplicate course", "c1/ma_id.csv", courses + "01,课程,0,0\n01,又一个,0,0\n", 3,
                u"duplicate key m_id \"01\""_s);
        // Keys must be unique across all folders of a build, not just within a file. The message
        // also says where the key was first seen.
        addCase("duplicate course in a later folder", "c2/ma_id.csv", courses + "01,课程,0,0\n", 2,
                u"duplicate key m_id \"01\" (first at "_s);
        addCase("duplicate chapter in a later folder", "c2/cap_id.csv",
                chapters + "0102,第二章,01,1\n0101,重复,01,1\n", 3,
                u"duplicate key c_id \"0101\""_s);
        addCase("duplicate question in a later folder", "c2/ex_page_id.csv", questions + q1, 2,
                u"duplicate key p_id \"q1\""_s);
        // The key of a lesson is c_id, n_id and n_name together. The two records differ only in
        // n_url, which does not tell them apart.
        addCase("duplicate lesson", "c2/ks_net.csv",
                "c_id,n_id,n_name,n_speaker,n_url,n_file\n0101,1,课,0,a.htm,1\n"
                "0101,1,课,0,b.htm,1\n",
                3, u"duplicate key c_id \"0101\", n_id \"1\", n_name \"课\""_s);
        addCase("unknown course", "c2/cap_id.csv", chapters + "0201,第一章,02,1\n", 2,
                u"unknown course: m_id \"02\""_s);
        addCase("chapter kind", "c2/cap_id.csv", chapters + "0102,第二章,01,3\n", 2,
                u"m_type must be \"1\" (chapter) or \"2\" (paper), not \"3\""_s);
        addCase("unknown chapter", "c2/ex_page_id.csv",
                questions + "0199,q9,1,题,甲,乙,-,-,-,-,A,,0,0,0.5\n", 2,
                u"unknown chapter or paper: c_id \"0199\""_s);
        addCase("lesson of an unknown chapter", "c2/ks_net.csv",
                "c_id,n_id,n_name,n_speaker,n_url,n_file\n0109,1,课,0,0,0\n", 2,
                u"unknown chapter: c_id \"0109\""_s);
        addCase("question type", "c2/ex_page_id.csv",
                questions + question("q9", "4", kFourOptions, "A"), 2, u"p_type must be"_s);
        addCase("empty answer", "c2/ex_page_id.csv",
                questions + question("q9", "2", kFourOptions, ""), 2, u"p_anwser is empty"_s);
        addCase("letters out of order", "c2/ex_page_id.csv",
                questions + question("q9", "2", kFourOptions, "BA"), 2,
                u"p_anwser \"BA\" must be letters A to F in increasing order"_s);
        // The order is strict: a repeated letter is refused just as a falling one is.
        addCase("letter twice", "c2/ex_page_id.csv",
                questions + question("q9", "2", kFourOptions, "AAB"), 2, u"increasing order"_s);
        addCase("letter beyond F", "c2/ex_page_id.csv",
                questions + question("q9", "1", kFourOptions, "G"), 2, u"letters A to F"_s);
        // Answers are taken as written: lower case is not raised here, and the space in the next
        // case is not dropped.
        addCase("lower-case letter", "c2/ex_page_id.csv",
                questions + question("q9", "1", kFourOptions, "a"), 2, u"letters A to F"_s);
        addCase("separated letters", "c2/ex_page_id.csv",
                questions + question("q9", "2", kFourOptions, "A B"), 2, u"letters A to F"_s);
        addCase("single choice with two letters", "c2/ex_page_id.csv",
                questions + question("q9", "1", kFourOptions, "AB"), 2,
                u"a single-choice question has one answer letter, not \"AB\""_s);
        // Option C is filled in on purpose, so the refusal comes from the rule for true/false
        // questions and not from a missing option.
        addCase("true/false answer C", "c2/ex_page_id.csv",
                questions + question("q9", "3", "对,错,丙,-,-,-", "C"), 2,
                u"a true/false answer is \"A\" (true) or \"B\" (false), not \"C\""_s);
        addCase("true/false answer AB", "c2/ex_page_id.csv",
                questions + question("q9", "3", "对,错,-,-,-,-", "AB"), 2, u"true/false answer"_s);
        // A and D name options that exist in kFourOptions; E is the first letter that points at a
        // "-".
        addCase("answer names a missing option", "c2/ex_page_id.csv",
                questions + question("q9", "2", kFourOptions, "ADE"), 2,
                u"answer letter E names option p_e, which the question does not have (\"-\")"_s);
        // Option columns may be left out of the header. An answer that names such a column is
        // refused like one that names a "-".
        addCase("answer names an option without a column", "c2/ex_page_id.csv",
                "c_id,p_id,p_type,p_subject_name,p_a,p_b,p_anwser,p_score\n"
                "0101,q9,1,题,甲,乙,C,1\n",
                2, u"answer letter C names option p_c"_s);
        // Length is counted in characters, not bytes: 51 of these take 153 bytes in UTF-8, yet the
        // message must say 51.
        addCase("chapter name too long", "c2/cap_id.csv",
                chapters + "0102," + QString(51, QChar(0x7AE0)).toUtf8() + ",01,1\n", 2,
                u"c_name is 51 characters long; the column holds at most 50"_s);
        addCase("identifier too long", "c2/ma_id.csv", courses + "123456789012345,课程,0,0\n", 2,
                u"m_id is 15 characters long; the column holds at most 14"_s);
        addCase("yes/no value", "c2/ex_page_id.csv",
                questions + "0101,q9,1,题,甲,乙,-,-,-,-,A,,yes,0,1\n", 2,
                u"p_mask must be 0 or 1 (or true/false), not \"yes\""_s);
        // An empty p_mask is not read as 0. In the next case the empty field is ks_type, a
        // required one, and the reason is that it is empty.
        addCase("empty yes/no value", "c2/ex_page_id.csv",
                questions + "0101,q9,1,题,甲,乙,-,-,-,-,A,,,0,1\n", 2,
                u"p_mask must be 0 or 1 (or true/false), not \"\""_s);
        addCase("empty required yes/no value", "c2/ks_dg.csv",
                "ks_name,ks_url,ks_type\n指南,a.htm,\n", 2, u"ks_type is empty"_s);
        addCase("points not a number", "c2/ex_page_id.csv",
                questions + "0101,q9,1,题,甲,乙,-,-,-,-,A,,0,0,half\n", 2,
                u"p_score must be a number, not \"half\""_s);
        // The quotes keep 0,5 in one field, so the number check refuses it and not the field
        // count.
        addCase("points with a decimal comma", "c2/ex_page_id.csv",
                questions + "0101,q9,1,题,甲,乙,-,-,-,-,A,,0,0,\"0,5\"\n", 2,
                u"p_score must be a number"_s);
        addCase("position not whole", "c2/soft_text.csv", "name,s_left,s_top\n欢迎,1.5,10\n", 2,
                u"s_left must be a whole number, not \"1.5\""_s);
        addCase("line after a quoted line break", "c2/ex_page_id.csv",
                questions + "0101,q8,1,\"第一行\n第二行\",甲,乙,-,-,-,-,A,,0,0,1\n" +
                    question("q9", "1", kFourOptions, "Z"),
                4, u"letters A to F"_s);
        // The open quote swallows the line end and runs to the end of the file, but the line
        // reported is the one where the record began.
        addCase("quote never closed", "c2/ma_id.csv", courses + "02,\"课程,0,0\n", 2,
                u"not closed"_s);
        // The table is taken from the file name without its extension, so even a sound header does
        // not help here.
        addCase("file of no table", "c2/chapters.csv", chapters, 1,
                u"no table of the bank is named \"chapters\""_s);
        addCase("no header", "c2/ma_id.csv", "", 1, u"no header row"_s);
        addCase("GB18030 after UTF-8", "c2/ma_id.csv",
                courses + "02,计算机,0,0\n03,\xBC\xC6\xCB\xE3,0,0\n", 3, u"not UTF-8"_s);
    }
    void stopsAtFirstBrokenRecord() {
        QFETCH(QString, file);
        QFETCH(QByteArray, text);
        QFETCH(int, line);
        QFETCH(QString, reason);
        // A fresh tree for each row, so no broken file carries over to the next.
        SourceTree tree;
        tree.write(file, text);
        const QString bank = tree.path(u"sys.htm"_s);
        try {
            zr::bankio::buildBank(bank, {tree.path(u"c1"_s), tree.path(u"c2"_s)});
            // QFAIL records the failure and returns; it is reached only if buildBank did not
            // throw.
            QFAIL("a broken source was accepted");
        } catch (const zr::bankio::SourceError& error) {
            QCOMPARE(error.file(), tree.path(file));
            QCOMPARE(error.line(), line);
            QVERIFY2(error.reason().contains(reason), error.what());
        }
        QVERIFY2(!QFile::exists(bank), "a failed build left a bank behind");
    }

    // The unchanged tree is sound, so every failure above comes from its one broken file.
    void soundTreeBuilds() {
        SourceTree tree;
        const auto counts = zr::bankio::buildBank(tree.path(u"sys.htm"_s),
                                                  {tree.path(u"c1"_s), tree.path(u"c2"_s)});
        // The counts are totals over both folders. The comparison is exact, so a further table
        // such as ks_net may not appear in the map either.
        QCOMPARE(counts, (zr::bankio::TableCounts{
                             {u"ma_id"_s, 1}, {u"cap_id"_s, 2}, {u"ex_page_id"_s, 3}}));
    }
};

QTEST_GUILESS_MAIN(BankValidationTest)
#include "BankValidationTest.moc"
