#pragma once

#include <QString>

namespace zr {

/// True when a web server answers `address` with status 200 or 302. "http://" is put in
/// front when the address (in any letter case) contains none. Nothing is taken from a cache
/// and redirects are not followed, so the answer is the server's own. Every failure,
/// including no answer within `timeoutMs`, gives false. Pending events run while it waits.
bool probeUrl(const QString& address, int timeoutMs = 8000);

}  // namespace zr
