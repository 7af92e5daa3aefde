#include "CsvReader.h"

#include <QFileDevice>

#include "SourceError.h"
#include "storage/Errors.h"

using namespace Qt::StringLiterals;

namespace zr::bankio {

namespace {

constexpr qsizetype kBlock = 64 * 1024;
const QByteArray kUtf8Bom("\xEF\xBB\xBF");
const QByteArray kUtf16LeBom("\xFF\xFE");
const QByteArray kUtf16BeBom("\xFE\xFF");

bool isLineEnd(int c) {
    return c == '\n' || c == '\r';
}

bool isAscii(const QByteArray& bytes) {
    for (const char c : bytes) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            return false;
        }
    }
    return true;
}

}  // namespace

CsvReader::CsvReader(QIODevice& device, QString fileName, std::optional<TextEncoding> encoding)
    : m_device(device),
      m_file(std::move(fileName)),
      m_encoding(encoding.value_or(TextEncoding::Utf8)),
      m_encodingKnown(encoding.has_value()) {}

QString CsvReader::formatText() const {
    return encodingName(m_encoding) +
           (m_separator == '\t' ? u", tab-separated"_s : u", comma-separated"_s);
}

bool CsvReader::fill(qsizetype count) {
    while (m_buffer.size() - m_pos < count) {
        // What was read is dropped once it is a block behind, so the buffer stays about as
        // large as the longest record.
        if (m_pos >= kBlock) {
            m_buffer.remove(0, m_pos);
            m_pos = 0;
        }
        const QByteArray raw = m_device.read(kBlock);
        if (raw.isEmpty()) {
            const auto* file = qobject_cast<const QFileDevice*>(&m_device);
            if (file && file->error() != QFileDevice::NoError) {
                throw FileError(m_file + u": "_s + file->errorString());
            }
            // An odd byte or a high surrogate left at the end is half a character.
            m_cutCharacter = m_utf16 && (m_rawBytes % 2 != 0 || !m_pendingSurrogate.isEmpty());
            return m_buffer.size() - m_pos >= count;
        }
        m_rawBytes += raw.size();
        m_buffer += m_utf16 ? fromUtf16(raw) : raw;
    }
    return true;
}

QByteArray CsvReader::fromUtf16(const QByteArray& raw) {
    // A character outside the basic plane may be split between two reads.
    QString text = m_pendingSurrogate;
    text += m_utf16->decode(raw);
    m_pendingSurrogate.clear();
    if (!text.isEmpty() && text.back().isHighSurrogate()) {
        m_pendingSurrogate = text.back();
        text.chop(1);
    }
    // A surrogate without its partner would become "?"; a byte UTF-8 never has marks it, so
    // the field that holds it is refused as not UTF-16 text.
    QByteArray utf8;
    utf8.reserve(text.size() * 3);
    qsizetype from = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const bool paired = text[i].isHighSurrogate()
                                ? i + 1 < text.size() && text[i + 1].isLowSurrogate()
                                : !text[i].isLowSurrogate();
        if (text[i].isHighSurrogate() && paired) {
            ++i;
        } else if (!paired) {
            utf8 += QStringView(text).sliced(from, i - from).toUtf8();
            utf8 += '\xFF';
            from = i + 1;
        }
    }
    utf8 += QStringView(text).sliced(from).toUtf8();
    return utf8;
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

void CsvReader::start() {
    m_started = true;
    fill(kUtf8Bom.size());
    std::optional<TextEncoding> marked;
    qsizetype markSize = 0;
    if (m_buffer.startsWith(kUtf8Bom)) {
        marked = TextEncoding::Utf8;
        markSize = kUtf8Bom.size();
    } else if (m_buffer.startsWith(kUtf16LeBom)) {
        marked = TextEncoding::Utf16Le;
        markSize = kUtf16LeBom.size();
    } else if (m_buffer.startsWith(kUtf16BeBom)) {
        marked = TextEncoding::Utf16Be;
        markSize = kUtf16BeBom.size();
    }
    if (!m_encodingKnown && marked) {
        m_encoding = *marked;
        m_encodingKnown = true;
    }
    if (marked == m_encoding) {
        m_pos = markSize;
    }
    if (m_encoding == TextEncoding::Utf16Le || m_encoding == TextEncoding::Utf16Be) {
        m_utf16.emplace(
            m_encoding == TextEncoding::Utf16Le ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE,
            QStringDecoder::Flag::ConvertInitialBom);
        m_buffer = fromUtf16(m_buffer.mid(m_pos));
        m_pos = 0;
    }
    detectSeparator();
}

