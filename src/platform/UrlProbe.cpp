/*
 * Turns an asynchronous HTTP request into a blocking yes or no: a local event loop runs until the
 * finished callback quits it, then the status decides.
 */
#include "platform/UrlProbe.h"

#include <QEventLoop>
#include <QTimer>
#include <QUrl>
#include <memory>

#include "platform/Network.h"
#include "platform/net/NetworkBackend.h"

using namespace Qt::StringLiterals;

namespace zr {

bool probeUrl(const QString& address, int timeoutMs) {
    const QString target =
        address.toLower().contains(u"http://"_s) ? address : u"http://"_s + address;
    const QUrl url(target);
    QString failure;
    NetworkBackend* network = networkBackend(failure);
    if (!url.isValid() || network == nullptr) {
        return false;
    }
    HttpTransfer::Request request;
    request.url = url;
    request.silenceMs = timeoutMs;
    request.headers = {{"User-Agent", "InetURL:/1.0"}};
    QEventLoop loop;
    // Needed because a callback that comes before exec() would quit a loop not yet running, and
    // the wait would then miss it.
    bool finished = false;
    HttpTransfer::Listener listener;
    listener.finished = [&] {
        finished = true;
        loop.quit();
    };
    // Declared after the loop and the flag, so it is destroyed before what its callback refers to.
    // The timer below has the loop as context and is dropped with it; by default it fires after
    // 9000 ms.
    const std::unique_ptr<HttpTransfer> transfer(network->get(request, std::move(listener)));
    // A guard in case the transfer timeout does not fire while connecting.
    QTimer::singleShot(timeoutMs + 1000, &loop, [&transfer] { transfer->abort(); });
    if (!finished) {
        loop.exec();
    }
    const int status = transfer->status();
    return status == 200 || status == 302;
}

}  // namespace zr
