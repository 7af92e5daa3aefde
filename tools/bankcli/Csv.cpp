#include "Csv.h"

#include <QBuffer>

#include "CsvReader.h"

using namespace Qt::StringLiterals;

namespace zr::bankio {

QList<CsvRecord> parseCsv(const QByteArray& data, const QString& fileName) {
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    CsvReader reader(buffer, fileName);
    QList<CsvRecord> records;
    CsvRecord record;
    while (reader.next(record)) {
        records << record;
    }
    return records;
}

QString csvField(const QString& value) {
    // A byte-order mark at the start of a file is skipped by readers, so a field that begins
    // with one is quoted: it may be the first of the file. A tab is quoted because readers
    // take a first record with more tabs than commas for a tab-separated file.
    const bool plain = !value.contains(u',') && !value.contains(u'\t') && !value.contains(u'"') &&
                       !value.contains(u'\n') && !value.contains(u'\r') &&
                       !value.startsWith(QChar(0xFEFF));
    if (plain) {
        return value;
    }
    QString doubled = value;
    doubled.replace(u"\""_s, u"\"\""_s);
    return u'"' + doubled + u'"';
}

QString csvLine(const QStringList& fields) {
    // A record of one empty field would be an empty line, which readers pass over.
    if (fields.size() == 1 && fields.first().isEmpty()) {
        return u"\"\"\n"_s;
    }
    QStringList written;
    written.reserve(fields.size());
    for (const QString& field : fields) {
        written << csvField(field);
    }
    return written.join(u',') + u'\n';
}

}  // namespace zr::bankio
