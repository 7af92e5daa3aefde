/*
 * Keeps the login name and password in user_logon and checks a login against them. New passwords
 * are hashed with libsodium, while stored text without the hash prefix is compared as it is, which
 * covers empty passwords too. The switch for the login lives apart in the ini file, so switching
 * on writes to two places in a fixed order.
 */
#include "shell/Credentials.h"

#include <sodium.h>

#include "storage/Database.h"
#include "storage/IniFile.h"
#include "storage/Schema.h"

using namespace Qt::StringLiterals;

namespace zr {

namespace {

// The common start of libsodium's Argon2 hash texts, whichever variant made them; passwordMatches
// tells hashed rows from plain ones by it.
const QString kHashPrefix = u"$argon2"_s;

// sodium_init gives 1 when the library is already running, so only a negative result is a failure
// and repeated calls do no harm.
void ensureSodium() {
    if (sodium_init() < 0) {
        throw CryptoError(u"the password library cannot start"_s);
    }
}

}  // namespace

QString hashPassword(const QString& plain) {
    ensureSodium();
    const QByteArray bytes = plain.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, bytes.constData(), quint64(bytes.size()),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0) {
        throw CryptoError(u"not enough memory to protect the password"_s);
    }
    return QString::fromLatin1(out);
}

bool passwordMatches(const QString& stored, const QString& typed) {
    if (!stored.startsWith(kHashPrefix)) {
        return stored == typed;
    }
    ensureSodium();
    const QByteArray hash = stored.toLatin1();
    const QByteArray bytes = typed.toUtf8();
    return crypto_pwhash_str_verify(hash.constData(), bytes.constData(), quint64(bytes.size())) ==
           0;
}

// Goes through all rows instead of stopping at the first match: two rows with the same name and
// password count 2, and the login is refused.
bool checkLogin(Database& db, const QString& name, const QString& password) {
    Statement rows = db.prepare(u"select user_pass from user_logon where user_name=?"_s, {name});
    int matches = 0;
    while (rows.next()) {
        if (passwordMatches(rows.text(0), password)) {
            ++matches;
        }
    }
    return matches == 1;
}

void storeLoginSettings(Database& db, const QString& iniPath, bool enabled, const QString& name,
                        const QString& password) {
    if (!enabled) {
        writeSetting(iniPath, u"config"_s, u"user_logon"_s, u"F"_s);
        return;
    }
    // Hash before touching anything: it is the slow step and may fail.
    const QString stored = password.isEmpty() ? QString() : hashPassword(password);
    {
        Transaction transaction(db);
        const QVariant first = db.scalar(u"select rowid from user_logon"_s + kWrittenOrder);
        if (first.isNull()) {
            // An empty password is kept as empty text so that a login with both fields
            // empty matches it.
            db.exec(u"insert into user_logon (user_name, user_pass) values (?, ?)"_s,
                    {name, stored.isEmpty() ? u""_s : stored});
        } else if (stored.isEmpty()) {
            db.exec(u"update user_logon set user_name=? where rowid=?"_s, {name, first});
        } else {
            db.exec(u"update user_logon set user_name=?, user_pass=? where rowid=?"_s,
                    {name, stored, first});
        }
        transaction.commit();
    }
    // Written after the commit, so an error while storing the row leaves the switch as it was.
    writeSetting(iniPath, u"config"_s, u"user_logon"_s, u"T"_s);
}

QString storedLoginName(Database& db) {
    return db.scalar(u"select user_name from user_logon"_s + kWrittenOrder + u" limit 1"_s)
        .toString();
}

}  // namespace zr
