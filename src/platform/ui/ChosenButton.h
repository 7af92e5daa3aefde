#pragma once

#include <QList>

class QObject;
class QPushButton;

namespace zr {

/// Shows which one of `buttons` was chosen last, or none when `chosen` is null, through the
/// property "chosen" that the style sheets draw.
void showChosen(const QList<QPushButton*>& buttons, const QObject* chosen);

}  // namespace zr
