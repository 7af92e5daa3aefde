#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <filesystem>

#include "platform/HttpDownload.h"

using namespace Qt::StringLiterals;

// Where a download's bytes go: the target through a file beside it, or a partial file kept
// between runs with the hash it is fetched for, and the hash a whole file was verified against.
namespace zr {

namespace {

// Beside a partial file, the hash it is fetched for; beside a whole one, the hash it was
// verified against.
QString hashPath(const QString& file) {
    return file + u".sha256"_s;
}

QByteArray readAllOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

QString HttpDownload::partialPath(const QString& targetPath) {
    return targetPath + u".part"_s;
}

bool HttpDownload::hasVerifiedCopy(const QString& targetPath, const ExpectedFile& expected) {
    const QFileInfo target(targetPath);
    return !expected.sha256.isEmpty() && target.isFile() && target.size() == expected.size &&
           readAllOf(hashPath(targetPath)) == expected.sha256.toHex();
}
QString HttpDownload::openTarget(const QString& targetPath) {
    // Whatever becomes of this download, the hash beside the target no longer vouches for it.
    QFile::remove(hashPath(targetPath));
    if (!m_expected.resumable || m_expected.sha256.isEmpty()) {
        m_expected.resumable = false;
        m_file = std::make_unique<QSaveFile>(targetPath);
        if (!m_file->open(QIODevice::WriteOnly)) {
            return u"无法写入下载的文件: "_s + targetPath + u": "_s + m_file->errorString();
        }
        return {};
    }
    // The bytes kept count only for the file they were fetched for: another hash is another
    // file, and a partial file as long as the whole one has nothing left to fetch.
    const QString partial = partialPath(targetPath);
    const qint64 kept = QFileInfo(partial).size();
    const bool sameFile = readAllOf(hashPath(partial)) == m_expected.sha256.toHex();
    auto file = std::make_unique<QFile>(partial);
    if (sameFile && kept > 0 && kept < m_expected.size && file->open(QIODevice::ReadWrite)) {
        while (!file->atEnd()) {
            m_hash.waitForRoom();
            m_hash.add(file->read(1024 * 1024));
        }
        m_offset = m_total = file->pos();
    } else {
        QFile::remove(partial);
        QSaveFile hash(hashPath(partial));
        if (!hash.open(QIODevice::WriteOnly) || hash.write(m_expected.sha256.toHex()) != 64 ||
            !hash.commit() || !file->open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            return u"无法写入下载的文件: "_s + partial + u": "_s + file->errorString();
        }
    }
    m_file = std::move(file);
    return {};
}
QString HttpDownload::finishFile(QString error) {
    if (!m_expected.resumable) {
        auto* file = static_cast<QSaveFile*>(m_file.get());
        if (error.isEmpty() && !file->commit()) {
            error = u"无法写入下载的文件: "_s + file->fileName() + u": "_s + file->errorString();
        }
        if (!error.isEmpty()) {
            file->cancelWriting();
        }
        return error;
    }
    m_file->close();
    if (!error.isEmpty()) {
        // What broke off in transit is kept for the next start; bytes that are known to be
        // wrong are not, nor those a server refused to continue from: asked for again, the
        // same range would fail the same way on every run.
        const int status = m_transfer->status();
        const bool refused = status != 0 && status != 200 && status != 206;
        if (m_stop == Stop::TooLarge || m_stop == Stop::BadRange || m_stop == Stop::WriteFailed ||
            refused || m_total >= m_expected.size) {
            dropPartial();
        }
        return error;
    }
    // A rename replaces the name itself, so a reader sees the old file or the whole new one.
    // The hash goes beside it, so a later run can take the file as verified without fetching
    // it again.
    std::error_code failure;
    std::filesystem::rename(QFile::encodeName(m_file->fileName()).toStdString(),
                            QFile::encodeName(m_target).toStdString(), failure);
    if (failure) {
        return u"无法写入下载的文件: "_s + m_target + u": "_s +
               QString::fromStdString(failure.message());
    }
    QFile::rename(hashPath(partialPath(m_target)), hashPath(m_target));
    return {};
}

void HttpDownload::dropPartial() {
    QFile::remove(partialPath(m_target));
    QFile::remove(hashPath(partialPath(m_target)));
}

}  // namespace zr
