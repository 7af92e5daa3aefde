#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <QStringDecoder>
#include <optional>

#include "Csv.h"
#include "TextEncoding.h"

namespace zr::bankio {

/// Reads CSV records one at a time from a device, so a source of a million rows is never
/// held whole in memory: only the record being read and a block or two of the file are. The
/// rules are those of parseCsv. The encoding is found from a byte-order mark (UTF-8, UTF-16
/// LE or BE) or, without one, from the first field that is not ASCII: UTF-8 when that field
/// is UTF-8, else GB18030. The separator is a tab when the first record has
/// more tabs than commas outside quotes, else a comma. Delimiters are ASCII bytes, which
/// never occur inside a UTF-8 or GB18030 character; UTF-16 is turned into UTF-8 as it is
/// read, and every field is decoded when its record is complete: a field whose bytes end
/// inside a character is refused, never shortened.
class CsvReader {
public:
    /// `fileName` only names the file in errors; the device must be open for reading. An
    /// `encoding` given is used whatever the file holds; its byte-order mark is skipped.
    CsvReader(QIODevice& device, QString fileName,
              std::optional<TextEncoding> encoding = std::nullopt);

    /// The next record, or false at the end of the file. Throws SourceError naming the file
    /// and line of a record whose text is not in the file's encoding, has a quoted field never
    /// closed, text after a closing quote or a quote inside an unquoted field, and FileError
    /// when reading fails.
    bool next(CsvRecord& record);

    /// The encoding the file was read in so far: after the last record, the file's.
    TextEncoding encoding() const { return m_encoding; }
    /// ',' or '\t'; known once the first record was asked for.
    char separator() const { return m_separator; }
    /// Both, as bankcli reports them: "GB18030, tab-separated".
    QString formatText() const;

private:
    void start();
    void detectSeparator();
    /// Makes at least `count` bytes from the current position available unless the file ends
    /// first; false when it ended.
    bool fill(qsizetype count);
    QByteArray fromUtf16(const QByteArray& raw);
    int peek();
    void skipLineEnd();
    QByteArray unquoted(int recordLine);
    QByteArray quoted(int recordLine);
    QString decoded(const QByteArray& bytes, int field, int line);
    QStringDecoder& textDecoder();

    QIODevice& m_device;
    QString m_file;
    QByteArray m_buffer;
    qsizetype m_pos = 0;
    int m_line = 1;
    bool m_started = false;
    TextEncoding m_encoding = TextEncoding::Utf8;
    /// False while every field was ASCII and neither a mark nor the caller named the encoding.
    bool m_encodingKnown = false;
    /// Set when the first text beyond ASCII chose the encoding.
    bool m_encodingGuessed = false;
    char m_separator = ',';
    /// Set for UTF-16: the buffer then holds the text as UTF-8.
    std::optional<QStringDecoder> m_utf16;
    QString m_pendingSurrogate;
    qint64 m_rawBytes = 0;
    bool m_cutCharacter = false;
    /// Decodes each field on its own, made once the encoding is known.
    std::optional<QStringDecoder> m_text;
};

}  // namespace zr::bankio
