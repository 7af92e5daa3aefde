#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>
#include <functional>

namespace zr {

/// One GET in flight, made by the network module. Nothing is taken from a cache and redirects
/// are not followed, so every answer is the server's own.
class HttpTransfer {
public:
    struct Request {
        QUrl url;
        /// The longest the transfer may stay silent, connecting included.
        int silenceMs = 30000;
        QList<QPair<QByteArray, QByteArray>> headers;
        /// The most of the body held before it is read; 0: no limit.
        qint64 readBuffer = 0;
    };

    /// What the transfer reports; each is called on the thread that started it.
    struct Listener {
        std::function<void()> metaData;          ///< status and headers arrived or changed
        std::function<void()> readyRead;         ///< body bytes wait to be read
        std::function<void(qint64)> progressed;  ///< body bytes received so far
        /// Over, well or not; nothing follows. The transfer may be deleted from inside it.
        std::function<void()> finished;
    };

    enum class Failure {
        None,
        /// The network layer gave up: the server stayed silent too long.
        TimedOut,
        /// Anything else; errorString() says what.
        Other,
    };

    /// Stops a transfer still running, calling no listener.
    virtual ~HttpTransfer() = default;

    /// The HTTP status, 0 while none has arrived.
    virtual int status() const = 0;
    virtual QString reasonPhrase() const = 0;
    /// The length the server announced, -1 when it announced none.
    virtual qint64 contentLength() const = 0;
    virtual QByteArray rawHeader(const QByteArray& name) const = 0;

    virtual qint64 bytesAvailable() const = 0;
    virtual qint64 read(char* data, qint64 most) = 0;
    virtual QByteArray read(qint64 most) = 0;
    virtual void skip(qint64 count) = 0;

    /// Stops the transfer; finished follows, at once.
    virtual void abort() = 0;
    virtual Failure failure() const = 0;
    virtual QString errorString() const = 0;
};

/// The network engine, made by the network module. The programs know only this interface and
/// never link the network library: loaded with a program, it and its security and proxy
/// libraries cost every start time and memory before the first window, which needs none.
class NetworkBackend {
public:
    virtual ~NetworkBackend() = default;
    /// Starts `request`; the caller owns the transfer.
    virtual HttpTransfer* get(const HttpTransfer::Request& request,
                              HttpTransfer::Listener listener) = 0;
    /// True when the system reports a connection to the network by any means.
    virtual bool isOnline() = 0;
};

/// The one function the module exports, found by the name below: the engine, made at the first
/// call and kept for the rest of the run.
using NetworkBackendGetter = NetworkBackend* (*)();
inline constexpr char kNetworkBackendGetterName[] = "zrNetworkBackend";

}  // namespace zr
