#pragma once

#include <QString>

namespace zr {

class NetworkBackend;

/// The network engine of the network module, opened at the first call that finds it (on any
/// thread) and kept for the rest of the run; null when the module cannot be opened, with why
/// in `failure`.
NetworkBackend* networkBackend(QString& failure);

}  // namespace zr
