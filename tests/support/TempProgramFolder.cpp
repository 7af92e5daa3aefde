/*
 * Builds a temporary program folder with a fresh bank, and on request adds the pictures and
 * settings that windows need. The constructor makes the subfolders before it creates the bank
 * inside one of them. The key is kept so that open() uses the same one the bank was created with.
 * Failures in setup are thrown as DbError.
 */
#include "TempProgramFolder.h"

#include <QDir>
#include <QFile>

#include "storage/Schema.h"
#include "storage/Settings.h"

namespace zr::test {

TempProgramFolder::TempProgramFolder(const QByteArray& key) : m_key(key) {
    if (!m_dir.isValid()) {
        throw DbError(QStringLiteral("cannot make a temporary folder"));
    }
    QDir root(m_dir.path());
    for (const char* sub : {"data", "skin", "update"}) {
        root.mkpath(QString::fromLatin1(sub));
    }
    createBank(bankPath(), m_key);
}

QString TempProgramFolder::bankPath() const {
    // The qualifier is needed: inside the class a plain bankPath would find this member, which
    // takes no argument.
    return zr::bankPath(path());
}

QString TempProgramFolder::iniPath() const {
    return settingsPath(path());
}

Database TempProgramFolder::open() const {
    return openBank(bankPath(), m_key);
}

void TempProgramFolder::installProgramFiles() const {
    const QString source = qEnvironmentVariable("ZR_APP_DIR");
    const QDir skin(source + QStringLiteral("/skin"));
    const QStringList pictures = skin.entryList({QStringLiteral("*.bmp")}, QDir::Files);
    // An unset variable would make the source "/skin", so it is refused even if pictures were
    // found there.
    if (source.isEmpty() || pictures.isEmpty()) {
        throw DbError(QStringLiteral("no built program folder with skin pictures in ZR_APP_DIR"));
    }
    for (const QString& name : pictures) {
        QFile::copy(skin.filePath(name), file(QStringLiteral("skin/") + name));
    }
    QFile::copy(source + QStringLiteral("/mafy.a"), file(QStringLiteral("mafy.a")));
}

void TempProgramFolder::writeIni(const QByteArray& text) const {
    QFile file(iniPath());
    // A short write counts as a failure too.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text) != text.size()) {
        throw DbError(file.errorString());
    }
}

}  // namespace zr::test
