#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QUrl>
#include <functional>

class QTimer;
class QVideoWidget;

namespace zr {

/// A medium that may have a picture is handed to the engine only once the picture can take
/// its frames. The engine starts reading as soon as it has the medium and gives the picture
/// a second to take the first frame; the picture sets up its drawing (with OpenGL: a context,
/// the driver, compiled shaders) in the program's thread at its first showing, which on a new
/// user's first run, with every cache empty, takes about as long. A picture that misses the
/// first frame stays black for the whole medium, and the sound stops after what it buffered.
class PictureSetUp : public QObject {
public:
    PictureSetUp(QVideoWidget* picture, QObject* parent);

    /// Calls `then` once the picture is set up: at once when it is or cannot be (inside a
    /// hidden window), else after the picture's first showing, at most a few seconds later.
    /// A later call replaces a waiting one.
    void whenReady(std::function<void()> then);

    /// Forgets a waiting call.
    void cancel();

    bool isWaiting() const;

private:
    bool isReady() const;
    void check();

    QVideoWidget* m_picture;
    QTimer* m_check;
    QElapsedTimer m_waited;
    std::function<void()> m_then;
};

/// False for a medium whose type says sound only; such a medium needs no picture.
bool mayHavePicture(const QUrl& medium);

}  // namespace zr
