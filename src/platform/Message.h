#pragma once

#include <QString>

#include "platform/Dialogs.h"

namespace zr {

/// A message box that logic wants shown: a window passes it to Dialogs::show, so the texts
/// live beside the rules that raise them and tests read them without a window.
struct Message {
    QString text;
    QString caption;
    Severity severity = Severity::Information;

    bool operator==(const Message&) const = default;
};

/// Shows `message` with its caption and icon, and waits for it.
inline void showMessage(Dialogs& dialogs, const Message& message) {
    dialogs.inform(message.text, message.caption, message.severity);
}

}  // namespace zr
