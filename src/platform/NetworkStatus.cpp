#include "platform/NetworkStatus.h"

#include "platform/Network.h"
#include "platform/net/NetworkBackend.h"

namespace zr {

bool isOnline() {
    // Without the network module nothing can be fetched, whatever the system says.
    QString failure;
    NetworkBackend* network = networkBackend(failure);
    return network != nullptr && network->isOnline();
}

}  // namespace zr
