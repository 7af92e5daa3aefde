/*
 * Decides whether the server's question bank list is newer than the one accepted last, and
 * supplies the texts and command line for the step that follows. The quick comparison uses just
 * the first line of the downloaded list; verifiedListTime takes the time from the list's contents
 * after the manifest check. Failures leave as exceptions, with a message ready to show to the
 * user.
 */
#include "notices/UpdateCheck.h"

#include <QFile>

#include "storage/Errors.h"
#include "storage/ListTime.h"
#include "updater/UpdateList.h"
#include "updater/UpdateManifest.h"
#include "updater/UpdateTrust.h"

using namespace Qt::StringLiterals;

namespace zr {

namespace {

// The parameter what names the source of the text, so the message tells a bad server list from a
// bad local setting.
QDateTime readOrThrow(const QString& text, const QString& what) {
    const std::optional<QDateTime> time = readListTime(text);
    if (!time) {
        throw InputError(u"更新列表的时间无法识别: "_s + what + u": \""_s + text + u'"');
    }
    return *time;
}

QByteArray readAllOf(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw FileError(u"无法读取更新列表: "_s + path + u": "_s + file.errorString());
    }
    return file.readAll();
}

}  // namespace

ListComparison compareListTimes(const QString& serverText, const QString& localText) {
    const QDateTime server = readOrThrow(serverText, u"up.txt"_s);
    const QDateTime local = readOrThrow(localText, u"main.ini [config] update_before_time"_s);
    // Equal times count as up to date, so the list already accepted is not offered again.
    return local >= server ? ListComparison::UpToDate : ListComparison::Newer;
}

QString verifiedListTime(const QString& programFolder, const QString& listPath,
                         const QString& manifestPath, const QDateTime& now) {
    const std::optional<UpdateTrust> trust = readUpdateTrust(programFolder);
    if (!trust) {
        throw CryptoError(u"没有设置更新公钥, 无法验证更新列表"_s);
    }
    // The list is read once and the same bytes are verified and then parsed, so the time returned
    // belongs to what the manifest vouched for. Verification must stay ahead of parsing; it throws
    // when the manifest does not hold.
    const QByteArray list = readAllOf(listPath);
    verifyManifest(readAllOf(manifestPath), list, trust->publicKey, now, trust->lastPublished);
    return parseUpdateList(list).listTime;
}

QString readListFirstLine(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw FileError(u"无法读取更新列表: "_s + path + u": "_s + file.errorString());
    }
    QByteArray line = file.readLine();
    // readLine keeps the line end; the loop removes both characters of a CRLF, which would
    // otherwise stay in the text being parsed as a time.
    while (line.endsWith('\n') || line.endsWith('\r')) {
        line.chop(1);
    }
    return QString::fromUtf8(line);
}

QString UpdateStatus::upToDate(const QString& local) {
    return u"当前没有最新,最后一次更新时间:"_s + local;
}

QString UpdateStatus::started(const QString& server) {
    return u"题库更新至 "_s + server;
}

QStringList updaterArguments(const QString& updateUrl, const QString& listTime) {
    return {updateUrl, listTime};
}

QString updaterProgram(const QString& programFolder) {
    return programFolder + u"/zarudava-update"_s;
}

}  // namespace zr
