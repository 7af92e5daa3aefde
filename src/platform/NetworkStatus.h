#pragma once

namespace zr {

/// True when the system reports a connection to the network by any means. Uses the
/// reachability reported by the system's network information backend when one loads, and
/// otherwise any interface that is up, not loopback, and holds an address.
bool isOnline();

}  // namespace zr
