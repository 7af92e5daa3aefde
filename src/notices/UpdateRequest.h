#pragma once

namespace zr {

/// The request to start the updater on the configured update address ("  手工升级题库"), sent
/// through the host's requests (shell/host/RoomRequests.h) by the help centre and answered by
/// the notices room, which owns the update check.
struct UpdateRequest {};

}  // namespace zr
