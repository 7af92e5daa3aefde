#include <QTest>

#include "ChunkedDevice.h"
#include "Csv.h"
#include "CsvReader.h"
#include "SourceError.h"

using namespace Qt::StringLiterals;
using zr::bankio::CsvRecord;

namespace {

QList<QStringList> fieldsOf(const QList<CsvRecord>& records) {
    QList<QStringList> fields;
    for (const CsvRecord& record : records) {
        fields << record.fields;
    }
    return fields;
}

QList<int> linesOf(const QList<CsvRecord>& records) {
    QList<int> lines;
    for (const CsvRecord& record : records) {
        lines << record.line;
    }
    return lines;
}

}  // namespace

class CsvTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void parsesRecords_data() {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QList<QStringList>>("fields");
        QTest::addColumn<QList<int>>("lines");
        QTest::newRow("LF") << QByteArray("a,b\n1,2\n")
                            << QList<QStringList>{{"a", "b"}, {"1", "2"}} << QList<int>{1, 2};
        QTest::newRow("CRLF") << QByteArray("a,b\r\n1,2\r\n")
                              << QList<QStringList>{{"a", "b"}, {"1", "2"}} << QList<int>{1, 2};
        QTest::newRow("lone CR") << QByteArray("a,b\r1,2")
                                 << QList<QStringList>{{"a", "b"}, {"1", "2"}} << QList<int>{1, 2};
        QTest::newRow("no final line end")
            << QByteArray("a\n1") << QList<QStringList>{{"a"}, {"1"}} << QList<int>{1, 2};
        QTest::newRow("byte-order mark skipped")
            << QByteArray("\xEF\xBB\xBFm_id,m_name\n01,x\n")
            << QList<QStringList>{{"m_id", "m_name"}, {"01", "x"}} << QList<int>{1, 2};
        QTest::newRow("empty fields")
            << QByteArray(",,\n") << QList<QStringList>{{"", "", ""}} << QList<int>{1};
        QTest::newRow("quoted comma")
            << QByteArray("\"a,b\",c\n") << QList<QStringList>{{"a,b", "c"}} << QList<int>{1};
        QTest::newRow("doubled quotes")
            << QByteArray("\"say \"\"hi\"\"\",\"\"\"\"\n")
            << QList<QStringList>{{"say \"hi\"", "\""}} << QList<int>{1};
        QTest::newRow("empty quoted field")
            << QByteArray("\"\",x\n") << QList<QStringList>{{"", "x"}} << QList<int>{1};
        QTest::newRow("quoted LF counts lines")
            << QByteArray("h\n\"one\ntwo\nthree\"\nnext\n")
            << QList<QStringList>{{"h"}, {"one\ntwo\nthree"}, {"next"}} << QList<int>{1, 2, 5};
        QTest::newRow("quoted CRLF kept as written")
            << QByteArray("\"a\r\nb\",c\r\nd,e\r\n")
            << QList<QStringList>{{"a\r\nb", "c"}, {"d", "e"}} << QList<int>{1, 3};
        QTest::newRow("blank lines skipped but counted")
            << QByteArray("h\n\n\r\nx\n\n") << QList<QStringList>{{"h"}, {"x"}} << QList<int>{1, 4};
        QTest::newRow("spaces kept")
            << QByteArray(" a , b \n") << QList<QStringList>{{" a ", " b "}} << QList<int>{1};
        QTest::newRow("Chinese text")
            << QByteArray("题目,“引号”，逗号\n")
            << QList<QStringList>{{u"题目"_s, u"“引号”，逗号"_s}} << QList<int>{1};
        QTest::newRow("empty file") << QByteArray() << QList<QStringList>{} << QList<int>{};
    }
    void parsesRecords() {
        QFETCH(QByteArray, input);
        QFETCH(QList<QStringList>, fields);
        QFETCH(QList<int>, lines);
        const QList<CsvRecord> records = zr::bankio::parseCsv(input, u"t.csv"_s);
        QCOMPARE(fieldsOf(records), fields);
        QCOMPARE(linesOf(records), lines);
    }

    // The same records when the file arrives a few bytes at a time: a line end, a doubled
    // quote or a Chinese character split between two reads changes nothing.
    void parsesRecordsInPieces_data() { parsesRecords_data(); }
    void parsesRecordsInPieces() {
        QFETCH(QByteArray, input);
        QFETCH(QList<QStringList>, fields);
        QFETCH(QList<int>, lines);
        for (qint64 chunk : {1, 2, 3}) {
            zr::test::ChunkedDevice device(
                [&](qint64 at) { return at < input.size() ? int(quint8(input[at])) : -1; }, chunk);
            zr::bankio::CsvReader reader(device, u"t.csv"_s);
            QList<CsvRecord> records;
            CsvRecord record;
            while (reader.next(record)) {
                records << record;
            }
            QCOMPARE(fieldsOf(records), fields);
            QCOMPARE(linesOf(records), lines);
        }
    }

    // A source of millions of rows is read as it is used: the first records come after
    // reading a block, not the whole file (which here would be 2 GB).
    void readsRecordsAsTheyAreNeeded() {
        const QByteArray row("0101,\"选项甲的内容\",1\n");
        const qint64 total = 2'000'000'000;
        zr::test::ChunkedDevice device(
            [&](qint64 at) { return at < total ? int(quint8(row[at % row.size()])) : -1; },
            1 << 20);
        zr::bankio::CsvReader reader(device, u"big.csv"_s);
        CsvRecord record;
        for (int i = 0; i < 1000; ++i) {
            QVERIFY(reader.next(record));
            QCOMPARE(record.line, i + 1);
        }
        QCOMPARE(record.fields, (QStringList{u"0101"_s, u"选项甲的内容"_s, u"1"_s}));
        QVERIFY2(device.served() <= 2 << 20, QByteArray::number(device.served()));
    }

    void rejectsBrokenText_data() {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("reason");
        QTest::newRow("quote never closed")
            << QByteArray("h\nok\n\"open,\nstill open\n") << 3 << u"not closed"_s;
        QTest::newRow("text after closing quote")
            << QByteArray("h\n\"a\"b,c\n") << 2 << u"after the closing quote"_s;
        QTest::newRow("quote in unquoted field")
            << QByteArray("h\nsay \"hi\",x\n") << 2 << u"quote inside an unquoted field"_s;
        QTest::newRow("GB18030 bytes")
            << QByteArray("h\nok\n\xCC\xE2\xC4\xBF\n") << 3 << u"not UTF-8"_s;
    }
    void rejectsBrokenText() {
        QFETCH(QByteArray, input);
        QFETCH(int, line);
        QFETCH(QString, reason);
        try {
            zr::bankio::parseCsv(input, u"dir/t.csv"_s);
            QFAIL("broken text was accepted");
        } catch (const zr::bankio::SourceError& error) {
            QCOMPARE(error.file(), u"dir/t.csv"_s);
            QCOMPARE(error.line(), line);
            QVERIFY2(error.reason().contains(reason), error.what());
            QVERIFY(error.message().startsWith(u"dir/t.csv:%1: "_s.arg(line)));
        }
    }

    void quotesOnlyWhenNeeded_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("written");
        QTest::newRow("plain") << u"0101"_s << u"0101"_s;
        QTest::newRow("empty") << QString() << QString();
        QTest::newRow("Chinese punctuation") << u"甲，乙“丙”"_s << u"甲，乙“丙”"_s;
        QTest::newRow("comma") << u"a,b"_s << u"\"a,b\""_s;
        QTest::newRow("quote") << u"a\"b"_s << u"\"a\"\"b\""_s;
        QTest::newRow("LF") << u"a\nb"_s << u"\"a\nb\""_s;
        QTest::newRow("CR") << u"a\rb"_s << u"\"a\rb\""_s;
        QTest::newRow("leading byte-order mark") << u"\uFEFFa"_s << u"\"\uFEFFa\""_s;
    }
    void quotesOnlyWhenNeeded() {
        QFETCH(QString, value);
        QFETCH(QString, written);
        QCOMPARE(zr::bankio::csvField(value), written);
    }

    // Whatever the writer produces, the reader must give back field for field.
    void writtenLinesReadBack() {
        const QList<QStringList> rows{
            {u"a"_s, QString(), u"b,c"_s},
            {u"\"\""_s, u"line\nbreak"_s, u"crlf\r\nbreak"_s},
            {u"题目：“何为”，答"_s, u" lead"_s, u"trail "_s},
            {QString(), QString()},
            {QString()},
            {u"\uFEFF"_s},
        };
        QString text;
        for (const QStringList& row : rows) {
            text += zr::bankio::csvLine(row);
        }
        const QList<CsvRecord> records = zr::bankio::parseCsv(text.toUtf8(), u"t.csv"_s);
        QCOMPARE(fieldsOf(records), rows);
        QCOMPARE(linesOf(records), (QList<int>{1, 2, 5, 6, 7, 8}));
        // First in a file, a field that begins with a byte-order mark keeps it.
        const QByteArray first = zr::bankio::csvLine({u"\uFEFF"_s, u"x"_s}).toUtf8();
        QCOMPARE(zr::bankio::parseCsv(first, u"t.csv"_s).value(0).fields,
                 (QStringList{u"\uFEFF"_s, u"x"_s}));
    }
};

QTEST_GUILESS_MAIN(CsvTest)
#include "CsvTest.moc"
