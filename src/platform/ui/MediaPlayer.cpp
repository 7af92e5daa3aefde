#include "platform/ui/MediaPlayer.h"

#include <QAudioOutput>
#include <QFileInfo>
#include <QVBoxLayout>
#include <QVideoWidget>

using namespace Qt::StringLiterals;

namespace zr {

namespace {

bool isMissingFile(const QUrl& url) {
    return url.isLocalFile() && !QFileInfo(url.toLocalFile()).isFile();
}

}  // namespace

MediaPlayer::MediaPlayer(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

QMediaPlayer* MediaPlayer::backend() {
    if (m_player != nullptr) {
        return m_player;
    }
    m_player = new QMediaPlayer(this);
    m_audio = new QAudioOutput(this);
    m_video = new QVideoWidget(this);
    // Without an audio output the backend plays no sound and, for audio-only media, may not
    // play at all.
    m_player->setAudioOutput(m_audio);
    m_player->setVideoOutput(m_video);
    layout()->addWidget(m_video);

    connect(m_player, &QMediaPlayer::errorOccurred, this,
            [this](QMediaPlayer::Error error, const QString& text) {
                // The first error names the cause; the backend's later ones only follow from it.
                if (error != QMediaPlayer::NoError && m_error.isEmpty()) {
                    fail(text.isEmpty() ? u"无法播放: "_s + m_medium.toString() : text);
                }
            });
    connect(m_player, &QMediaPlayer::mediaStatusChanged, this,
            [this](QMediaPlayer::MediaStatus status) {
                if (status == QMediaPlayer::InvalidMedia && m_error.isEmpty()) {
                    fail(u"无法播放的媒体格式: "_s + m_medium.toString());
                }
            });
    return m_player;
}

MediaPlayer::~MediaPlayer() {
    // Stop before the outputs go, so the backend does not render into a destroyed widget.
    stop();
}

void MediaPlayer::setMedium(const QUrl& url) {
    QMediaPlayer* player = backend();
    player->stop();
    m_error.clear();
    m_medium = url;
    // A missing file is not handed to the backend, which would only fail later and vaguely;
    // play() reports it, and takes the file should it have appeared by then.
    player->setSource(isMissingFile(url) ? QUrl() : url);
}

bool MediaPlayer::play() {
    if (m_medium.isEmpty()) {
        fail(u"没有要播放的媒体"_s);
        return false;
    }
    if (isMissingFile(m_medium)) {
        fail(u"找不到媒体文件: "_s + m_medium.toLocalFile());
        return false;
    }
    if (!m_error.isEmpty()) {
        return false;
    }
    if (m_player->source() != m_medium) {
        m_player->setSource(m_medium);
    }
    m_player->play();
    return m_error.isEmpty();
}

void MediaPlayer::stop() {
    if (m_player != nullptr) {
        m_player->stop();
    }
}

bool MediaPlayer::isPlaying() const {
    if (m_player == nullptr || !m_error.isEmpty() ||
        m_player->playbackState() != QMediaPlayer::PlayingState) {
        return false;
    }
    const QMediaPlayer::MediaStatus status = m_player->mediaStatus();
    return status != QMediaPlayer::InvalidMedia && status != QMediaPlayer::NoMedia &&
           status != QMediaPlayer::EndOfMedia;
}

void MediaPlayer::fail(const QString& text) {
    m_error = text;
    Q_EMIT failed(text);
}

}  // namespace zr

#include "moc_MediaPlayer.cpp"
