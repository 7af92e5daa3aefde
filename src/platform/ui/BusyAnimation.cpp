/*
 * Plays a GIF in a label through a QMovie that is replaced as a whole at each load. The movie
 * pointer is what the other methods go by: it is set only once a file has proved readable, so null
 * means there is nothing to play.
 */
#include "platform/ui/BusyAnimation.h"

#include <QFileInfo>
#include <QMovie>

using namespace Qt::StringLiterals;

namespace zr {

BusyAnimation::BusyAnimation(QWidget* parent) : QLabel(parent) {
    setAlignment(Qt::AlignCenter);
}

BusyAnimation::~BusyAnimation() = default;

bool BusyAnimation::setFile(const QString& path) {
    if (m_movie != nullptr) {
        m_movie->stop();
        setMovie(nullptr);
        delete m_movie;
        m_movie = nullptr;
    }
    clear();
    m_path = path;
    m_error.clear();

    const QFileInfo info(path);
    if (!info.isFile()) {
        m_error = u"找不到动画文件: "_s + path;
        return false;
    }
    // The name says nothing about the format, so it is given instead of guessed.
    auto* movie = new QMovie(path, "gif", this);
    if (!movie->isValid() || movie->frameCount() < 1) {
        m_error = u"无法读取动画文件: "_s + path + u" ("_s + movie->lastErrorString() + u")"_s;
        // The label is the movie's parent, so a rejected movie would otherwise live as long as the
        // label.
        delete movie;
        return false;
    }
    m_movie = movie;
    setMovie(m_movie);
    return true;
}

bool BusyAnimation::start() {
    if (m_movie == nullptr) {
        return false;
    }
    // On a paused movie start() would only resume; stopping first makes it begin at the first
    // frame.
    m_movie->stop();
    m_movie->start();
    return true;
}

void BusyAnimation::stop() {
    if (m_movie != nullptr) {
        m_movie->setPaused(true);
    }
}

bool BusyAnimation::isRunning() const {
    return m_movie != nullptr && m_movie->state() == QMovie::Running;
}

int BusyAnimation::frameCount() const {
    return m_movie != nullptr ? m_movie->frameCount() : 0;
}

}  // namespace zr

#include "moc_BusyAnimation.cpp"
