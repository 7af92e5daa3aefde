#pragma once

#include <QDeadlineTimer>
#include <QObject>
#include <QString>
#include <QUrl>
#include <memory>

#include "platform/BackgroundSha256.h"
#include "platform/net/NetworkBackend.h"

class QFileDevice;
class QTimer;

namespace zr {

/// The largest update list (up.txt) taken: a real one is a few kB, so far more is no list.
inline constexpr qint64 kUpdateListLimit = 1024 * 1024;
/// The largest notice file (alter.ini) taken.
inline constexpr qint64 kNoticeFileLimit = 64 * 1024;

/// What a download must come to, as a signed manifest states it.
struct ExpectedFile {
    QByteArray sha256;  ///< raw SHA-256 of the whole file; empty: not checked
    qint64 size = -1;   ///< the exact size, also the most that is taken; -1: not known
    /// With a hash: the bytes are kept in "<target>.part" (its hash beside it in
    /// "<target>.part.sha256") when the transfer breaks off, and the next start for the same
    /// hash asks only for the rest with a range request. A server that answers 416 to it is
    /// asked once more for the whole file. Once whole, the hash stays beside the target in
    /// "<target>.sha256" (see hasVerifiedCopy()).
    bool resumable = false;
};

/// Fetches one address into one file without blocking the thread it lives on: the body is
/// written to a file beside the target while it arrives, holding no more than a small buffer
/// in memory, and renamed over the target only when every byte came with status 200, so a
/// failed download leaves the old file as it was. A body counts as complete only when the
/// server announced its length and that many bytes arrived, or, with an expected file, when
/// its size and hash are those expected; without either a cut body cannot be told from a
/// whole one, so it is refused. A hashed body is read no faster than it is hashed, and the
/// thread never waits for the hashing, so the deadline holds. One download at a time per
/// object; the object may be reused after finished().
class HttpDownload : public QObject {
    Q_OBJECT
public:
    /// `silenceMs` is the longest the transfer may stay silent (connecting included).
    explicit HttpDownload(QObject* parent = nullptr, int silenceMs = 30000);
    ~HttpDownload() override;

    /// Starts fetching `url` into `targetPath`. A body longer than `maxBytes` (when not
    /// negative) is refused as soon as it is announced or exceeded, and a transfer still
    /// running at `deadline` is stopped. With an `expected` hash the body is hashed as it
    /// arrives and becomes the file only when hash and size match; its size bounds the body.
    /// Every start ends in exactly one finished(), emitted
    /// later from the event loop, also when the file cannot even be created or another
    /// download of this object is still running (that one goes on).
    void start(const QUrl& url, const QString& targetPath, qint64 maxBytes = -1,
               QDeadlineTimer deadline = QDeadlineTimer(QDeadlineTimer::Forever),
               ExpectedFile expected = {});
    /// Stops the download in progress; finished() reports it as failed.
    void abort();
    bool isRunning() const { return m_transfer != nullptr || m_pendingFailures > 0; }
    /// Bytes kept from an earlier attempt that the running download continues from.
    qint64 resumedFrom() const { return m_offset; }
    /// Where a resumable download of `targetPath` keeps what has arrived.
    static QString partialPath(const QString& targetPath);
    /// True when `targetPath` is the file `expected` describes, as a resumable download
    /// verified it: its size matches and the hash kept beside it is the expected one.
    static bool hasVerifiedCopy(const QString& targetPath, const ExpectedFile& expected);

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
    /// Why the transfer was stopped from this side.
    enum class Stop { None, Aborted, Deadline, TooLarge, WriteFailed, BadRange };

    void onMetaData();
    void onReadyRead();
    void onFinished();
    bool begin();
    bool willRestart() const;
    void onHashRoom();
    void complete();
    void stop(Stop why);
    void failLater(const QString& text);
    QString failureOfReply() const;
    QString openTarget(const QString& targetPath);
    bool takeRangeAnswer(int status);
    QString finishFile(QString error);
    void dropPartial();

    std::unique_ptr<QFileDevice> m_file;
    std::unique_ptr<HttpTransfer> m_transfer;
    /// The last transfer, kept after its end: it is let go of from inside its own report.
    std::unique_ptr<HttpTransfer> m_ended;
    QTimer* m_deadlineTimer;
    QUrl m_url;
    int m_silenceMs;
    qint64 m_maxBytes = -1;
    bool m_begun = false;
    int m_pendingFailures = 0;
    Stop m_stop = Stop::None;
    QString m_writeError;
    QString m_target;
    ExpectedFile m_expected;
    mutable BackgroundSha256 m_hash;  ///< its digest waits for the hashing thread
    qint64 m_offset = 0;              ///< bytes of the partial file this transfer continues
    qint64 m_total = 0;               ///< bytes of the file so far, the partial ones included
    bool m_waitingForHash = false;    ///< reading waits for the hashing to catch up
    bool m_finishPending = false;     ///< the transfer ended while reading waited
    bool m_restarted = false;         ///< the whole file was asked for after a refused range
};

}  // namespace zr
