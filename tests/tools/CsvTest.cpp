/*
 * Checks the CSV reader and writer: how bytes become records with line numbers, how encoding and
 * separator are found, which text is refused, and when a written field is quoted. Input goes
 * through parseCsv, or through a CsvReader whose next() is called until it returns false. Many
 * tests put a ChunkedDevice under the reader, so that characters, quotes and line ends are cut
 * between reads. Fields and line numbers are compared separately, and formatText() is asked once
 * the records have been read.
 */
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTest>

#include "ChunkedDevice.h"
#include "Csv.h"
#include "CsvReader.h"
#include "SourceError.h"

using namespace Qt::StringLiterals;
using zr::bankio::CsvRecord;

namespace {

// Takes the fields out of the records so that QCOMPARE can set them against plain lists; linesOf
// does the same for the line numbers.
QList<QStringList> fieldsOf(const QList<CsvRecord>& records) {
    QList<QStringList> fields;
    for (const CsvRecord& record : records) {
        fields << record.fields;
    }
    return fields;
}

// A record's line is the one it starts on, which matters once a quoted field spans several lines.
QList<int> linesOf(const QList<CsvRecord>& records) {
    QList<int> lines;
    for (const CsvRecord& record : records) {
        lines << record.line;
    }
    return lines;
}

// `text` as `encoding` writes it, with a byte-order mark when `mark`.
QByteArray encoded(const char* encoding, const QString& text, bool mark = false) {
    // The encoder is looked up by name, so the GB18030 rows need a Qt build that knows that
    // encoding. Without the WriteBom flag no mark is written.
    QStringEncoder encoder(encoding,
                           mark ? QStringEncoder::Flag::WriteBom : QStringEncoder::Flag::Default);
    return encoder.encode(text);
}

// Enough ASCII records to fill the first block the reader looks at.
QString asciiRecords(int count) {
    QString text;
    for (int i = 0; i < count; ++i) {
        // The number is padded to six digits, so each row is 28 bytes long and 3000 rows make
        // 84,000 bytes without a single non-ASCII character.
        text += u"0101,plain ascii row %1\n"_s.arg(i, 6, 10, QChar(u'0'));
    }
    return text;
}

// All the records of one input, with the encoding and separator the reader named for it.
struct ReadFile {
    QList<CsvRecord> records;
    QString format;
};

ReadFile readInPieces(const QByteArray& input, qint64 chunk) {
    // The cast to quint8 is needed because -1 means the end of the stream. Where char is signed,
    // byte 0xFF would turn into -1 and any byte above 0x7F into a negative number, cutting the
    // input short.
    zr::test::ChunkedDevice device(
        [&](qint64 at) { return at < input.size() ? int(quint8(input[at])) : -1; }, chunk);
    zr::bankio::CsvReader reader(device, u"t.csv"_s);
    ReadFile read;
    CsvRecord record;
    while (reader.next(record)) {
        read.records << record;
    }
    // Asked after the last record, because the encoding may show itself only late in the file, as
    // in the row with a block of ASCII first.
    read.format = reader.formatText();
    return read;
}

// Returns an empty array for a file that cannot be opened, so the caller has to check for that
// before it compares anything.
QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

class CsvTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // These rows also feed parsesRecordsInPieces, so each one must hold however the input is cut.
    // The last column gives the line on which each record starts.
    void parsesRecords_data() {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QList<QStringList>>("fields");
        QTest::addColumn<QList<int>>("lines");
        QTest::newRow("LF") << QByteArray("a,b\n1,2\n")
                            << QList<QStringList>{{"a", "b"}, {"1", "2"}} << QList<int>{1, 2};
        QTest::newRow("CRLF") << QByteArray("a,b\r\n1,2\r\n")
                              << QList<QStringList>{{"a", "b"}, {"1", "2"}} << QList<int>{1, 2};
        // A CR without an LF ends a line by itself, and the last record needs no line end at all.
        QTest::newRow("lone CR") << QByteArray("a,b\r1,2")
                                 << QList<QStringList>{{"a", "b"}, {"1", "2"}} << QList<int>{1, 2};
        QTest::newRow("no final line end")
            << QByteArray("a\n1") << QList<QStringList>{{"a"}, {"1"}} << QList<int>{1, 2};
        // If the mark were kept, it would become part of the first column name and m_id would not
        // be recognised.
        QTest::newRow("byte-order mark skipped")
            << QByteArray("\xEF\xBB\xBFm_id,m_name\n01,x\n")
            << QList<QStringList>{{"m_id", "m_name"}, {"01", "x"}} << QList<int>{1, 2};
        // Two commas separate three fields. A line of empty fields is a record, unlike a blank
        // line, which is skipped.
        QTest::newRow("empty fields")
            << QByteArray(",,\n") << QList<QStringList>{{"", "", ""}} << QList<int>{1};
        QTest::newRow("quoted comma")
            << QByteArray("\"a,b\",c\n") << QList<QStringList>{{"a,b", "c"}} << QList<int>{1};
        // Inside quotes a doubled quote stands for one. The second field is four quotes: the outer
        // two enclose it and the inner two give a single quote.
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
        // The full-width comma and the curly quotes are ordinary text; only the ASCII forms have a
        // meaning.
        QTest::newRow("Chinese text")
            << QByteArray("题目,“引号”，逗号\n")
            << QList<QStringList>{{u"题目"_s, u"“引号”，逗号"_s}} << QList<int>{1};
        // No bytes give no record at all, not one record with an empty field.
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
        // A Chinese character here takes three bytes in UTF-8, so reads of one or two bytes are
        // sure to split it.
        for (qint64 chunk : {1, 2, 3}) {
            // The device is sequential and cannot be rewound, so each size gets a new device and a
            // new reader. The cast keeps high bytes from being taken for the end mark of -1.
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
        // The bytes are worked out from the offset by repeating one row, so no memory is needed
        // for the input.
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
        // A row is 28 bytes, so a thousand records need only 28,000. The limit of 2 MiB equals two
        // of the device's largest reads and leaves room for reading ahead by blocks.
        QVERIFY2(device.served() <= 2 << 20, QByteArray::number(device.served()));
    }

    // What editors and spreadsheets write: the same records whatever the encoding and the
    // separator, found by the reader and named by it, also when the file arrives in pieces.
    void readsEncodingsAndSeparators_data() {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QList<QStringList>>("fields");
        QTest::addColumn<QString>("format");
        // The quoted field holds a comma and a line break. The character 𠮷 takes four bytes in
        // UTF-8 and in GB18030 and a surrogate pair in UTF-16, so small reads split it in each
        // encoding.
        const QString quoted = u"h1,h2\n0701,\"“𠮷”字，\n第二行\"\n"_s;
        const QList<QStringList> quotedFields{{u"h1"_s, u"h2"_s},
                                              {u"0701"_s, u"“𠮷”字，\n第二行"_s}};
        // Here a tab, a comma and a CRLF stand inside the quotes, and none of them may affect the
        // choice of separator or the split into records.
        const QString tabbed = u"h1\th2\r\n0701\t\"“𠮷”\t字,\r\n第二行\"\r\n"_s;
        const QList<QStringList> tabbedFields{{u"h1"_s, u"h2"_s},
                                              {u"0701"_s, u"“𠮷”\t字,\r\n第二行"_s}};
        QTest::newRow("UTF-8") << encoded("UTF-8", quoted) << quotedFields
                               << u"UTF-8, comma-separated"_s;
        QTest::newRow("UTF-8 with a mark, tabs")
            << encoded("UTF-8", tabbed, true) << tabbedFields << u"UTF-8, tab-separated"_s;
        QTest::newRow("GB18030") << encoded("GB18030", quoted) << quotedFields
                                 << u"GB18030, comma-separated"_s;
        QTest::newRow("GB18030, tabs")
            << encoded("GB18030", tabbed) << tabbedFields << u"GB18030, tab-separated"_s;
        QTest::newRow("UTF-16LE, tabs")
            << encoded("UTF-16LE", tabbed, true) << tabbedFields << u"UTF-16LE, tab-separated"_s;
        QTest::newRow("UTF-16BE") << encoded("UTF-16BE", quoted, true) << quotedFields
                                  << u"UTF-16BE, comma-separated"_s;
        // Plain ASCII has the same bytes in UTF-8 and GB18030; the reader reports it as UTF-8.
        QTest::newRow("ASCII") << QByteArray("a,b\n1,2\n")
                               << QList<QStringList>{{"a", "b"}, {"1", "2"}}
                               << u"UTF-8, comma-separated"_s;
        // Once the comma is the separator, a tab in an unquoted field is content. The next case is
        // the reverse.
        QTest::newRow("tabs inside comma-separated fields")
            << QByteArray("a,b\nx\ty,z\n") << QList<QStringList>{{"a", "b"}, {"x\ty", "z"}}
            << u"UTF-8, comma-separated"_s;
        QTest::newRow("commas inside tab-separated fields")
            << QByteArray("a\tb\nx,y\tz\n") << QList<QStringList>{{"a", "b"}, {"x,y", "z"}}
            << u"UTF-8, tab-separated"_s;
        // There are two tabs and only one comma, yet the comma is chosen, because the tabs stand
        // inside quotes.
        QTest::newRow("quoted tabs do not count")
            << QByteArray("\"a\t\tb\",c\n") << QList<QStringList>{{"a\t\tb", "c"}}
            << u"UTF-8, comma-separated"_s;
        QList<QStringList> late;
        // A plain split is enough for the expected fields, since these rows contain no quotes.
        for (const QString& line : asciiRecords(3000).split(u'\n', Qt::SkipEmptyParts)) {
            late << line.split(u',');
        }
        late << QStringList{u"0102"_s, u"计算机"_s};
        // The first bytes that tell GB18030 from UTF-8 come after 84,000 bytes that fit both. The
        // reader must not commit itself to UTF-8 on the strength of the ASCII alone, and has to
        // name GB18030 in the end.
        QTest::newRow("GB18030 after a block of ASCII")
            << encoded("GB18030", asciiRecords(3000) + u"0102,计算机\n"_s) << late
            << u"GB18030, comma-separated"_s;
    }
    void readsEncodingsAndSeparators() {
        QFETCH(QByteArray, input);
        QFETCH(QList<QStringList>, fields);
        QFETCH(QString, format);
        // Odd sizes cut two-byte UTF-16 units in half. With at most 65,536 bytes a read, the long
        // ASCII case still takes more than one, so its Chinese text is not in the first.
        for (qint64 chunk : {1, 3, 64 * 1024}) {
            const ReadFile read = readInPieces(input, chunk);
            QCOMPARE(fieldsOf(read.records), fields);
            QCOMPARE(read.format, format);
        }
    }

    // An encoding the author names is used whatever the text looks like.
    void namedEncodingWins() {
        const QByteArray gb = encoded("GB18030", u"h\n题目\n"_s);
        QBuffer buffer;
        buffer.setData(gb);
        buffer.open(QIODevice::ReadOnly);
        zr::bankio::CsvReader asUtf8(buffer, u"t.csv"_s, zr::bankio::TextEncoding::Utf8);
        CsvRecord record;
        // The header is ASCII and reads well in either encoding; the failure can come only with
        // the second record.
        QVERIFY(asUtf8.next(record));
        try {
            asUtf8.next(record);
            QFAIL("GB18030 text was read as UTF-8");
        } catch (const zr::bankio::SourceError& error) {
            // The whole reason is compared, not just a part: when the encoding was named, the hint
            // to use --encoding must not be added.
            QCOMPARE(error.reason(), u"field 1 is not UTF-8 text"_s);
        }

        // The input starts with a UTF-8 mark, to show that even a mark does not override the
        // encoding that was named.
        const QByteArray utf8 = encoded("UTF-8", u"h\n题目\n"_s, true);
        QBuffer second;
        second.setData(utf8);
        second.open(QIODevice::ReadOnly);
        zr::bankio::CsvReader asGb(second, u"t.csv"_s, zr::bankio::TextEncoding::Gb18030);
        QVERIFY(asGb.next(record));
        QVERIFY(asGb.next(record));
        QStringDecoder gbDecoder("GB18030");
        // The mark takes 3 bytes and "h" with its line end 2, so the Chinese text is the 6 bytes
        // from offset 5. Decoding them as GB18030 gives the wrong characters, and exactly those
        // are expected.
        QCOMPARE(record.fields, QStringList{gbDecoder.decode(utf8.mid(5, 6))});
        QCOMPARE(asGb.formatText(), u"GB18030, comma-separated"_s);
    }

    // Files as a spreadsheet saves them hold the records of the file they were made from
    // (typed/, in UTF-8), written out here field by field.
    void spreadsheetFilesReadAsTyped_data() {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QList<QStringList>>("fields");
        // Identifiers such as 07 must keep their leading zero. The longer texts bring in
        // full-width marks, an ASCII comma, inner quotes and line breaks, which a saved file has
        // to quote.
        const std::pair<QString, QList<QStringList>> tables[] = {
            {u"ma_id"_s,
             {{u"m_id"_s, u"m_name"_s, u"m_speaker"_s, u"m_down"_s},
              {u"07"_s, u"信息技术基础（2026版）"_s, u"0"_s, u"0"_s}}},
            {u"cap_id"_s,
             {{u"c_id"_s, u"c_name"_s, u"m_id"_s, u"m_type"_s},
              {u"0701"_s, u"第一章 数据、信息与编码"_s, u"07"_s, u"1"_s},
              {u"0791"_s, u"模拟试卷（一）"_s, u"07"_s, u"2"_s}}},
            {u"ex_page_id"_s,
             {{u"c_id"_s, u"p_id"_s, u"p_type"_s, u"p_subject_name"_s, u"p_a"_s, u"p_b"_s, u"p_c"_s,
               u"p_d"_s, u"p_e"_s, u"p_f"_s, u"p_anwser"_s, u"p_anwser_memo"_s, u"p_mask"_s,
               u"p_ok_mask"_s, u"p_score"_s},
              {u"0701"_s, u"0701001"_s, u"1"_s, u"“𠮷”与“吉”是（　　）。"_s, u"同一个字"_s,
               u"异体字"_s, u"-"_s, u"-"_s, u"-"_s, u"-"_s, u"B"_s,
               u"“𠮷”是“吉”的异体字，\n两者读音相同。"_s, u"0"_s, u"0"_s, u"0.5"_s},
              {u"0701"_s, u"0701002"_s, u"2"_s, u"下列属于输入设备的是（　　）,可多选。"_s,
               u"键盘"_s, u"鼠标"_s, u"显示器"_s, u"打印机"_s, u"-"_s, u"-"_s, u"AB"_s,
               u"说明一：\"输入\"指向计算机送入信息；\n说明二：显示器、打印机是输出设备。"_s,
               u"0"_s, u"0"_s, u"1"_s},
              {u"0791"_s, u"0791001"_s, u"3"_s, u"1 KB 等于 1000 字节。"_s, u"对"_s, u"错"_s,
               u"-"_s, u"-"_s, u"-"_s, u"-"_s, u"B"_s, u"1 KB = 1024 B"_s, u"0"_s, u"0"_s,
               u"0.5"_s}}},
        };
        // Each table gives two rows, one for each saved form, and both are held against the same
        // fields.
        for (const auto& [table, fields] : tables) {
            QTest::addRow("GB18030 CSV %s", qPrintable(table))
                << u"gb18030"_s << table << u"GB18030, comma-separated"_s << fields;
            QTest::addRow("Unicode text %s", qPrintable(table))
                << u"unicode-text"_s << table << u"UTF-16LE, tab-separated"_s << fields;
        }
    }
    void spreadsheetFilesReadAsTyped() {
        QFETCH(QString, folder);
        QFETCH(QString, table);
        QFETCH(QString, format);
        QFETCH(QList<QStringList>, fields);
        // The folder of the fixtures comes from a macro that has to be defined when this test is
        // compiled.
        const QDir fixtures(QString::fromUtf8(ZR_SPREADSHEET_DIR));
        const QByteArray saved = fileBytes(fixtures.filePath(folder + u'/' + table + u".csv"_s));
        // fileBytes gives an empty array for a missing file, so this stops the test before a
        // confusing mismatch of records.
        QVERIFY(!saved.isEmpty());
        const ReadFile read = readInPieces(saved, 4096);
        QCOMPARE(fieldsOf(read.records), fields);
        QCOMPARE(read.format, format);
    }

    void rejectsBrokenText_data() {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("reason");
        QTest::newRow("quote never closed")
            << QByteArray("h\nok\n\"open,\nstill open\n") << 3 << u"not closed"_s;
        // After a closing quote only a separator, a line end or the end of the file may come.
        QTest::newRow("text after closing quote")
            << QByteArray("h\n\"a\"b,c\n") << 2 << u"after the closing quote"_s;
        QTest::newRow("quote in unquoted field")
            << QByteArray("h\nsay \"hi\",x\n") << 2 << u"quote inside an unquoted field"_s;
        // These bytes are valid in neither encoding. The message names GB18030, because that is
        // what remains once UTF-8 has been ruled out.
        QTest::newRow("neither UTF-8 nor GB18030")
            << QByteArray("h\nok\n\xFF\xFF\n") << 3 << u"field 1 is not GB18030 text"_s;
        QTest::newRow("GB18030 after UTF-8")
            << u"h\n信息\n"_s.toUtf8() + "x,\xCC\xE2\xC4\xBF\n"
            << 3 << u"field 2 is not UTF-8 text (name the file's encoding with --encoding)"_s;
        // 目 alone is C4 BF, which is also UTF-8: such a file needs its encoding named.
        QTest::newRow("GB18030 whose first text reads as UTF-8")
            << QByteArray("h\n\xC4\xBF\n\xBC\xC6\xCB\xE3\n") << 3 << u"field 1 is not UTF-8 text"_s;
        // The length is given because the text contains zero bytes, at which a plain literal would
        // end. Of the 7 bytes, 2 are the mark and 4 are "h" and the line end, which leaves x with
        // one byte of its two.
        QTest::newRow("UTF-16 cut inside a character")
            << QByteArray("\xFF\xFEh\0\n\0x", 7) << 2 << u"ends inside a UTF-16 character"_s;
    }
    void rejectsBrokenText() {
        QFETCH(QByteArray, input);
        QFETCH(int, line);
        QFETCH(QString, reason);
        try {
            // parseCsv is given bytes and not a file, so this name serves only to be reported in
            // the error.
            zr::bankio::parseCsv(input, u"dir/t.csv"_s);
            QFAIL("broken text was accepted");
        } catch (const zr::bankio::SourceError& error) {
            QCOMPARE(error.file(), u"dir/t.csv"_s);
            QCOMPARE(error.line(), line);
            QVERIFY2(error.reason().contains(reason), error.what());
            // The message puts the file and line before the reason, in the form dir/t.csv:3: and
            // then the text.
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
        // A lone CR has to be quoted too, since the reader takes it for the end of a line.
        QTest::newRow("CR") << u"a\rb"_s << u"\"a\rb\""_s;
        // The writer separates with commas, but the reader also looks for tabs; an unquoted tab
        // could be counted as a separator.
        QTest::newRow("tab") << u"a\tb"_s << u"\"a\tb\""_s;
        // Without quotes the reader would skip the mark at the start of a file as a sign of the
        // encoding, and the field would lose it.
        QTest::newRow("leading byte-order mark") << u"\uFEFFa"_s << u"\"\uFEFFa\""_s;
    }
    void quotesOnlyWhenNeeded() {
        QFETCH(QString, value);
        QFETCH(QString, written);
        QCOMPARE(zr::bankio::csvField(value), written);
    }

    // Whatever the writer produces, the reader must give back field for field.
    void writtenLinesReadBack() {
        // The first row has two tabs and one comma, so it would mislead the search for a separator
        // if its tabs were not quoted. A row with one empty field must not be written as a blank
        // line, because the reader skips those.
        const QList<QStringList> rows{
            {u"tab\tand\ttab"_s, u"x"_s},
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
        QCOMPARE(linesOf(records), (QList<int>{1, 2, 3, 6, 7, 8, 9}));
        // First in a file, a field that begins with a byte-order mark keeps it.
        const QByteArray first = zr::bankio::csvLine({u"\uFEFF"_s, u"x"_s}).toUtf8();
        // The writer's opening quote comes before the mark, so the file does not begin with it.
        // value(0) gives an empty record if none was read, and the comparison then fails without
        // reaching past the end of the list.
        QCOMPARE(zr::bankio::parseCsv(first, u"t.csv"_s).value(0).fields,
                 (QStringList{u"\uFEFF"_s, u"x"_s}));
    }
};

QTEST_GUILESS_MAIN(CsvTest)
#include "CsvTest.moc"
