#include "platform/HttpDownload.h"

#include <QFile>
#include <QTimer>
#include <algorithm>
#include <limits>

#include "platform/Network.h"

using namespace Qt::StringLiterals;

namespace zr {

namespace {

// What the network layer may hold of a body before it is written out: enough to keep a
// fast transfer going, small enough that a huge body never grows the program.
constexpr qint64 kReadBuffer = 256 * 1024;

}  // namespace

HttpDownload::HttpDownload(QObject* parent, int silenceMs)
    : QObject(parent), m_deadlineTimer(new QTimer(this)), m_silenceMs(silenceMs), m_hash([this] {
          QMetaObject::invokeMethod(
              this, [this] { onHashRoom(); }, Qt::QueuedConnection);
      }) {
    m_deadlineTimer->setSingleShot(true);
    connect(m_deadlineTimer, &QTimer::timeout, this, [this] { stop(Stop::Deadline); });
}

// The transfer, deleted with it, stops without reporting.
HttpDownload::~HttpDownload() = default;

void HttpDownload::start(const QUrl& url, const QString& targetPath, qint64 maxBytes,
                         QDeadlineTimer deadline, ExpectedFile expected) {
    if (isRunning()) {
        failLater(u"另一个下载尚未结束: "_s + url.toString());
        return;
    }
    m_url = url;
    m_maxBytes = maxBytes;
    m_expected = std::move(expected);
    if (m_expected.size >= 0 && (m_maxBytes < 0 || m_expected.size < m_maxBytes)) {
        m_maxBytes = m_expected.size;
    }
    m_target = targetPath;
    m_restarted = false;
    m_ended.reset();
    if (begin() && !deadline.isForever()) {
        m_deadlineTimer->start(
            int(std::clamp<qint64>(deadline.remainingTime(), 0, std::numeric_limits<int>::max())));
    }
}

bool HttpDownload::begin() {
    m_begun = false;
    m_stop = Stop::None;
    m_writeError.clear();
    m_hash.reset();
    m_waitingForHash = false;
    m_finishPending = false;
    m_offset = 0;
    m_total = 0;
    QString failure;
    NetworkBackend* network = networkBackend(failure);
    if (network == nullptr) {
        m_deadlineTimer->stop();
        failLater(failure);
        return false;
    }
    if (const QString error = openTarget(m_target); !error.isEmpty()) {
        m_file.reset();
        m_deadlineTimer->stop();
        failLater(error);
        return false;
    }
    HttpTransfer::Request request;
    request.url = m_url;
    request.silenceMs = m_silenceMs;
    request.readBuffer = kReadBuffer;
    // The file as it is stored, so the length the server announces is the length that arrives.
    request.headers.emplaceBack("Accept-Encoding", "identity");
    if (m_offset > 0) {
        request.headers.emplaceBack("Range", "bytes=" + QByteArray::number(m_offset) + '-');
    }
    HttpTransfer::Listener listener;
    listener.metaData = [this] { onMetaData(); };
    listener.readyRead = [this] { onReadyRead(); };
    listener.progressed = [this](qint64 received) { Q_EMIT progressed(m_offset + received); };
    listener.finished = [this] { onFinished(); };
    m_transfer.reset(network->get(request, std::move(listener)));
    return true;
}

void HttpDownload::abort() {
    stop(Stop::Aborted);
}

void HttpDownload::stop(Stop why) {
    if (!m_transfer || m_stop != Stop::None) {
        return;
    }
    m_stop = why;
    if (m_finishPending) {
        // The transfer is over; only its last bytes wait for the hashing.
        complete();
        return;
    }
    m_transfer->abort();
}

bool HttpDownload::takeRangeAnswer(int status) {
    if (m_offset == 0) {
        return true;
    }
    if (status == 200) {
        // The server ignores ranges and sends the whole file: it is taken from its start.
        m_file->resize(0);
        m_file->seek(0);
        m_hash.reset();
        m_offset = m_total = 0;
        return true;
    }
    const QByteArray range = m_transfer->rawHeader("Content-Range");
    return status != 206 ||
           range.startsWith(QByteArray("bytes " + QByteArray::number(m_offset) + "-"));
}

void HttpDownload::onMetaData() {
    if (m_begun || !m_transfer || m_transfer->status() == 0) {
        return;
    }
    m_begun = true;
    const int status = m_transfer->status();
    if (willRestart()) {
        return;
    }
    if (!takeRangeAnswer(status)) {
        stop(Stop::BadRange);
        return;
    }
    const qint64 length = m_transfer->contentLength();
    const qint64 size = length >= 0 ? m_offset + length : -1;
    Q_EMIT begun(size);
    if (m_maxBytes >= 0 && size > m_maxBytes) {
        stop(Stop::TooLarge);
    }
}

void HttpDownload::onReadyRead() {
    if (!m_transfer || !m_file || m_stop != Stop::None) {
        return;
    }
    // Only a complete answer of status 200 (206 to a range asked for) may become the file;
    // anything else is read and dropped.
    const int status = m_transfer->status();
    if (status != 200 && !(status == 206 && m_offset > 0)) {
        m_transfer->skip(m_transfer->bytesAvailable());
        return;
    }
    const bool hashed = !m_expected.sha256.isEmpty();
    char buffer[64 * 1024];
    while (m_transfer->bytesAvailable() > 0) {
        // Bytes the hashing has not caught up with wait in the network layer, whose buffer is
        // bounded, so the server is held back and this thread stays free for its timers.
        if (hashed && m_hash.isFull()) {
            m_waitingForHash = true;
            return;
        }
        // A hashed piece goes to the hashing thread, which needs bytes of its own.
        QByteArray piece;
        if (hashed) {
            piece = m_transfer->read(qMin<qint64>(m_transfer->bytesAvailable(), kReadBuffer));
        }
        const qint64 read = hashed ? piece.size() : m_transfer->read(buffer, sizeof buffer);
        if (read <= 0) {
            break;
        }
        if (m_maxBytes >= 0 && m_total + read > m_maxBytes) {
            stop(Stop::TooLarge);
            return;
        }
        if (m_file->write(hashed ? piece.constData() : buffer, read) != read) {
            m_writeError =
                u"无法写入下载的文件: "_s + m_file->fileName() + u": "_s + m_file->errorString();
            stop(Stop::WriteFailed);
            return;
        }
        if (hashed) {
            m_hash.add(std::move(piece));
        }
        m_total += read;
    }
}

QString HttpDownload::failureOfReply() const {
    const QString address = m_url.toString();
    switch (m_stop) {
        case Stop::Aborted:
            return u"下载已中止: "_s + address;
        case Stop::Deadline:
            return u"下载超时, 未能在限定时间内完成: "_s + address;
        case Stop::TooLarge:
            if (m_maxBytes == m_expected.size) {
                return u"下载的文件大于签名清单给出的大小, 已停止: "_s + address + u": 应为 "_s +
                       QString::number(m_expected.size) + u" 字节"_s;
            }
            return u"下载的文件过大, 已停止: "_s + address + u": 上限 "_s +
                   QString::number(m_maxBytes) + u" 字节"_s;
        case Stop::WriteFailed:
            return m_writeError;
        case Stop::BadRange:
            return u"服务器返回的续传范围不对: "_s + address + u": 应从 "_s +
                   QString::number(m_offset) + u" 字节起, 服务器给出 \""_s +
                   QString::fromLatin1(m_transfer->rawHeader("Content-Range")) + u'"';
        case Stop::None:
            break;
    }
    // Nothing here stopped it, so a cancelled transfer is the network layer's own timeout.
    if (m_transfer->failure() == HttpTransfer::Failure::TimedOut) {
        return u"下载超时, 服务器 "_s + QString::number(m_silenceMs / 1000.0) + u" 秒没有响应: "_s +
               address;
    }
    const int status = m_transfer->status();
    if (status != 0 && status != 200 && !(status == 206 && m_offset > 0)) {
        return u"服务器没有提供该文件: "_s + address + u": HTTP "_s + QString::number(status) +
               u' ' + m_transfer->reasonPhrase();
    }
    // A body short of its announced length is refused as such, whether or not the network
    // layer noticed the early close itself.
    const qint64 length = m_transfer->contentLength();
    if (length >= 0 && m_total - m_offset != length) {
        return u"下载不完整, 连接提前断开: "_s + address + u": 收到 "_s + QString::number(m_total) +
               u" / "_s + QString::number(m_offset + length) + u" 字节"_s;
    }
    if (m_transfer->failure() != HttpTransfer::Failure::None) {
        return u"下载失败: "_s + address + u": "_s + m_transfer->errorString();
    }
    // Without a length only a signed size and hash show the body whole: a body ended by the
    // connection closing cannot be told from a cut one, and the network layer takes a chunked
    // body closed in good order before its last chunk as complete.
    if (m_expected.sha256.isEmpty()) {
        if (length < 0) {
            return u"下载无法确认完整, 服务器没有告知长度: "_s + address + u": 收到 "_s +
                   QString::number(m_total) + u" 字节"_s;
        }
        return {};
    }
    if (m_total != m_expected.size) {
        return u"文件大小与签名清单不符: "_s + address + u": 收到 "_s + QString::number(m_total) +
               u" 字节, 清单为 "_s + QString::number(m_expected.size) + u" 字节"_s;
    }
    if (const QByteArray hash = m_hash.result(); hash != m_expected.sha256) {
        return u"文件的 SHA-256 与签名清单不符 (大小相符): "_s + address + u": 收到 "_s +
               QString::fromLatin1(hash.toHex()) + u", 清单为 "_s +
               QString::fromLatin1(m_expected.sha256.toHex());
    }
    return {};
}

// A server that cannot continue from the kept bytes (416: the range is beyond its file) is
// asked once for the whole file; the kept bytes go. Any other refusal ends the download.
bool HttpDownload::willRestart() const {
    return m_offset > 0 && !m_restarted && m_stop == Stop::None && m_transfer->status() == 416;
}

void HttpDownload::onFinished() {
    if (!m_transfer) {
        return;
    }
    onReadyRead();
    if (willRestart()) {
        m_restarted = true;
        m_file.reset();
        dropPartial();
        // Let go of from inside its own report: kept until the next start.
        m_ended = std::move(m_transfer);
        begin();
        return;
    }
    if (m_waitingForHash && m_stop == Stop::None) {
        m_finishPending = true;
        return;
    }
    complete();
}

void HttpDownload::onHashRoom() {
    if (!m_transfer || !m_waitingForHash) {
        return;
    }
    m_waitingForHash = false;
    onReadyRead();
    if (m_finishPending && !m_waitingForHash) {
        complete();
    }
}

void HttpDownload::complete() {
    m_deadlineTimer->stop();
    m_finishPending = false;
    const QString error = finishFile(failureOfReply());
    m_file.reset();
    m_ended = std::move(m_transfer);
    if (m_begun) {
        Q_EMIT ended();
    }
    Q_EMIT finished(error);
}

void HttpDownload::failLater(const QString& text) {
    // Reported from the event loop like every other outcome, so callers handle one path.
    ++m_pendingFailures;
    QTimer::singleShot(0, this, [this, text] {
        --m_pendingFailures;
        Q_EMIT finished(text);
    });
}

}  // namespace zr
