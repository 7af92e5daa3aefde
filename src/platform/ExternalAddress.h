#pragma once

#include <QUrl>

namespace zr {

/// True when `url` may be handed to the system's "open" action: an http or https address
/// with a host, or an existing local file (file: URL; not a folder). Everything else is refused,
/// because addresses come from a bank file and from the network, and an arbitrary scheme could
/// start any program registered for it. A bare path is no URL: convert it with QUrl::fromLocalFile.
bool mayOpenExternally(const QUrl& url);

}  // namespace zr
