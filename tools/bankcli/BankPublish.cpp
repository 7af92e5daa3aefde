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

void copyInto(const QString& source, const QString& target) {
    if (!QFileInfo(source).isFile()) {
        throw FileError(source + u": no such file"_s);
    }
    QDir().mkpath(QFileInfo(target).absolutePath());
    QFile::remove(target);
    QFile file(source);
    if (!file.copy(target)) {
        throw FileError(target + u": "_s + file.errorString());
    }
}

}  // namespace

QString publishUpdate(const QString& folder, const QString& bankPath, const QByteArray& key,
                      const QStringList& linkedFiles, const QDateTime& listTime) {
    for (const QString& linked : linkedFiles) {
        // The same rule the updater applies; the folder stands in for data/.
        linkedFileTarget(folder, linked);
    }
    if (!QDir().mkpath(folder)) {
        throw FileError(folder + u": cannot create the folder"_s);
    }
    {
        Database bank = openBank(bankPath, key);
        bank.backupTo(folder + u'/' + kBankEntry, key);
    }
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
