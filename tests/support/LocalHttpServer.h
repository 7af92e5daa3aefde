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
    /// How the body is framed on the wire.
    enum class Framing {
        Length,   ///< Content-Length announces it
        Chunked,  ///< chunked transfer encoding, ended by the zero-length chunk
        Close,    ///< an HTTP/1.0 answer without length: the closing connection ends it
    };
    struct Answer {
        int status = 200;
        QByteArray body;
        QByteArray contentType = "text/plain; charset=utf-8";
        /// When not negative, the connection closes after this many bytes of the body,
        /// although the head announced all of it: a transfer broken half-way.
        qsizetype cutAfter = -1;
        /// A cut connection is reset by default; when true it is closed in good order after
        /// every byte sent has been flushed, so only the missing bytes tell it was cut.
        bool cutCleanly = false;
        Framing framing = Framing::Length;
        /// When positive, the body goes out one byte per this many milliseconds.
        int dripMs = 0;
        /// When true, a request for "Range: bytes=<from>-" gets 206 and the body from there;
        /// otherwise ranges are ignored and the whole body comes with 200.
        bool ranges = false;
        /// When not 0, a request with a Range header gets this status and no body, as from a
        /// server that refuses to continue (416) or no longer has the file (404); one without
        /// gets the answer as set.
        int rangeStatus = 0;
    };

    LocalHttpServer();
    void route(const QByteArray& path, Answer answer) { m_routes.insert(path, answer); }
    quint16 port() const { return m_server.serverPort(); }
    /// "http://127.0.0.1:<port>" followed by `path`.
    QString url(const QByteArray& path) const;
    /// Paths requested so far, in order.
    QList<QByteArray> requests() const { return m_requests; }
    QByteArray lastRequestHeaders() const { return m_lastHeaders; }
    /// The head of every request so far, in order.
    QList<QByteArray> requestHeaders() const { return m_heads; }
    /// Bytes of bodies written to the connections so far.
    qint64 bodyBytesSent() const { return m_bodyBytesSent; }

private:
    void serve(QTcpSocket* socket);
    void drip(QTcpSocket* socket, QByteArray rest, int intervalMs);

    QTcpServer m_server;
    QHash<QByteArray, Answer> m_routes;
    QList<QByteArray> m_requests;
    QByteArray m_lastHeaders;
    QList<QByteArray> m_heads;
    qint64 m_bodyBytesSent = 0;
};

}  // namespace zr::test
