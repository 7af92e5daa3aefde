/*
 * Reads the server's update list and settles for an entry what it names, where it is stored and
 * which address it comes from. The functions share only kBankEntry. The two tests trim the entry,
 * while the target and the address keep it as written.
 */
#include "updater/UpdateList.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

#include "storage/Errors.h"

using namespace Qt::StringLiterals;

namespace zr {

UpdateList parseUpdateList(const QByteArray& content) {
    QStringList lines = QString::fromUtf8(content).split(u'\n');
    // Empty content splits into a single empty string, so dropping it leaves no lines and an empty
    // list time.
    if (!lines.isEmpty() && lines.last().isEmpty()) {
        lines.removeLast();
    }
    for (QString& line : lines) {
        if (line.endsWith(u'\r')) {
            line.chop(1);
        }
    }
    UpdateList list;
    if (!lines.isEmpty()) {
        list.listTime = lines.first();
    }
    // With fewer than three lines this yields an empty list.
    list.entries = lines.mid(2);
    return list;
}

bool isBankEntry(const QString& entry) {
    return entry.trimmed() == kBankEntry;
}

bool isBlankEntry(const QString& entry) {
    return entry.trimmed().isEmpty();
}

QString linkedFileTarget(const QString& programFolder, const QString& entry) {
    const auto refuse = [&entry](const QString& why) {
        return InputError(u"更新列表中的文件 \""_s + entry + u"\" 被拒绝: "_s + why);
    };
    if (entry.startsWith(u'/') || entry.contains(u'\\') || entry.contains(u':')) {
        throw refuse(u"只能是 data 文件夹内的相对路径"_s);
    }
    for (const QChar c : entry) {
        if (c.category() == QChar::Other_Control) {
            throw refuse(u"含有控制字符"_s);
        }
    }
    // The split keeps empty parts, so "a//b" and "a/" are refused below.
    const QStringList parts = entry.split(u'/');
    for (const QString& part : parts) {
        const QString bare = part.trimmed();
        if (bare.isEmpty() || bare == u".."_s || bare == u"."_s) {
            throw refuse(u"只能是 data 文件夹内的相对路径"_s);
        }
    }
    // The merge alone writes the bank. Every file named after it belongs to it too: the
    // engine's journals, the backup, the backup's own journals and the backup's draft.
    const QString name = parts.join(u'/').trimmed().toLower();
    // The whole relative path is compared in lower case, so "SYS.HTM" and "sys.htm-wal" are both
    // refused.
    if (name == kBankEntry || name.startsWith(kBankEntry + u'-') ||
        name.startsWith(kBankEntry + u'.')) {
        throw refuse(u"不能替换题库文件"_s);
    }
    // A link inside data/ would carry the file elsewhere; it is never followed.
    QString path = programFolder + u"/data"_s;
    // Tests each folder on the way as well as the file; a path that does not exist yet passes.
    for (const QString& part : parts) {
        path += u'/' + part;
        if (QFileInfo(path).isSymLink()) {
            throw refuse(u"路径经过符号链接 "_s + path);
        }
    }
    return programFolder + u"/data/"_s + entry;
}

QString entryAddress(const QString& baseUrl, const QString& entry) {
    // The slash stays unencoded to keep folders apart: "a b/c#.htm" becomes "a%20b/c%23.htm".
    return baseUrl + QString::fromLatin1(QUrl::toPercentEncoding(entry, "/"));
}

int updateDays(const QString& text) {
    bool ok = false;
    // Empty text and numbers beyond the range of int fail here too; negative ones pass.
    const int days = text.trimmed().toInt(&ok);
    if (!ok) {
        throw InputError(u"main.ini [config] update_days: \""_s + text + u"\" 不是整数"_s);
    }
    return days;
}

}  // namespace zr
