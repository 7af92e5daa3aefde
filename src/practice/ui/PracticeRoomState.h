#pragma once

#include <QObject>
#include <QPointer>

namespace zr {

class Tch_page;

/// What the practice room keeps between its panel and its windows. Owned by what installs
/// the room (the main window, as the parent); the panel and the windows it opens share it.
class PracticeRoomState : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    /// The practice window in use, if any; a new one first asks the old one to close.
    QPointer<Tch_page> window;
};

}  // namespace zr
