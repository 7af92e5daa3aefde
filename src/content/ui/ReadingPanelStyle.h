#pragma once

#include <QString>

namespace zr {

/// The style sheet of a content panel named `panelName`: its background, the captions of its
/// picture columns and the flat entry buttons, in the program's palette.
QString readingPanelStyle(const QString& panelName);

}  // namespace zr
