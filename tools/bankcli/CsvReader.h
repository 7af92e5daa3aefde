#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>

#include "Csv.h"

namespace zr::bankio {

/// Reads CSV records one at a time from a device, so a source of a million rows is never
/// held whole in memory: only the record being read and one block of the file are. The rules
/// are those of parseCsv. A record's fields are checked as UTF-8 when it is complete; the
/// delimiters are plain ASCII bytes, which never occur inside a multi-byte character.
class CsvReader {
public:
    /// `fileName` only names the file in errors; the device must be open for reading.
    CsvReader(QIODevice& device, QString fileName);

    /// The next record, or false at the end of the file. Throws SourceError naming the file
    /// and line of a record that is not UTF-8, has a quoted field never closed, text after a
    /// closing quote or a quote inside an unquoted field, and FileError when reading fails.
    bool next(CsvRecord& record);

private:
    /// Makes at least `count` bytes from the current position available unless the file ends
    /// first; false when it ended.
    bool fill(qsizetype count);
    int peek();
    void skipLineEnd();
    QByteArray unquoted(int recordLine);
    QByteArray quoted(int recordLine);

    QIODevice& m_device;
    QString m_file;
    QByteArray m_buffer;
    qsizetype m_pos = 0;
    int m_line = 1;
    bool m_started = false;
};

}  // namespace zr::bankio
