#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace zr {

/// What comparing the server's update list with the one accepted last came to.
enum class ListComparison { UpToDate, Newer };

/// Compares the server's list time (the first line of up.txt) with update_before_time, both
/// read by the reader the updater uses. Throws InputError naming the text it cannot read.
ListComparison compareListTimes(const QString& serverText, const QString& localText);

/// The first line of the list file at `path`, without its line end. Throws FileError when
/// the file cannot be read.
QString readListFirstLine(const QString& path);

/// The list time of the downloaded list at `listPath` once the signed manifest at
/// `manifestPath` vouches for its bytes with the key main.ini of `programFolder` trusts, is
/// later than the publication accepted last and has not expired at `now`. Throws CryptoError
/// or FileError saying which file and what failed.
QString verifiedListTime(const QString& programFolder, const QString& listPath,
                         const QString& manifestPath, const QDateTime& now);

/// The third status panel's texts of the update check.
struct UpdateStatus {
    static QString checking() { return QStringLiteral("正在检查更新状态...."); }
    static QString downloaded() { return QStringLiteral("列表已下载...."); }
    static QString analysing() { return QStringLiteral("正在分析更新列表...."); }
    static QString upToDate(const QString& local);
    static QString newer() { return QStringLiteral("有最新更新...."); }
    static QString started(const QString& server);
    static QString declined() { return QStringLiteral("有最新题库,用户取消升级."); }
};

/// The updater's command line: the update address and the time of the list accepted last,
/// each one argument, so a time with a blank in it arrives whole.
QStringList updaterArguments(const QString& updateUrl, const QString& listTime);

/// The updater program beside this one.
QString updaterProgram(const QString& programFolder);

}  // namespace zr
