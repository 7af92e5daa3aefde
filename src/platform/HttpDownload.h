#pragma once

#include <QObject>
#include <QString>
#include <QUrl>
#include <memory>

class QNetworkAccessManager;
class QNetworkReply;
class QSaveFile;

namespace zr {

/// Fetches one address into one file without blocking the thread it lives on: the body is
/// written to a file beside the target while it arrives and renamed over the target only
/// when every byte came with status 200, so a failed download leaves the old file as it
/// was. One download at a time per object; the object may be reused after finished().
class HttpDownload : public QObject {
    Q_OBJECT
public:
    /// `timeoutMs` is the longest the transfer may stay silent (connecting included).
    explicit HttpDownload(QObject* parent = nullptr, int timeoutMs = 30000);
    ~HttpDownload() override;

    /// Starts fetching `url` into `targetPath`. Every start ends in exactly one finished(),
    /// emitted later from the event loop, also when the file cannot even be created or
    /// another download of this object is still running (that one goes on).
    void start(const QUrl& url, const QString& targetPath);
    /// Stops the download in progress; finished() reports it as failed.
    void abort();
    bool isRunning() const { return m_reply != nullptr || m_pendingFailures > 0; }

Q_SIGNALS:
    /// The server answered; `size` is the announced length in bytes, -1 when unknown.
    void begun(qint64 size);
    /// Bytes received so far.
    void progressed(qint64 received);
    /// The transfer is over, well or not; finished() follows.
    void ended();
    /// The download is over: `errorText` is empty when the target now holds the new file,
    /// otherwise it says what failed and the target is untouched.
    void finished(const QString& errorText);

private:
    void onMetaData();
    void onReadyRead();
    void onFinished();
    void failLater(const QString& text);
    QString failureOfReply() const;

    std::unique_ptr<QNetworkAccessManager> m_network;
    std::unique_ptr<QSaveFile> m_file;
    QNetworkReply* m_reply = nullptr;
    QUrl m_url;
    int m_timeoutMs;
    bool m_begun = false;
    int m_pendingFailures = 0;
    QString m_writeError;
};

}  // namespace zr
