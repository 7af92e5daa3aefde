#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace zr::bankio {

/// One record of a CSV file with the physical line it starts on (1-based). A record with
/// quoted line breaks spans several lines; errors point at its first one.
struct CsvRecord {
    int line = 0;
    QStringList fields;
};

/// Splits CSV text into records by RFC 4180: fields separated by commas (or tabs, when the
/// first record has more of them), a field in double quotes may hold separators, line breaks
/// and doubled quotes, records end with CRLF, LF or CR. The text is UTF-8, UTF-16 or GB18030
/// as CsvReader finds it; a leading byte-order mark is skipped and lines with nothing on them
/// are passed over, so a trailing empty line or a spacer line is harmless. Line breaks inside
/// a quoted field are kept exactly as written. Throws SourceError naming `fileName` for text
/// not in the file's encoding, a quoted field that is never closed, text after a closing
/// quote, or a quote inside an unquoted field.
QList<CsvRecord> parseCsv(const QByteArray& data, const QString& fileName);

/// A field as CSV writes it: unchanged when it holds no comma, tab, quote or line break and
/// does not begin with a byte-order mark, otherwise in quotes with each quote doubled.
QString csvField(const QString& value);

/// One record: the fields joined by commas, ended by LF; a record of one empty field is
/// written as `""`, so that it is not an empty line.
QString csvLine(const QStringList& fields);

}  // namespace zr::bankio
