/*
 * Runs an online update as a chain of downloads: the list, a manifest when m_trust is set, then
 * the entries one after another. Each download names the method to run next, which onDownloaded
 * calls when the transfer ends without error. Linked files wait in a staging folder, and only
 * after the last entry is the bank merged, the files moved into place and the settings written.
 * Success, failure and cancellation all end in finish, which lets only the first outcome through.
 */
#include "updater/OnlineUpdate.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <filesystem>

#include "storage/Errors.h"
#include "storage/IniFile.h"
#include "storage/ListTime.h"
#include "storage/Schema.h"
#include "storage/Settings.h"
#include "updater/RecordMerge.h"
#include "updater/UpdateList.h"

using namespace Qt::StringLiterals;

namespace zr {

namespace {

// `what` leads the message, so the user can tell the server's list from the local record.
QDateTime listTimeOf(const QString& text, const QString& what) {
    const std::optional<QDateTime> time = readListTime(text);
    if (!time) {
        throw InputError(what + u"的时间无法识别: \""_s + text + u'"');
    }
    return *time;
}

QString stagingFolder(const QString& programFolder) {
    return programFolder + u"/update/linked"_s;
}

}  // namespace

OnlineUpdate::OnlineUpdate(UpdaterContext context, QObject* parent)
    : QObject(parent), m_context(std::move(context)), m_download(this) {
    connect(&m_download, &HttpDownload::begun, this, &OnlineUpdate::downloadBegun);
    connect(&m_download, &HttpDownload::progressed, this, &OnlineUpdate::downloadProgressed);
    connect(&m_download, &HttpDownload::ended, this, &OnlineUpdate::downloadEnded);
    connect(&m_download, &HttpDownload::finished, this, &OnlineUpdate::onDownloaded);
}

// Steps run inside a slot, and Qt does not support exceptions leaving one. An AppError becomes the
// failure outcome here; other exceptions are not caught.
template <class Step>
void OnlineUpdate::guarded(Step step) {
    try {
        step();
    } catch (const AppError& error) {
        fail(error.message());
    }
}

void OnlineUpdate::start() {
    Q_EMIT status(u"请稍等,正在检查更新信息..."_s);
    if (!m_context.isOnline()) {
        UpdateOutcome outcome;
        outcome.result = u"本次更新失败...."_s;
        outcome.box = Message{u"您现在尚未联网,无法进行升级服务....."_s, u"信息提醒"_s};
        outcome.boxBeforeResult = true;
        finish(outcome);
        return;
    }
    try {
        // Read before anything is fetched, so an error here ends the run without a download. An
        // empty result is no error: the list is then taken without a manifest.
        m_trust = readUpdateTrust(m_context.programFolder);
    } catch (const AppError& error) {
        fail(error.message());
        return;
    }
    Q_EMIT status(u"请稍等,准备下载更新信息..."_s);
    // One deadline covers the whole run: each download gets this same timer, not a fresh
    // allowance.
    m_deadline = QDeadlineTimer(m_context.runDeadlineMs);
    // What an earlier run left half-fetched must not be installed by this one.
    QDir(stagingFolder(m_context.programFolder)).removeRecursively();
    download(m_context.baseUrl + u"up.txt"_s, m_context.programFolder + u"/update/up.txt"_s,
             &OnlineUpdate::analyseList, kUpdateListLimit);
}

void OnlineUpdate::cancel() {
    if (m_download.isRunning()) {
        // Set before the abort, which may report the end of the transfer from inside the call;
        // onDownloaded must already find it. With no transfer running, cancel does nothing.
        m_cancelled = true;
        m_download.abort();
    }
}

void OnlineUpdate::download(const QString& address, const QString& target,
                            void (OnlineUpdate::*next)(), qint64 maxBytes, ExpectedFile expected) {
    m_afterDownload = next;
    m_download.start(QUrl(address), target, maxBytes, m_deadline, std::move(expected));
    Q_EMIT fileStarted(QFileInfo(target).fileName(), m_download.resumedFrom());
}

void OnlineUpdate::onDownloaded(const QString& errorText) {
    // Looked at before the error text, because an aborted transfer may carry one too and would
    // then be shown as a failure.
    if (m_cancelled) {
        QDir(stagingFolder(m_context.programFolder)).removeRecursively();
        UpdateOutcome outcome;
        outcome.result = u"本次更新已取消...."_s;
        outcome.keepList = false;
        finish(outcome);
        return;
    }
    if (!errorText.isEmpty()) {
        fail(errorText);
        return;
    }
    guarded([this] { (this->*m_afterDownload)(); });
}

void OnlineUpdate::analyseList() {
    Q_EMIT status(u"请稍等,正在分析更新信息..."_s);
    QFile file(m_context.programFolder + u"/update/up.txt"_s);
    if (!file.open(QIODevice::ReadOnly)) {
        throw FileError(file.fileName() + u": "_s + file.errorString());
    }
    // Kept as raw bytes, because the manifest is checked against exactly these and takeList parses
    // them again.
    m_listBytes = file.readAll();
    const UpdateList list = parseUpdateList(m_listBytes);
    const QDateTime server = listTimeOf(list.listTime, u"更新列表"_s);
    const QDateTime local = listTimeOf(m_context.localListTime, u"本机更新记录"_s);
    // Equal times end the run as well; only a strictly newer list goes on.
    if (local >= server) {
        UpdateOutcome outcome;
        outcome.result = u"本次没有更新...."_s;
        outcome.box = Message{u"网上记录比本机记录还早,无需进行更新..."_s, u"记录变动提示"_s};
        outcome.boxBeforeResult = true;
        finish(outcome);
        return;
    }
    // m_manifest stays empty on this path, so expectedFor later returns an empty expectation for
    // each file.
    if (!m_trust) {
        takeList();
        return;
    }
    // A list that changes nothing needs no proof; one that does is taken only as signed.
    download(m_context.baseUrl + kManifestName,
             m_context.programFolder + u"/update/"_s + kManifestName, &OnlineUpdate::checkManifest,
             kUpdateListLimit);
}

void OnlineUpdate::checkManifest() {
    QFile file(m_context.programFolder + u"/update/"_s + kManifestName);
    if (!file.open(QIODevice::ReadOnly)) {
        throw FileError(file.fileName() + u": "_s + file.errorString());
    }
    // The list comes from memory, not from up.txt again, so the bytes checked are the bytes that
    // takeList parses. m_trust is set here, since analyseList asks for the manifest only when it
    // is.
    m_manifest = verifyManifest(file.readAll(), m_listBytes, m_trust->publicKey,
                                m_context.clock->now(), m_trust->lastPublished);
    takeList();
}

ExpectedFile OnlineUpdate::expectedFor(const QString& entry, bool resumable) const {
    if (!m_manifest) {
        return {};
    }
    const ManifestFile file = manifestFileFor(*m_manifest, entry);
    return ExpectedFile{file.sha256, file.size, resumable};
}

void OnlineUpdate::takeList() {
    const UpdateList list = parseUpdateList(m_listBytes);
    m_serverListTime = list.listTime;
    m_entries = list.entries;
    Q_EMIT entriesLeft(m_entries);
    if (m_entries.isEmpty()) {
        UpdateOutcome outcome;
        outcome.result = u"本次没有更新...."_s;
        outcome.box = Message{u"当前记录为最新记录,无需进行更新..."_s, u"记录变动提示"_s};
        outcome.boxBeforeResult = true;
        finish(outcome);
        return;
    }
    const IniFile ini(settingsPath(m_context.programFolder));
    // Kept until acceptList works out the next update day. The fallback matches the default in
    // Settings.
    m_days = updateDays(ini.value(u"config"_s, u"update_days"_s, u"30"_s));
    // Every name is checked before the first download, so a refused list changes nothing.
    for (const QString& entry : std::as_const(m_entries)) {
        if (isBankEntry(entry)) {
            // The results of the calls in this loop are dropped; they are made only for the
            // exception that a refused name raises.
            expectedFor(kBankEntry, false);
        } else if (!isBlankEntry(entry)) {
            linkedFileTarget(m_context.programFolder, entry);
            expectedFor(entry, false);
        }
    }
    takeNextEntry();
}

void OnlineUpdate::takeNextEntry() {
    // The loop goes round only for blank entries and for a bank already on disk; otherwise a
    // download is started that names this method as its next step. With a blank, a page and the
    // bank listed, the first call skips the blank and fetches the page, the second fetches the
    // bank, and the third finds the list empty and completes the run.
    while (!m_entries.isEmpty()) {
        const QString entry = m_entries.takeFirst();
        Q_EMIT entriesLeft(m_entries);
        if (isBankEntry(entry)) {
            // Set before the look at the disk, so a bank kept from an earlier run is merged too.
            m_bankFetched = true;
            // File name, address and manifest lookup use the constant, not the entry's own text,
            // so whatever isBankEntry accepts leads to the same file.
            const QString target = m_context.programFolder + u"/update/"_s + kBankEntry;
            const ExpectedFile expected = expectedFor(kBankEntry, true);
            // A bank verified by a run that failed later on is the one signed: not fetched
            // again.
            if (HttpDownload::hasVerifiedCopy(target, expected)) {
                Q_EMIT status(u"请稍等,最新题库已在上次下载并校验..."_s);
                continue;
            }
            Q_EMIT status(u"请稍等,正在下载最新题库..."_s);
            // Only the bank is large enough for a broken transfer to be worth continuing.
            download(m_context.baseUrl + kBankEntry, target, &OnlineUpdate::takeNextEntry, -1,
                     expected);
            return;
        }
        if (!isBlankEntry(entry)) {
            linkedFileTarget(m_context.programFolder, entry);
            // Fetched beside data/ first; it goes into place only once the whole run is good.
            const QString staged = stagingFolder(m_context.programFolder) + u'/' + entry;
            QDir().mkpath(QFileInfo(staged).absolutePath());
            // An entry listed twice is fetched twice into the same staged file but remembered
            // once. installLinkedFiles moves the staged file away, so a second rename would find
            // nothing.
            if (!m_linkedEntries.contains(entry)) {
                m_linkedEntries << entry;
            }
            ++m_linkedCount;
            Q_EMIT status(u"请稍等,正在下载最新相关链接文件..."_s);
            download(entryAddress(m_context.baseUrl, entry), staged, &OnlineUpdate::takeNextEntry,
                     -1, expectedFor(entry, false));
            return;
        }
    }
    complete();
}

void OnlineUpdate::complete() {
    // A link made under data/ while the files arrived is refused before anything changes.
    for (const QString& entry : std::as_const(m_linkedEntries)) {
        linkedFileTarget(m_context.programFolder, entry);
    }
    UpdateOutcome outcome;
    if (m_bankFetched) {
        Q_EMIT status(u"请稍等,正在分析题库升级信息..."_s);
        Q_EMIT mergeBegun();
        // The merge comes before the linked files are moved, so one that throws leaves them out of
        // data/.
        Database local = openLocalBank(m_context.programFolder, m_context.key);
        const MergeResult merged =
            mergeBank(local, m_context.programFolder + u"/update/"_s + kBankEntry, m_context.key,
                      [this](int step) { Q_EMIT mergeProgressed(step); });
        installLinkedFiles();
        // Comes last, after the merge and the moves: if either throws, the stored list time stays
        // as it was and the list is not recorded as taken.
        acceptList();
        outcome.result = u"本次更新完成...."_s;
        outcome.listText = merged.reportText();
        outcome.box = Message{outcome.listText, u"记录变动提示"_s};
    } else if (m_linkedCount > 0) {
        installLinkedFiles();
        acceptList();
        outcome.result = u"本次更新完成...."_s;
        outcome.box = Message{
            u"当前有:"_s + QString::number(m_linkedCount) + u"文件已更新,更新目标为data\\*"_s,
            u"相关链接文件已更新"_s};
        outcome.keepList = false;
    } else {
        // Reached when the list held nothing but blank entries. Nothing was fetched, yet the
        // list's time is still recorded; no result text or box is set.
        acceptList();
        outcome.keepList = false;
    }
    finish(outcome);
}

void OnlineUpdate::installLinkedFiles() {
    const QString staging = stagingFolder(m_context.programFolder);
    for (const QString& entry : std::as_const(m_linkedEntries)) {
        const QString target = linkedFileTarget(m_context.programFolder, entry);
        QDir().mkpath(QFileInfo(target).absolutePath());
        // A rename replaces the name itself, never a file a link at that name points to, and
        // the reader of the page sees either the old file or the new one.
        std::error_code failure;
        // The error_code form reports a failure instead of throwing a standard exception, which
        // guarded would not catch.
        std::filesystem::rename(QFile::encodeName(staging + u'/' + entry).toStdString(),
                                QFile::encodeName(target).toStdString(), failure);
        // Files renamed earlier in the loop stay in place; fail then removes what is still staged.
        if (failure) {
            throw FileError(u"无法放入更新的文件: "_s + target + u": "_s +
                            QString::fromStdString(failure.message()));
        }
    }
    QDir(staging).removeRecursively();
}

void OnlineUpdate::acceptList() {
    IniFile ini(settingsPath(m_context.programFolder));
    // Counted from the day of this run, not from the time of the list, which is stored separately
    // below.
    const QDate next = m_context.clock->now().date().addDays(m_days);
    ini.setValue(u"config"_s, u"next_update_time"_s, next.toString(u"yyyy-MM-dd"_s));
    ini.setValue(u"config"_s, u"update_before_time"_s, m_serverListTime);
    // Only a run that checked a manifest has a publication time to remember.
    if (m_manifest) {
        rememberPublication(ini, m_manifest->published);
    }
    ini.save();
}

void OnlineUpdate::fail(const QString& text) {
    // Only the staged linked files go. A fetched bank lies outside this folder and stays, so
    // hasVerifiedCopy can find it in the next run.
    QDir(stagingFolder(m_context.programFolder)).removeRecursively();
    UpdateOutcome outcome;
    outcome.result = u"本次更新失败...."_s;
    outcome.box = Message{text, {}, Severity::Error};
    outcome.boxBeforeResult = true;
    finish(outcome);
}

void OnlineUpdate::finish(UpdateOutcome outcome) {
    if (m_done) {
        return;
    }
    // Set before the signal, so a slot that calls back into this object cannot cause a second one.
    m_done = true;
    Q_EMIT finished(outcome);
}

}  // namespace zr
