#include "platform/SingleInstance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

namespace zr {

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
    : m_folder(lockFolder), m_path(QDir(lockFolder).filePath(lockFileName())), m_lock(m_path) {
    // Age alone never makes the lock stale: the program holds it for hours. Whether the
    // holder's process still exists is checked on every attempt regardless.
    m_lock.setStaleLockTime(0);
}

SingleInstance::~SingleInstance() {
    if (m_lock.isLocked()) {
        m_lock.unlock();
    }
}

bool SingleInstance::tryAcquire() {
    if (m_lock.isLocked()) {
        return true;
    }
    m_error.clear();
    QDir().mkpath(m_folder);
    if (m_lock.tryLock(0)) {
        return true;
    }
    switch (m_lock.error()) {
        case QLockFile::LockFailedError:
            m_error = u"another copy holds "_s + m_path;
            return false;
        case QLockFile::PermissionError:
            m_error = u"cannot write "_s + m_path;
            return true;
        case QLockFile::NoError:
        case QLockFile::UnknownError:
            break;
    }
    m_error = u"cannot lock "_s + m_path;
    return true;
}

}  // namespace zr
