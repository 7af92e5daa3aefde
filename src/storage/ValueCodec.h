#pragma once

#include <QString>

namespace zr {

/// Scrambles a setting so main.ini does not show it in plain text: each byte of the UTF-8
/// text XOR one fixed byte, written as two upper-case hexadecimal digits. The updater reads
/// the same form, so the constant and the layout are part of the file format. This hides a
/// value from a casual look only; it is no encryption.
QString encodeValue(const QString& plain);

/// The inverse of encodeValue. Reads upper- or lower-case digits and ignores a last odd
/// character. Bytes that are not UTF-8 are read as GB18030, the form older files hold.
/// Throws InputError on a pair that is not hexadecimal.
QString decodeValue(const QString& scrambled);

}  // namespace zr
