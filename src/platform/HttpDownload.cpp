#include "platform/HttpDownload.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>
#include <QTimer>
#include <algorithm>
#include <limits>

using namespace Qt::StringLiterals;

namespace zr {

namespace {

// What the network layer may hold of a body before it is written out: enough to keep a
// fast transfer going, small enough that a huge body never grows the program.
constexpr qint64 kReadBuffer = 256 * 1024;

}  // namespace

HttpDownload::HttpDownload(QObject* parent, int silenceMs)
    : QObject(parent),
      m_network(std::make_unique<QNetworkAccessManager>()),
      m_deadlineTimer(new QTimer(this)),
      m_silenceMs(silenceMs) {
    m_deadlineTimer->setSingleShot(true);
    connect(m_deadlineTimer, &QTimer::timeout, this, [this] { stop(Stop::Deadline); });
}

HttpDownload::~HttpDownload() {
    if (m_reply) {
        m_reply->disconnect(this);
        m_reply->abort();
        m_reply->deleteLater();
    }
}

void HttpDownload::start(const QUrl& url, const QString& targetPath, qint64 maxBytes,
                         QDeadlineTimer deadline) {
    if (isRunning()) {
        failLater(u"另一个下载尚未结束: "_s + url.toString());
        return;
    }
    m_url = url;
    m_maxBytes = maxBytes;
    m_begun = false;
    m_stop = Stop::None;
    m_writeError.clear();
    m_file = std::make_unique<QSaveFile>(targetPath);
    if (!m_file->open(QIODevice::WriteOnly)) {
        const QString text =
            u"无法写入下载的文件: "_s + targetPath + u": "_s + m_file->errorString();
        m_file.reset();
        failLater(text);
        return;
    }
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                         QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::ManualRedirectPolicy);
    request.setTransferTimeout(m_silenceMs);
    // The file as it is stored, so the length the server announces is the length that arrives.
    request.setRawHeader("Accept-Encoding", "identity");
    m_reply = m_network->get(request);
    m_reply->setReadBufferSize(kReadBuffer);
    connect(m_reply, &QNetworkReply::metaDataChanged, this, &HttpDownload::onMetaData);
    connect(m_reply, &QNetworkReply::readyRead, this, &HttpDownload::onReadyRead);
    connect(m_reply, &QNetworkReply::downloadProgress, this,
            [this](qint64 received, qint64) { Q_EMIT progressed(received); });
    connect(m_reply, &QNetworkReply::finished, this, &HttpDownload::onFinished);
    if (!deadline.isForever()) {
        m_deadlineTimer->start(
            int(std::clamp<qint64>(deadline.remainingTime(), 0, std::numeric_limits<int>::max())));
    }
}

void HttpDownload::abort() {
    stop(Stop::Aborted);
}

void HttpDownload::stop(Stop why) {
    if (m_reply && m_stop == Stop::None) {
        m_stop = why;
        m_reply->abort();
    }
}

void HttpDownload::onMetaData() {
    if (m_begun || !m_reply ||
        !m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid()) {
        return;
    }
    m_begun = true;
    const QVariant length = m_reply->header(QNetworkRequest::ContentLengthHeader);
    const qint64 size = length.isValid() ? length.toLongLong() : -1;
    Q_EMIT begun(size);
    if (m_maxBytes >= 0 && size > m_maxBytes) {
        stop(Stop::TooLarge);
    }
}

void HttpDownload::onReadyRead() {
    if (!m_reply || !m_file || m_stop != Stop::None) {
        return;
    }
    // Only a complete answer of status 200 may become the file; anything else is read and
    // dropped.
    if (m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() != 200) {
        m_reply->skip(m_reply->bytesAvailable());
        return;
    }
    char buffer[64 * 1024];
    while (m_reply->bytesAvailable() > 0) {
        const qint64 read = m_reply->read(buffer, sizeof buffer);
        if (read <= 0) {
            break;
        }
        if (m_maxBytes >= 0 && m_file->pos() + read > m_maxBytes) {
            stop(Stop::TooLarge);
            return;
        }
        if (m_file->write(buffer, read) != read) {
            m_writeError =
                u"无法写入下载的文件: "_s + m_file->fileName() + u": "_s + m_file->errorString();
            stop(Stop::WriteFailed);
            return;
        }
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
            return u"下载的文件过大, 已停止: "_s + address + u": 上限 "_s +
                   QString::number(m_maxBytes) + u" 字节"_s;
        case Stop::WriteFailed:
            return m_writeError;
        case Stop::None:
            break;
    }
    // Nothing here stopped it, so a cancelled transfer is the network layer's own timeout.
    if (m_reply->error() == QNetworkReply::OperationCanceledError ||
        m_reply->error() == QNetworkReply::TimeoutError) {
        return u"下载超时, 服务器 "_s + QString::number(m_silenceMs / 1000.0) + u" 秒没有响应: "_s +
               address;
    }
    const QVariant status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (status.isValid() && status.toInt() != 200) {
        return u"服务器没有提供该文件: "_s + address + u": HTTP "_s +
               QString::number(status.toInt()) + u' ' +
               m_reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
    }
    // A body short of its announced length is refused as such, whether or not the network
    // layer noticed the early close itself.
    const QVariant length = m_reply->header(QNetworkRequest::ContentLengthHeader);
    if (length.isValid() && m_file->pos() != length.toLongLong()) {
        return u"下载不完整, 连接提前断开: "_s + address + u": 收到 "_s +
               QString::number(m_file->pos()) + u" / "_s + QString::number(length.toLongLong()) +
               u" 字节"_s;
    }
    if (m_reply->error() != QNetworkReply::NoError) {
        return u"下载失败: "_s + address + u": "_s + m_reply->errorString();
    }
    // Without a length nothing shows the body whole: a body ended by the connection closing
    // cannot be told from a cut one, and the network layer takes a chunked body closed in good
    // order before its last chunk as complete.
    if (!length.isValid()) {
        return u"下载无法确认完整, 服务器没有告知长度: "_s + address + u": 收到 "_s +
               QString::number(m_file->pos()) + u" 字节"_s;
    }
    return {};
}

void HttpDownload::onFinished() {
    if (!m_reply) {
        return;
    }
    m_deadlineTimer->stop();
    onReadyRead();
    QString error = failureOfReply();
    if (error.isEmpty() && !m_file->commit()) {
        error = u"无法写入下载的文件: "_s + m_file->fileName() + u": "_s + m_file->errorString();
    }
    if (!error.isEmpty()) {
        m_file->cancelWriting();
    }
    m_file.reset();
    m_reply->deleteLater();
    m_reply = nullptr;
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
