#include "BankPublish.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "storage/Errors.h"
#include "storage/Schema.h"
#include "updater/UpdateList.h"

using namespace Qt::StringLiterals;

namespace zr::bankio {

namespace {

// Written beside the target and renamed over it, so a server never hands out half a file and
// a failed copy leaves the one it had.
void copyInto(const QString& source, const QString& target) {
    QFile from(source);
    if (!from.open(QIODevice::ReadOnly)) {
        throw FileError(source + u": "_s + from.errorString());
    }
    QDir().mkpath(QFileInfo(target).absolutePath());
    QSaveFile to(target);
    if (!to.open(QIODevice::WriteOnly)) {
        throw FileError(target + u": "_s + to.errorString());
    }
    while (!from.atEnd()) {
        const QByteArray block = from.read(1024 * 1024);
        if (block.isEmpty() && from.error() != QFileDevice::NoError) {
            throw FileError(source + u": "_s + from.errorString());
        }
        if (to.write(block) != block.size()) {
            throw FileError(target + u": "_s + to.errorString());
        }
    }
    if (!to.commit()) {
        throw FileError(target + u": "_s + to.errorString());
    }
}

}  // namespace

QString publishUpdate(const QString& folder, const QString& bankPath, const QByteArray& key,
                      const QStringList& linkedFiles, const QDateTime& listTime) {
    // Everything is checked before the first byte is written into the folder.
    for (const QString& linked : linkedFiles) {
        // The same rule the updater applies; the folder stands in for data/.
        linkedFileTarget(folder, linked);
        if (!QFileInfo(linked).isFile()) {
            throw FileError(linked + u": no such file"_s);
        }
    }
    // The author's bank keeps the journal mode it has.
    Database bank = openBank(bankPath, key, BankJournal::AsItIs);
    if (!QDir().mkpath(folder)) {
        throw FileError(folder + u": cannot create the folder"_s);
    }
    bank.backupTo(folder + u'/' + kBankEntry, key);
    for (const QString& linked : linkedFiles) {
        copyInto(linked, folder + u'/' + linked);
    }
    const QString time = listTime.toString(u"yyyy-MM-dd hh:mm:ss"_s);
    QStringList lines{time, u"zarudava update list"_s, kBankEntry};
    lines += linkedFiles;
    QSaveFile list(folder + u"/up.txt"_s);
    const QByteArray text = (lines.join(u'\n') + u'\n').toUtf8();
    if (!list.open(QIODevice::WriteOnly) || list.write(text) != text.size() || !list.commit()) {
        throw FileError(list.fileName() + u": "_s + list.errorString());
    }
    return time;
}

}  // namespace zr::bankio
