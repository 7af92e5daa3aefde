#pragma once

#include <QByteArray>
#include <QString>

namespace zr::bankio {

/// Sets, changes or removes the password of the bank file `path`, now opened with `oldKey`
/// (empty for a bank without one); an empty `newKey` leaves the bank without a password.
/// Throws DbError when the bank does not open with `oldKey` or cannot be rewritten; the
/// file is then as it was.
void changePassword(const QString& path, const QByteArray& oldKey, const QByteArray& newKey);

}  // namespace zr::bankio
