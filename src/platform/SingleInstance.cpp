#include "platform/SingleInstance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QSysInfo>
#include <cerrno>
#include <cstring>

using namespace Qt::StringLiterals;

namespace zr {

namespace {

// The holder's process id, program and machine, a line each: an earlier version of the
// program, which read the holder from the file, takes a lock left by a copy that was killed
// for stale by them. Not flushed: the system's lock decides, the text only helps that reader.
void writeHolder(int descriptor) {
    const QByteArray holder =
        QByteArray::number(QCoreApplication::applicationPid()) + '\n' +
        QFile::encodeName(QFileInfo(QCoreApplication::applicationFilePath()).fileName()) + '\n' +
        QSysInfo::machineHostName().toUtf8() + '\n';
    if (::ftruncate(descriptor, 0) == 0) {
        [[maybe_unused]] const ssize_t written =
            ::pwrite(descriptor, holder.constData(), size_t(holder.size()), 0);
    }
}

}  // namespace

QString SingleInstance::instanceName() {
    return u"vidi zavurazava vuduzed4268 "_s;
}

QString SingleInstance::lockFileName() {
    const QByteArray digest =
        QCryptographicHash::hash(instanceName().toUtf8(), QCryptographicHash::Sha256);
    return u"zr-"_s + QString::fromLatin1(digest.toHex().left(16)) + u".lock"_s;
}

QString SingleInstance::defaultFolder() {
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return runtime.isEmpty() ? QDir::tempPath() : runtime;
}

SingleInstance::SingleInstance(const QString& lockFolder)
    : m_folder(lockFolder), m_path(QDir(lockFolder).filePath(lockFileName())) {}

SingleInstance::~SingleInstance() {
    if (m_descriptor >= 0) {
        // Removed while still locked, so no other copy takes the lock on a file about to go.
        QFile::remove(m_path);
        ::close(m_descriptor);
    }
}

bool SingleInstance::tryAcquire() {
    if (m_descriptor >= 0) {
        return true;
    }
    m_error.clear();
    QDir().mkpath(m_folder);
    const QByteArray path = QFile::encodeName(m_path);
    // A lock of the system on an open file rather than a file's contents: nothing is written
    // or flushed to the disk at start, and no holder's death has to be guessed.
    for (int attempt = 0; attempt < 3; ++attempt) {
        const int descriptor = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (descriptor < 0) {
            m_error =
                u"cannot write "_s + m_path + u": "_s + QString::fromLocal8Bit(strerror(errno));
            return true;
        }
        if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
            const int error = errno;
            ::close(descriptor);
            if (error == EWOULDBLOCK) {
                m_error = u"another copy holds "_s + m_path;
                return false;
            }
            m_error =
                u"cannot lock "_s + m_path + u": "_s + QString::fromLocal8Bit(strerror(error));
            return true;
        }
        // The holder before may have removed the file between the opening and the locking;
        // the lock then belongs to a file nobody else finds, and the name is tried again.
        struct stat opened {};
        struct stat named {};
        if (::fstat(descriptor, &opened) == 0 && ::stat(path.constData(), &named) == 0 &&
            opened.st_dev == named.st_dev && opened.st_ino == named.st_ino) {
            m_descriptor = descriptor;
            writeHolder(descriptor);
            return true;
        }
        ::close(descriptor);
    }
    m_error = u"cannot lock "_s + m_path;
    return true;
}

}  // namespace zr
