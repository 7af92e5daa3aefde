#include "CsvReader.h"

#include <QFileDevice>
#include <QStringDecoder>

#include "SourceError.h"
#include "storage/Errors.h"

using namespace Qt::StringLiterals;

namespace zr::bankio {

namespace {

constexpr qsizetype kBlock = 64 * 1024;
const QByteArray kBom("\xEF\xBB\xBF");

bool isLineEnd(int c) {
    return c == '\n' || c == '\r';
}

}  // namespace

CsvReader::CsvReader(QIODevice& device, QString fileName)
    : m_device(device), m_file(std::move(fileName)) {}

bool CsvReader::fill(qsizetype count) {
    while (m_buffer.size() - m_pos < count) {
        // What was read is dropped once it is a block behind, so the buffer stays about as
        // large as the longest record.
        if (m_pos >= kBlock) {
            m_buffer.remove(0, m_pos);
            m_pos = 0;
        }
        const QByteArray more = m_device.read(kBlock);
        if (more.isEmpty()) {
            const auto* file = qobject_cast<const QFileDevice*>(&m_device);
            if (file && file->error() != QFileDevice::NoError) {
                throw FileError(m_file + u": "_s + file->errorString());
            }
            return false;
        }
        m_buffer += more;
    }
    return true;
}

int CsvReader::peek() {
    return fill(1) ? static_cast<unsigned char>(m_buffer[m_pos]) : -1;
}

// CRLF is one line end; a lone CR or LF is one as well.
void CsvReader::skipLineEnd() {
    if (m_buffer[m_pos] == '\r' && fill(2) && m_buffer[m_pos + 1] == '\n') {
        ++m_pos;
    }
    ++m_pos;
    ++m_line;
}

bool CsvReader::next(CsvRecord& record) {
    if (!m_started) {
        m_started = true;
        if (fill(kBom.size()) && m_buffer.startsWith(kBom)) {
            m_pos = kBom.size();
        }
    }
    // Lines with nothing on them are passed over.
    int c = peek();
    while (isLineEnd(c)) {
        skipLineEnd();
        c = peek();
    }
    if (c < 0) {
        return false;
    }
    record.line = m_line;
    record.fields.clear();
    for (int field = 1;; ++field) {
        const int fieldLine = m_line;
        const QByteArray bytes = peek() == '"' ? quoted(record.line) : unquoted(record.line);
        // A BOM inside the file would be text the author typed, so it is kept.
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless |
                                                      QStringDecoder::Flag::ConvertInitialBom);
        record.fields << utf8.decode(bytes);
        if (utf8.hasError()) {
            // Spreadsheets on Chinese systems often save in GB18030; say what to do.
            throw SourceError(m_file, fieldLine,
                              u"field %1 is not UTF-8 text (save the file as UTF-8)"_s.arg(field));
        }
        if (peek() != ',') {
            break;
        }
        ++m_pos;
    }
    if (peek() >= 0) {
        skipLineEnd();
    }
    return true;
}

QByteArray CsvReader::unquoted(int recordLine) {
    QByteArray field;
    for (int c = peek(); c >= 0 && c != ',' && !isLineEnd(c); c = peek()) {
        if (c == '"') {
            throw SourceError(m_file, recordLine,
                              u"a quote inside an unquoted field (quote the whole field and "
                              u"double the quote)"_s);
        }
        field += char(c);
        ++m_pos;
    }
    return field;
}

QByteArray CsvReader::quoted(int recordLine) {
    QByteArray field;
    ++m_pos;
    for (;;) {
        const int c = peek();
        if (c < 0) {
            throw SourceError(m_file, recordLine, u"a quoted field is not closed"_s);
        }
        if (c == '"') {
            if (fill(2) && m_buffer[m_pos + 1] == '"') {
                field += '"';
                m_pos += 2;
                continue;
            }
            ++m_pos;
            break;
        }
        const bool crBeforeLf = c == '\r' && fill(2) && m_buffer[m_pos + 1] == '\n';
        if (isLineEnd(c) && !crBeforeLf) {
            ++m_line;
        }
        field += char(c);
        ++m_pos;
    }
    const int after = peek();
    if (after >= 0 && after != ',' && !isLineEnd(after)) {
        throw SourceError(m_file, recordLine, u"text after the closing quote of a field"_s);
    }
    return field;
}

}  // namespace zr::bankio
