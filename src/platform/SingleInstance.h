#pragma once

#include <QString>

namespace zr {

/// Keeps a second copy of the main program from starting. The first copy holds a lock on a
/// file named after the program's instance name; the lock lives as long as this object. The
/// system lets go of the lock with the process that held it, so a copy that was killed never
/// locks the user out.
class SingleInstance {
public:
    /// The instance name the lock file is named after; the trailing blank belongs to it.
    static QString instanceName();

    /// The lock file's name: a digest of the instance name, so blanks and letter case cannot
    /// trouble any file system.
    static QString lockFileName();

    /// The user's runtime folder, or the temporary folder when the system has none; the lock
    /// is per user, like the desktop session the program runs in.
    static QString defaultFolder();

    /// Prepares (does not take) the lock in `lockFolder`; tests pass a folder of their own.
    explicit SingleInstance(const QString& lockFolder = defaultFolder());

    /// Releases the lock when this copy holds it.
    ~SingleInstance();

    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    /// Takes the lock without waiting. False only when another running copy holds it. When
    /// the lock file cannot be written at all (a read-only folder) the start is allowed, since
    /// refusing would wrongly tell the user the program is already running, forever;
    /// isHeld() is false then and lastError() says why.
    bool tryAcquire();

    /// True while this object holds the lock.
    bool isHeld() const { return m_descriptor >= 0; }

    /// Why the last tryAcquire() did not hold the lock; empty after success.
    QString lastError() const { return m_error; }

    /// The full path of the lock file.
    QString lockFilePath() const { return m_path; }

private:
    QString m_folder;
    QString m_path;
    int m_descriptor = -1;  ///< the lock file, open while the lock is held
    QString m_error;
};

}  // namespace zr
