#include "Csv.h"

#include <QStringDecoder>

#include "SourceError.h"

using namespace Qt::StringLiterals;

namespace zr::bankio {

namespace {

const QByteArray kBom("\xEF\xBB\xBF");

QString decodeUtf8(const QByteArray& bytes, bool* ok) {
    // A BOM was already cut off; a second one would be text the author typed.
    QStringDecoder utf8(QStringDecoder::Utf8,
                        QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    QString text = utf8.decode(bytes);
    *ok = !utf8.hasError();
    return text;
}

// Spreadsheets on Chinese systems often save in GB18030; name the line so the author sees
// which file and where, then tell them what to do.
[[noreturn]] void failEncoding(const QByteArray& bytes, const QString& fileName) {
    int line = 1;
    for (const QByteArray& piece : bytes.split('\n')) {
        bool ok = false;
        decodeUtf8(piece, &ok);
        if (!ok) {
            break;
        }
        ++line;
    }
    throw SourceError(fileName, line, u"not UTF-8 text (save the file as UTF-8)"_s);
}

bool isLineEnd(QChar c) {
    return c == u'\n' || c == u'\r';
}

class Parser {
public:
    Parser(const QString& text, const QString& fileName) : m_text(text), m_file(fileName) {}

    QList<CsvRecord> run() {
        QList<CsvRecord> records;
        while (m_pos < m_text.size()) {
            if (isLineEnd(m_text[m_pos])) {
                skipLineEnd();
                continue;
            }
            CsvRecord record{m_line, {}};
            bool more = true;
            while (more) {
                record.fields << (peek() == u'"' ? quoted(record.line) : unquoted(record.line));
                more = peek() == u',';
                if (more) {
                    ++m_pos;
                }
            }
            if (m_pos < m_text.size()) {
                skipLineEnd();
            }
            records << record;
        }
        return records;
    }

private:
    QChar peek() const { return m_pos < m_text.size() ? m_text[m_pos] : QChar(); }

    // CRLF is one line end; a lone CR or LF is one as well.
    void skipLineEnd() {
        if (m_text[m_pos] == u'\r' && m_pos + 1 < m_text.size() && m_text[m_pos + 1] == u'\n') {
            ++m_pos;
        }
        ++m_pos;
        ++m_line;
    }

    QString unquoted(int recordLine) {
        const qsizetype start = m_pos;
        while (m_pos < m_text.size() && m_text[m_pos] != u',' && !isLineEnd(m_text[m_pos])) {
            if (m_text[m_pos] == u'"') {
                throw SourceError(
                    m_file, recordLine,
                    u"a quote inside an unquoted field (quote the whole field and double the "
                    u"quote)"_s);
            }
            ++m_pos;
        }
        return m_text.sliced(start, m_pos - start);
    }

    QString quoted(int recordLine) {
        QString field;
        ++m_pos;
        for (;;) {
            if (m_pos >= m_text.size()) {
                throw SourceError(m_file, recordLine, u"a quoted field is not closed"_s);
            }
            const QChar c = m_text[m_pos];
            if (c == u'"') {
                if (m_pos + 1 < m_text.size() && m_text[m_pos + 1] == u'"') {
                    field += u'"';
                    m_pos += 2;
                    continue;
                }
                ++m_pos;
                break;
            }
            const bool crBeforeLf =
                c == u'\r' && m_pos + 1 < m_text.size() && m_text[m_pos + 1] == u'\n';
            if (isLineEnd(c) && !crBeforeLf) {
                ++m_line;
            }
            field += c;
            ++m_pos;
        }
        if (m_pos < m_text.size() && m_text[m_pos] != u',' && !isLineEnd(m_text[m_pos])) {
            throw SourceError(m_file, recordLine, u"text after the closing quote of a field"_s);
        }
        return field;
    }

    const QString& m_text;
    const QString& m_file;
    qsizetype m_pos = 0;
    int m_line = 1;
};

}  // namespace

QList<CsvRecord> parseCsv(const QByteArray& data, const QString& fileName) {
    const QByteArray body = data.startsWith(kBom) ? data.sliced(kBom.size()) : data;
    bool ok = false;
    const QString text = decodeUtf8(body, &ok);
    if (!ok) {
        failEncoding(body, fileName);
    }
    return Parser(text, fileName).run();
}

QString csvField(const QString& value) {
    const bool plain = !value.contains(u',') && !value.contains(u'"') && !value.contains(u'\n') &&
                       !value.contains(u'\r');
    if (plain) {
        return value;
    }
    QString doubled = value;
    doubled.replace(u"\""_s, u"\"\""_s);
    return u'"' + doubled + u'"';
}

QString csvLine(const QStringList& fields) {
    QStringList written;
    written.reserve(fields.size());
    for (const QString& field : fields) {
        written << csvField(field);
    }
    return written.join(u',') + u'\n';
}

}  // namespace zr::bankio
