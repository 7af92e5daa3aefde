#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace zr {

/// The update list up.txt as a server publishes it: the list time on the first line, a
/// second line nobody reads, then one entry per line.
struct UpdateList {
    QString listTime;     ///< the first line as written; empty when the file is empty
    QStringList entries;  ///< lines from the third on, blank ones included, as written
};

/// The file name that stands for the question bank among the entries.
inline const QString kBankEntry = QStringLiteral("sys.htm");

/// Splits the text of up.txt (UTF-8; LF or CRLF line ends; a last line end adds no line).
UpdateList parseUpdateList(const QByteArray& content);

/// True for an entry naming the bank: "sys.htm" with blanks around it, letter case exact.
bool isBankEntry(const QString& entry);

/// True for a line with nothing but blanks; the run skips it.
bool isBlankEntry(const QString& entry);

/// Where the linked file `entry` goes: the entry, exactly as written, under data/ of the
/// program folder. The server decides these names, so only a relative path that stays
/// inside data/ and crosses no symbolic link there is accepted, and never the bank or a
/// file named after it (its journals, its backup and the backup's journals): anything else
/// throws InputError naming the entry.
QString linkedFileTarget(const QString& programFolder, const QString& entry);

/// The address of `entry` on the server: the base address with the entry appended, every
/// character that is not plain in an address percent-encoded (a blank, "#", "?").
QString entryAddress(const QString& baseUrl, const QString& entry);

/// The days until the next update is due, from update_days of main.ini. Throws InputError,
/// naming the key, when the text is no whole number.
int updateDays(const QString& text);

}  // namespace zr
