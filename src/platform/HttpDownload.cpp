#include "platform/HttpDownload.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace zr {

HttpDownload::HttpDownload(QObject* parent, int timeoutMs)
    : QObject(parent),
      m_network(std::make_unique<QNetworkAccessManager>()),
      m_timeoutMs(timeoutMs) {}

HttpDownload::~HttpDownload() {
    if (m_reply) {
        m_reply->disconnect(this);
        m_reply->abort();
        m_reply->deleteLater();
    }
}

void HttpDownload::start(const QUrl& url, const QString& targetPath) {
    if (isRunning()) {
        failLater(url.toString() + u": 另一个下载尚未结束"_s);
        return;
    }
    m_url = url;
    m_begun = false;
    m_writeError.clear();
    m_file = std::make_unique<QSaveFile>(targetPath);
    if (!m_file->open(QIODevice::WriteOnly)) {
        const QString text = targetPath + u": "_s + m_file->errorString();
        m_file.reset();
        failLater(text);
        return;
    }
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                         QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::ManualRedirectPolicy);
    request.setTransferTimeout(m_timeoutMs);
    m_reply = m_network->get(request);
    connect(m_reply, &QNetworkReply::metaDataChanged, this, &HttpDownload::onMetaData);
    connect(m_reply, &QNetworkReply::readyRead, this, &HttpDownload::onReadyRead);
    connect(m_reply, &QNetworkReply::downloadProgress, this,
            [this](qint64 received, qint64) { Q_EMIT progressed(received); });
    connect(m_reply, &QNetworkReply::finished, this, &HttpDownload::onFinished);
}

void HttpDownload::abort() {
    if (m_reply) {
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
    Q_EMIT begun(length.isValid() ? length.toLongLong() : -1);
}

void HttpDownload::onReadyRead() {
    if (!m_reply || !m_file || !m_writeError.isEmpty()) {
        return;
    }
    // Only a complete answer of status 200 may become the file; anything else is read and
    // dropped.
    if (m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() != 200) {
        m_reply->readAll();
        return;
    }
    const QByteArray chunk = m_reply->readAll();
    if (m_file->write(chunk) != chunk.size()) {
        m_writeError = m_file->fileName() + u": "_s + m_file->errorString();
        m_reply->abort();
    }
}

QString HttpDownload::failureOfReply() const {
    if (!m_writeError.isEmpty()) {
        return m_writeError;
    }
    if (m_reply->error() == QNetworkReply::OperationCanceledError) {
        return m_url.toString() + u": "_s + u"下载已中止"_s;
    }
    const QVariant status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (status.isValid() && status.toInt() != 200) {
        return m_url.toString() + u": HTTP "_s + QString::number(status.toInt()) + u' ' +
               m_reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
    }
    if (m_reply->error() != QNetworkReply::NoError) {
        return m_url.toString() + u": "_s + m_reply->errorString();
    }
    // A connection closed before the announced length arrived is no complete file.
    const QVariant length = m_reply->header(QNetworkRequest::ContentLengthHeader);
    if (length.isValid() && m_file->pos() != length.toLongLong()) {
        return m_url.toString() + u": 连接中断, 收到 "_s + QString::number(m_file->pos()) +
               u" / "_s + QString::number(length.toLongLong()) + u" 字节"_s;
    }
    return {};
}

void HttpDownload::onFinished() {
    if (!m_reply) {
        return;
    }
    onReadyRead();
    QString error = failureOfReply();
    if (error.isEmpty() && !m_file->commit()) {
        error = m_file->fileName() + u": "_s + m_file->errorString();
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
