#include "platform/NetworkStatus.h"

#include <QNetworkInformation>
#include <QNetworkInterface>

namespace zr {

namespace {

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

}  // namespace

bool isOnline() {
    if (QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability)) {
        if (const QNetworkInformation* info = QNetworkInformation::instance()) {
            const auto reach = info->reachability();
            if (reach != QNetworkInformation::Reachability::Unknown) {
                return reach == QNetworkInformation::Reachability::Online;
            }
        }
    }
    return hasUsableInterface();
}

}  // namespace zr
