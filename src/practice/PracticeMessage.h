#pragma once

#include <QString>

#include "platform/Dialogs.h"

namespace zr {

/// A message box the practice logic wants shown: the window passes it to Dialogs::inform, so
/// the texts live beside the rules that raise them and tests can read them without a window.
struct PracticeMessage {
    QString text;
    QString caption;
    Severity severity = Severity::Information;

    bool operator==(const PracticeMessage&) const = default;
};

}  // namespace zr
