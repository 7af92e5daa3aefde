#pragma once

#include <QUrl>

namespace zr {

/// Hands `url` to the system's "open" action: a web address goes to the default browser, a
/// local file to the program registered for its type. Only what mayOpenExternally()
/// allows is opened; anything else is refused with false. True means the system accepted
/// the request, not that a program actually started.
bool openExternal(const QUrl& url);

}  // namespace zr
