/*
 * Decides which folder the program works in and fills the per-user one when the installed one
 * cannot be written. chooseProgramFolder tests the installed folder and, if that fails, has
 * seedProgramFolder copy the missing files and link the updater before it returns the per-user
 * path. A copy or link that fails throws, so the caller gets no half-filled folder as a result.
 */
#include "storage/ProgramFolder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include "storage/Errors.h"

using namespace Qt::StringLiterals;

namespace zr {

namespace {

const QString kUpdater = u"zarudava-update"_s;

// Whether the user may write every file the program and its updater change in `folder`.
bool userMayWrite(const QString& folder) {
    // The empty entry tests the folder itself. A file that does not exist counts as no obstacle;
    // one read-only entry is enough to refuse the folder.
    for (const QString& relative : {u""_s, u"main.ini"_s, u"data"_s, u"data/sys.htm"_s}) {
        const QFileInfo info(folder + u'/' + relative);
        if (info.exists() && !info.isWritable()) {
            return false;
        }
    }
    return true;
}

void copyIfAbsent(const QString& source, const QString& target) {
    if (QFileInfo::exists(target)) {
        return;
    }
    QDir().mkpath(QFileInfo(target).path());
    // The copy gets its final name only by the last rename, so a target that exists is complete
    // and can be skipped. A leftover draft must go first because QFile::copy does not overwrite.
    const QString draft = target + u".part"_s;
    QFile::remove(draft);
    // The installed files may be read-only; the user's copies are the user's to change.
    if (!QFile::copy(source, draft) ||
        !QFile::setPermissions(draft, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                          QFileDevice::ReadGroup | QFileDevice::ReadOther) ||
        !QFile::rename(draft, target)) {
        QFile::remove(draft);
        throw FileError(u"无法复制 "_s + source + u" 到 "_s + target);
    }
}

void linkUpdater(const QString& installed, const QString& target) {
    const QString program = installed + u'/' + kUpdater;
    const QString link = target + u'/' + kUpdater;
    // The link's stored target is compared, not its existence, so a link to another program is
    // replaced below.
    if (!QFileInfo::exists(program) || QFileInfo(link).symLinkTarget() == program) {
        return;
    }
    // A link left by a copy installed elsewhere points at the wrong program, or at none.
    QFile::remove(link);
    if (!QFile::link(program, link)) {
        throw FileError(u"无法建立 "_s + link);
    }
}

}  // namespace

QString perUserProgramFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + u"/zarudava"_s;
}

QString chooseProgramFolder(const QString& installed, const QString& perUser) {
    if (userMayWrite(installed)) {
        return installed;
    }
    seedProgramFolder(installed, perUser);
    return perUser;
}

void seedProgramFolder(const QString& installed, const QString& target) {
    // mkpath makes the missing parents too, so this also creates the target folder that the copies
    // and the link need.
    if (!QDir().mkpath(target + u"/update"_s)) {
        throw FileError(u"无法建立 "_s + target + u"/update"_s);
    }
    for (const QString& file : {u"main.ini"_s, u"mafy.a"_s}) {
        if (QFileInfo::exists(installed + u'/' + file)) {
            copyIfAbsent(installed + u'/' + file, target + u'/' + file);
        }
    }
    const QDir from(installed);
    for (const QString& folder : {u"skin"_s, u"data"_s}) {
        QDirIterator files(installed + u'/' + folder, QDir::Files | QDir::Hidden,
                           QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString source = files.next();
            // The path below the installed folder is kept: skin/a/b.png there becomes skin/a/b.png
            // under the target.
            copyIfAbsent(source, target + u'/' + from.relativeFilePath(source));
        }
    }
    linkUpdater(installed, target);
}

}  // namespace zr
