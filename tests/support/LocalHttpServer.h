#pragma once

#include <QByteArray>
#include <QHash>
#include <QTcpServer>

namespace zr::test {

/// A small HTTP/1.1 server on 127.0.0.1 with a free port, for tests of what the programs
/// fetch. Each path answers with the status and body set for it; unknown paths get 404.
class LocalHttpServer : public QObject {
    Q_OBJECT
public:
    struct Answer {
        int status = 200;
        QByteArray body;
        QByteArray contentType = "text/plain; charset=utf-8";
        /// When not negative, the connection closes after this many bytes of the body,
        /// although the head announced all of it: a transfer broken half-way.
        qsizetype cutAfter = -1;
    };

    LocalHttpServer();
    void route(const QByteArray& path, Answer answer) { m_routes.insert(path, answer); }
    quint16 port() const { return m_server.serverPort(); }
    /// "http://127.0.0.1:<port>" followed by `path`.
    QString url(const QByteArray& path) const;
    /// Paths requested so far, in order.
    QList<QByteArray> requests() const { return m_requests; }
    QByteArray lastRequestHeaders() const { return m_lastHeaders; }

private:
    void serve(QTcpSocket* socket);

    QTcpServer m_server;
    QHash<QByteArray, Answer> m_routes;
    QList<QByteArray> m_requests;
    QByteArray m_lastHeaders;
};

}  // namespace zr::test
