#pragma once

#include <QString>

#include "platform/Dialogs.h"

namespace zr {

/// A message box the content logic wants shown: the panel passes it to Dialogs::inform, so the
/// texts live beside the rules that raise them and tests read them without a window.
struct ContentMessage {
    QString text;
    QString caption;
    Severity severity = Severity::Information;

    bool operator==(const ContentMessage&) const = default;
};

}  // namespace zr
