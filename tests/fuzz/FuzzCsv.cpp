// Bank sources come from spreadsheets and editors of every kind.
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <cstdlib>

#include "Csv.h"
#include "SourceError.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    QList<zr::bankio::CsvRecord> records;
    try {
        records = zr::bankio::parseCsv(bytes, QStringLiteral("fuzz.csv"));
    } catch (const zr::bankio::SourceError&) {
        return 0;
    }
    // What was read, written back by the exporter's writer, must read back field for field,
    // or an exported bank would not build again.
    QString written;
    for (const zr::bankio::CsvRecord& record : records) {
        written += zr::bankio::csvLine(record.fields);
    }
    const QList<zr::bankio::CsvRecord> again =
        zr::bankio::parseCsv(written.toUtf8(), QStringLiteral("again.csv"));
    if (again.size() != records.size()) {
        std::abort();
    }
    for (qsizetype i = 0; i < records.size(); ++i) {
        if (again[i].fields != records[i].fields) {
            std::abort();
        }
    }
    return 0;
}
