#include "LocalHttpServer.h"

#include <QTcpSocket>

namespace zr::test {

LocalHttpServer::LocalHttpServer() {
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
    const QList<QByteArray> requestLine = pending.left(pending.indexOf("\r\n")).split(' ');
    const QByteArray path = requestLine.size() > 1 ? requestLine[1] : QByteArray("/");
    m_requests << path;

    const Answer answer = m_routes.value(path, Answer{404, "not found"});
    QByteArray response = "HTTP/1.1 " + QByteArray::number(answer.status) + " Status\r\n";
    response += "Content-Type: " + answer.contentType + "\r\n";
    response += "Content-Length: " + QByteArray::number(answer.body.size()) + "\r\n";
    if (answer.status == 301 || answer.status == 302) {
        response += "Location: /moved\r\n";
    }
    response += "Connection: close\r\n\r\n";
    if (answer.cutAfter >= 0) {
        socket->write(response + answer.body.left(answer.cutAfter));
        socket->flush();
        socket->abort();
        return;
    }
    socket->write(response + answer.body);
    socket->disconnectFromHost();
}

}  // namespace zr::test
