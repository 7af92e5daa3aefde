// The network module: the engine behind HttpTransfer and the online check, on Qt Network.
#include <QNetworkAccessManager>
#include <QNetworkInformation>
#include <QNetworkInterface>
#include <QNetworkReply>
#include <QNetworkRequest>

#include "platform/net/NetworkBackend.h"

namespace zr {
namespace {

class QtHttpTransfer final : public HttpTransfer {
public:
    QtHttpTransfer(const Request& request, Listener listener)
        // A manager of its own: a transfer may be started on any thread with an event loop.
        : m_network(new QNetworkAccessManager), m_listener(std::move(listener)) {
        QNetworkRequest asked(request.url);
        asked.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                           QNetworkRequest::AlwaysNetwork);
        asked.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                           QNetworkRequest::ManualRedirectPolicy);
        asked.setTransferTimeout(request.silenceMs);
        for (const auto& [name, value] : request.headers) {
            asked.setRawHeader(name, value);
        }
        m_reply = m_network->get(asked);
        m_reply->setReadBufferSize(request.readBuffer);
        QObject::connect(m_reply, &QNetworkReply::metaDataChanged,
                         [this] { call(m_listener.metaData); });
        QObject::connect(m_reply, &QNetworkReply::readyRead,
                         [this] { call(m_listener.readyRead); });
        QObject::connect(m_reply, &QNetworkReply::downloadProgress,
                         [this](qint64 received, qint64) {
                             if (m_listener.progressed) {
                                 m_listener.progressed(received);
                             }
                         });
        QObject::connect(m_reply, &QNetworkReply::finished, [this] {
            // A copy: the owner may delete this transfer from inside the report.
            const std::function<void()> report = m_listener.finished;
            call(report);
        });
    }

    ~QtHttpTransfer() override {
        m_reply->disconnect();
        if (m_reply->isRunning()) {
            m_reply->abort();
        }
        // The owner may let go from inside a report of this transfer, while the reply is still
        // emitting it; the manager takes the reply with it once the event loop is back.
        m_network->deleteLater();
    }

    int status() const override {
        return m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    }
    QString reasonPhrase() const override {
        return m_reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
    }
    qint64 contentLength() const override {
        const QVariant length = m_reply->header(QNetworkRequest::ContentLengthHeader);
        return length.isValid() ? length.toLongLong() : -1;
    }
    QByteArray rawHeader(const QByteArray& name) const override { return m_reply->rawHeader(name); }

    qint64 bytesAvailable() const override { return m_reply->bytesAvailable(); }
    qint64 read(char* data, qint64 most) override { return m_reply->read(data, most); }
    QByteArray read(qint64 most) override { return m_reply->read(most); }
    void skip(qint64 count) override { m_reply->skip(count); }

    void abort() override { m_reply->abort(); }
    Failure failure() const override {
        switch (m_reply->error()) {
            case QNetworkReply::NoError:
                return Failure::None;
            // Only the owner's abort() or the transfer timeout cancel; the owner knows its own.
            case QNetworkReply::OperationCanceledError:
            case QNetworkReply::TimeoutError:
                return Failure::TimedOut;
            default:
                return Failure::Other;
        }
    }
    QString errorString() const override { return m_reply->errorString(); }

private:
    static void call(const std::function<void()>& report) {
        if (report) {
            report();
        }
    }

    QNetworkAccessManager* m_network;
    QNetworkReply* m_reply;
    Listener m_listener;
};

bool hasUsableInterface() {
    const auto interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface& iface : interfaces) {
        const auto flags = iface.flags();
        if (flags.testFlag(QNetworkInterface::IsUp) &&
            flags.testFlag(QNetworkInterface::IsRunning) &&
            !flags.testFlag(QNetworkInterface::IsLoopBack) && !iface.addressEntries().isEmpty()) {
            return true;
        }
    }
    return false;
}

class QtNetworkBackend final : public NetworkBackend {
public:
    HttpTransfer* get(const HttpTransfer::Request& request,
                      HttpTransfer::Listener listener) override {
        return new QtHttpTransfer(request, std::move(listener));
    }

    // The reachability the system's network information backend reports when one loads,
    // otherwise any interface that is up, not loopback, and holds an address.
    bool isOnline() override {
        if (QNetworkInformation::loadBackendByFeatures(
                QNetworkInformation::Feature::Reachability)) {
            if (const QNetworkInformation* info = QNetworkInformation::instance()) {
                const auto reach = info->reachability();
                if (reach != QNetworkInformation::Reachability::Unknown) {
                    return reach == QNetworkInformation::Reachability::Online;
                }
            }
        }
        return hasUsableInterface();
    }
};

}  // namespace
}  // namespace zr

extern "C" Q_DECL_EXPORT zr::NetworkBackend* zrNetworkBackend() {
    static zr::QtNetworkBackend backend;
    return &backend;
}