// Spreadsheets write "Unicode text" with tabs; the header row tells which file this is.
void CsvReader::detectSeparator() {
    fill(kBlock);
    int commas = 0;
    int tabs = 0;
    bool inQuotes = false;
    bool inRecord = false;
    for (qsizetype i = m_pos; i < m_buffer.size(); ++i) {
        const char c = m_buffer[i];
        if (c == '"') {
            inQuotes = !inQuotes;
        } else if (inQuotes) {
            continue;
        } else if (isLineEnd(c)) {
            if (inRecord) {
                break;
            }
        } else {
            inRecord = true;
            commas += c == ',';
            tabs += c == '\t';
        }
    }
    m_separator = tabs > commas ? '\t' : ',';
}

bool CsvReader::next(CsvRecord& record) {
    if (!m_started) {
        start();
    }
    // Lines with nothing on them are passed over.
    int c = peek();
    while (isLineEnd(c)) {
        skipLineEnd();
        c = peek();
    }
    if (c < 0) {
        if (m_cutCharacter) {
            throw SourceError(m_file, m_line, u"the file ends inside a UTF-16 character"_s);
        }
        return false;
    }
    record.line = m_line;
    record.fields.clear();
    for (int field = 1;; ++field) {
        const int fieldLine = m_line;
        const QByteArray bytes = peek() == '"' ? quoted(record.line) : unquoted(record.line);
        record.fields << decoded(bytes, field, fieldLine);
        if (peek() != m_separator) {
            break;
        }
        ++m_pos;
    }
    if (peek() >= 0) {
        skipLineEnd();
    }
    return true;
}

QStringDecoder& CsvReader::textDecoder() {
    if (!m_text) {
        // UTF-16 is in the buffer as UTF-8 by now. A byte-order mark inside the text would be
        // one the author typed, so it is kept. Each field is decoded whole, so a character it
        // leaves unfinished is an error, not a state carried to nothing.
        const QStringDecoder::Flags flags =
            QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom;
        if (m_encoding == TextEncoding::Gb18030) {
            m_text.emplace("GB18030", flags);
        } else if (m_encoding == TextEncoding::Cp936) {
            // The engine's GBK is the code page, with 0x80 as the euro sign.
            m_text.emplace("GBK", flags);
        } else {
            m_text.emplace(QStringDecoder::Utf8, flags);
        }
        if (!m_text->isValid()) {
            throw FileError(m_file + u": this build cannot decode "_s + encodingName(m_encoding));
        }
    }
    return *m_text;
}

QString CsvReader::decoded(const QByteArray& bytes, int field, int line) {
    if (!m_encodingKnown && !isAscii(bytes)) {
        // The first text beyond ASCII decides. Chinese text in GB18030 is almost never also
        // UTF-8, while UTF-8 often passes for GB18030: a file that mixes the two stops at the
        // first field not in the encoding found here rather than being read as nonsense. A
        // field cut inside its last character is still UTF-8 and refused as cut.
        QStringDecoder probe(QStringDecoder::Utf8);
        const QString ignored = probe.decode(bytes);
        m_encoding = probe.hasError() ? TextEncoding::Gb18030 : TextEncoding::Utf8;
        m_encodingKnown = true;
        m_encodingGuessed = true;
        // The ASCII before was decoded as UTF-8, which it also is.
        m_text.reset();
    }
    QStringDecoder& decoder = textDecoder();
    const QString text = decoder.decode(bytes);
    if (!decoder.hasError()) {
        return text;
    }
    // A guessed encoding may be wrong for the file; a named or marked one is not.
    const QString hint =
        m_encodingGuessed ? u" (name the file's encoding with --encoding)"_s : QString();
    const QString name = encodingName(m_encoding);
    // Read with state kept, bytes that only end too early leave no error: the last
    // character is cut, which at the end of the file means the file is.
    QStringDecoder carried(decoder.name());
    const QString before = QString(carried.decode(bytes)).right(20);
    if (!carried.hasError()) {
        const QString cut = u" inside a %1 character"_s.arg(name) +
                            (before.isEmpty() ? QString() : u", after \""_s + before + u'"');
        if (peek() < 0) {
            throw SourceError(m_file, line, u"the file ends"_s + cut + u" (is it whole?)"_s);
        }
        throw SourceError(m_file, line, u"field %1 ends"_s.arg(field) + cut + hint);
    }
    throw SourceError(m_file, line, u"field %1 is not %2 text%3"_s.arg(field).arg(name, hint));
}

QByteArray CsvReader::unquoted(int recordLine) {
    QByteArray field;
    for (int c = peek(); c >= 0 && c != m_separator && !isLineEnd(c); c = peek()) {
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
    if (after >= 0 && after != m_separator && !isLineEnd(after)) {
        throw SourceError(m_file, recordLine, u"text after the closing quote of a field"_s);
    }
    return field;
}

}  // namespace zr::bankio
