#pragma once

#include <QObject>
#include <QPointer>

namespace zr {

class Tex_page;

/// What the exam room keeps between its panel and its windows. Owned by what installs the
/// room (the main window, as the parent); the panel and the windows it opens share it.
class ExamRoomState : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    /// The exam window in use, if any; a new one first closes the old one.
    QPointer<Tex_page> window;
};

}  // namespace zr
