#pragma once

#include <QString>

namespace zr {

class Database;

/// The stored form of a login password: a salted, memory-hard one-way hash with its
/// parameters, in one text.
QString hashPassword(const QString& plain);

/// True when `typed` is the password `stored` holds. A stored value that is not a hash (a
/// password kept in plain text by older files) is compared as text, so such rows still work.
bool passwordMatches(const QString& stored, const QString& typed);

/// The login check: accepted only when exactly one row of user_logon has this name and
/// password. The name reaches the lookup as a bound value.
bool checkLogin(Database& db, const QString& name, const QString& password);

/// Stores the login settings: the switch in main.ini and, when switched on, the name and
/// (when `password` is not empty) the new password in the first row of user_logon, which is
/// appended when the table is empty. Switching off leaves the table as it is.
void storeLoginSettings(Database& db, const QString& iniPath, bool enabled, const QString& name,
                        const QString& password);

/// The name of the first row of user_logon, empty when there is none.
QString storedLoginName(Database& db);

}  // namespace zr
