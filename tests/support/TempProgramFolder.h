#pragma once

#include <QString>
#include <QTemporaryDir>

#include "storage/Database.h"

namespace zr::test {

/// A throw-away program folder laid out like the real one (data/, skin/, update/) holding a
/// fresh, empty bank at data/sys.htm, keyed with `key` when given.
class TempProgramFolder {
public:
    explicit TempProgramFolder(const QByteArray& key = {});

    QString path() const { return m_dir.path(); }
    QString file(const QString& relative) const { return m_dir.filePath(relative); }
    QString bankPath() const;
    QString iniPath() const;
    /// Opens the folder's bank with its key.
    Database open() const;
    /// Copies the skin pictures and the busy animation of the built program folder (named by
    /// the ZR_APP_DIR environment variable) so windows can be built here.
    void installProgramFiles() const;
    /// Writes main.ini with `text` (UTF-8) in full.
    void writeIni(const QByteArray& text) const;

private:
    QTemporaryDir m_dir;
    QByteArray m_key;
};

}  // namespace zr::test
