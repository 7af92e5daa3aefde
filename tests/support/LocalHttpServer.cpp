/*
 * Serves prepared answers over real sockets: it collects a request head, looks its path up in the
 * routes, adjusts the answer for a Range header, and writes it whole, cut short or byte by byte.
 * Everything runs from signals and timers, so the thread that owns the server must run its event
 * loop while a client waits. Each connection carries one answer and is then closed.
 */
#include "LocalHttpServer.h"

#include <QPointer>
#include <QTcpSocket>
#include <QTimer>

namespace zr::test {

LocalHttpServer::LocalHttpServer() {
    // Port 0 lets the system pick a free port, so servers running side by side do not collide.
    if (!m_server.listen(QHostAddress::LocalHost, 0)) {
        qFatal("LocalHttpServer: %s", qPrintable(m_server.errorString()));
    }
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* socket = m_server.nextPendingConnection()) {
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { serve(socket); });
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
}

QString LocalHttpServer::url(const QByteArray& path) const {
    return QStringLiteral("http://127.0.0.1:%1").arg(port()) + QString::fromUtf8(path);
}

namespace {

QByteArray chunked(const QByteArray& body) {
    QByteArray wire;
    // Sizes go out in hexadecimal: 5000 bytes become a chunk of 1000 (4096) and one of 388 (904).
    // An empty body sends just the ending chunk.
    for (qsizetype at = 0; at < body.size(); at += 4096) {
        const QByteArray piece = body.mid(at, 4096);
        wire += QByteArray::number(piece.size(), 16) + "\r\n" + piece + "\r\n";
    }
    return wire + "0\r\n\r\n";
}

}  // namespace

void LocalHttpServer::serve(QTcpSocket* socket) {
    // A request may arrive in pieces; keep what came until the blank line ends the head.
    const QByteArray pending = socket->property("zr_pending").toByteArray() + socket->readAll();
    const qsizetype end = pending.indexOf("\r\n\r\n");
    if (end < 0) {
        socket->setProperty("zr_pending", pending);
        return;
    }
    socket->setProperty("zr_pending", QByteArray());
    m_lastHeaders = pending.left(end);
    m_heads << m_lastHeaders;
    const QList<QByteArray> requestLine = pending.left(pending.indexOf("\r\n")).split(' ');
    const QByteArray path = requestLine.size() > 1 ? requestLine[1] : QByteArray("/");
    m_requests << path;

    Answer answer = m_routes.value(path, Answer{404, "not found"});
    QByteArray contentRange;
    // The leading line break ties the match to the start of a header line; it is sought in a
    // lowered copy because header names ignore case.
    const QByteArray rangeHeader = "\r\nrange: bytes=";
    const qsizetype rangeAt = m_lastHeaders.toLower().indexOf(rangeHeader);
    // Clearing the body also keeps the ranges step below from replacing this status, since no
    // offset is smaller than a size of 0.
    if (answer.rangeStatus != 0 && rangeAt >= 0) {
        answer.status = answer.rangeStatus;
        answer.body.clear();
    }
    if (const qsizetype at = rangeAt; answer.ranges && at >= 0) {
        const qsizetype from =
            m_lastHeaders.mid(at + rangeHeader.size()).split('-').first().toLongLong();
        if (from < answer.body.size()) {
            // For a 10-byte body and "bytes=4-" this is "bytes 4-9/10", and 6 bytes follow.
            contentRange = "bytes " + QByteArray::number(from) + '-' +
                           QByteArray::number(answer.body.size() - 1) + '/' +
                           QByteArray::number(answer.body.size());
            answer.status = 206;
            answer.body = answer.body.mid(from);
        }
    }
    const QByteArray version = answer.framing == Framing::Close ? "HTTP/1.0 " : "HTTP/1.1 ";
    QByteArray head = version + QByteArray::number(answer.status) + " Status\r\n";
    head += "Content-Type: " + answer.contentType + "\r\n";
    if (answer.framing == Framing::Length) {
        head += "Content-Length: " + QByteArray::number(answer.body.size()) + "\r\n";
    } else if (answer.framing == Framing::Chunked) {
        head += "Transfer-Encoding: chunked\r\n";
    }
    if (!contentRange.isEmpty()) {
        head += "Content-Range: " + contentRange + "\r\n";
    }
    if (answer.status == 301 || answer.status == 302) {
        head += "Location: /moved\r\n";
    }
    head += "Connection: close\r\n\r\n";
    QByteArray body = answer.framing == Framing::Chunked ? chunked(answer.body) : answer.body;
    // The cut comes after the head is built, so Content-Length still announces the full body. With
    // chunked framing it counts wire bytes, chunk sizes included.
    const bool cut = answer.cutAfter >= 0;
    if (cut) {
        body.truncate(answer.cutAfter);
    }
    socket->write(head);
    if (answer.dripMs > 0) {
        drip(socket, body, answer.dripMs);
        return;
    }
    socket->write(body);
    m_bodyBytesSent += body.size();
    if (cut && !answer.cutCleanly) {
        // abort() drops whatever is still buffered, so the partial body is pushed out first.
        socket->flush();
        socket->abort();
        return;
    }
    socket->disconnectFromHost();
}

void LocalHttpServer::drip(QTcpSocket* socket, QByteArray rest, int intervalMs) {
    // The socket deletes itself after a disconnect, possibly between two ticks; the guarded
    // pointer then reads as null and the drip ends.
    QPointer<QTcpSocket> alive(socket);
    QTimer::singleShot(intervalMs, this, [this, alive, rest, intervalMs] {
        if (!alive || alive->state() != QAbstractSocket::ConnectedState) {
            return;
        }
        if (rest.isEmpty()) {
            alive->disconnectFromHost();
            return;
        }
        alive->write(rest.left(1));
        ++m_bodyBytesSent;
        drip(alive, rest.mid(1), intervalMs);
    });
}

}  // namespace zr::test
