#pragma once

#include <QUrl>
#include <QtGlobal>
#include <functional>

class QWidget;

namespace zr {

/// The media engine behind a player, made by the media module. The program knows only this
/// interface and never links the media libraries: loaded with the program, they and their
/// sound and codec libraries cost every start time and memory, though most runs never play.
class MediaBackend {
public:
    enum class State { Stopped, Playing, Paused };

    /// What the engine reports; each is called on the program's thread.
    struct Listener {
        std::function<void()> stateChanged;     ///< playing, paused, stopped, picture or not
        std::function<void()> positionChanged;  ///< position or duration
        std::function<void(QString)> failed;    ///< an error, with the engine's text if any
        std::function<void()> invalidMedium;    ///< the medium cannot be played
    };

    virtual ~MediaBackend() = default;

    /// The picture. It is a child of the parent given to the factory, hidden until placed.
    virtual QWidget* video() = 0;

    /// A medium that may have a picture reaches the engine only once the picture is set up,
    /// which its first showing does; a play asked for meanwhile follows then, and the state
    /// already says "playing".
    virtual void setSource(const QUrl& url) = 0;
    virtual QUrl source() const = 0;
    virtual void play() = 0;
    virtual void pause() = 0;
    virtual void stop() = 0;
    virtual void seek(qint64 milliseconds) = 0;
    virtual qint64 position() const = 0;
    virtual qint64 duration() const = 0;
    virtual State state() const = 0;
    /// True while the picture is to be shown: the medium has one, or it is being set up for
    /// a medium that may have one.
    virtual bool showsPicture() const = 0;
    /// False while there is no medium, it is invalid or it has ended.
    virtual bool mediumPlayable() const = 0;
};

/// The one function the module exports, found by the name below: a new engine whose objects
/// are children of `parent`, which deletes them (and the engine) with itself.
using MediaBackendFactory = MediaBackend* (*)(QWidget* parent, MediaBackend::Listener listener);
inline constexpr char kMediaBackendFactoryName[] = "zrCreateMediaBackend";

}  // namespace zr
