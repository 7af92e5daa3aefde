#include "platform/media/PictureSetUp.h"

#include <QGuiApplication>
#include <QMimeDatabase>
#include <QTimer>
#include <QVideoSink>
#include <QVideoWidget>
#include <QWindow>

namespace zr {

namespace {

// Past this the medium is handed over anyway: a picture that may stay black is better than
// a medium that never plays.
constexpr qint64 kLongestWaitMs = 8000;
constexpr int kCheckIntervalMs = 10;

// A picture window that draws in software has nothing to set up. Where there is OpenGL every
// picture window draws with it, so any of them tells.
bool picturesDrawInSoftware() {
    const QWindowList windows = QGuiApplication::allWindows();
    for (const QWindow* window : windows) {
        if (window->inherits("QVideoWindow")) {
            return window->surfaceType() == QSurface::RasterSurface;
        }
    }
    return false;
}

}  // namespace

PictureSetUp::PictureSetUp(QVideoWidget* picture, QObject* parent)
    : QObject(parent), m_picture(picture), m_check(new QTimer(this)) {
    m_check->setInterval(kCheckIntervalMs);
    connect(m_check, &QTimer::timeout, this, &PictureSetUp::check);
}

void PictureSetUp::whenReady(std::function<void()> then) {
    cancel();
    if (!isReady()) {
        m_picture->show();
    }
    if (isReady() || !m_picture->isVisible()) {
        then();
        return;
    }
    m_then = std::move(then);
    m_waited.start();
    m_check->start();
}

void PictureSetUp::cancel() {
    m_check->stop();
    m_then = nullptr;
}

bool PictureSetUp::isWaiting() const {
    return m_check->isActive();
}

bool PictureSetUp::isReady() const {
    // The picture hands the engine its drawing once it has set it up.
    return m_picture->videoSink()->rhi() != nullptr || picturesDrawInSoftware();
}

void PictureSetUp::check() {
    if (!isReady() && m_waited.elapsed() < kLongestWaitMs) {
        return;
    }
    const std::function<void()> then = std::move(m_then);
    cancel();
    then();
}

bool mayHavePicture(const QUrl& medium) {
    const QMimeDatabase types;
    const QMimeType type = medium.isLocalFile() ? types.mimeTypeForFile(medium.toLocalFile())
                                                : types.mimeTypeForUrl(medium);
    return !type.name().startsWith(QLatin1String("audio/"));
}

}  // namespace zr
