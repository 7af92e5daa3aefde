#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

namespace zr::bankio {

/// Lays out in `folder` what an update server serves: the bank at `bankPath` as sys.htm (a
/// consistent copy with the same password), each linked file under its own relative path,
/// and last up.txt listing them with `listTime` as its list time, so a server never offers
/// a list whose files are not there yet. Linked files are named by paths relative to the
/// current folder and must pass the rules the updater applies to list entries. Returns the
/// list time written. Throws FileError, DbError or InputError.
QString publishUpdate(const QString& folder, const QString& bankPath, const QByteArray& key,
                      const QStringList& linkedFiles, const QDateTime& listTime);

}  // namespace zr::bankio
