/*
 * Opens the network module on demand and keeps the one backend it yields. A single mutex covers
 * the whole call, so threads arriving together cannot open it twice.
 */
#include "platform/Network.h"

#include <mutex>

#include "platform/ProgramModule.h"
#include "platform/net/NetworkBackend.h"

using namespace Qt::StringLiterals;

namespace zr {

NetworkBackend* networkBackend(QString& failure) {
    // Only an opened module is kept: a later call looks again.
    static std::mutex opening;
    static NetworkBackend* backend = nullptr;
    const std::lock_guard lock(opening);
    failure.clear();
    if (backend == nullptr) {
        QString reasons;
        if (const auto getter = reinterpret_cast<NetworkBackendGetter>(
                findProgramModuleFunction(u"zr_net"_s, kNetworkBackendGetterName, reasons))) {
            backend = getter();
        } else {
            // `reasons` starts with a line break, so each place's reason stands on its own line
            // below this heading.
            failure = u"无法加载网络模块:"_s + reasons;
        }
    }
    return backend;
}

}  // namespace zr
