// The media module: the player's engine on the system's media libraries. Opened by
// MediaPlayer when the first medium is set.
#include <QAudioOutput>
#include <QMediaPlayer>
#include <QVideoWidget>

#include "platform/media/MediaBackend.h"
#include "platform/media/PictureSetUp.h"

namespace {

// Joins a QMediaPlayer to the listener and holds back a medium that may have a picture. While
// m_pictureSetUp waits, the player has an empty source, so source(), state(), showsPicture() and
// mediumPlayable() answer for the waiting medium; otherwise they ask the player.
class QtMediaBackend : public QObject, public zr::MediaBackend {
public:
    // The listener's four functions are called without a test for empty ones, so the caller must
    // set them all.
    QtMediaBackend(QWidget* parent, Listener listener)
        : QObject(parent),
          m_player(new QMediaPlayer(this)),
          m_audio(new QAudioOutput(this)),
          m_video(new QVideoWidget(parent)),
          m_pictureSetUp(new zr::PictureSetUp(m_video, this)),
          m_listener(std::move(listener)) {
        m_video->hide();
        // Without an audio output the engine plays no sound and, for audio-only media, may
        // not play at all.
        m_player->setAudioOutput(m_audio);
        m_player->setVideoOutput(m_video);
        const auto stateChanged = [this] { m_listener.stateChanged(); };
        const auto positionChanged = [this] { m_listener.positionChanged(); };
        connect(m_player, &QMediaPlayer::playbackStateChanged, this, stateChanged);
        // showsPicture() depends on hasVideo(), so a change there is reported as a state change
        // too.
        connect(m_player, &QMediaPlayer::hasVideoChanged, this, stateChanged);
        connect(m_player, &QMediaPlayer::positionChanged, this, positionChanged);
        connect(m_player, &QMediaPlayer::durationChanged, this, positionChanged);
        connect(m_player, &QMediaPlayer::errorOccurred, this,
                [this](QMediaPlayer::Error error, const QString& text) {
                    if (error != QMediaPlayer::NoError) {
                        m_listener.failed(text);
                    }
                });
        connect(m_player, &QMediaPlayer::mediaStatusChanged, this,
                [this](QMediaPlayer::MediaStatus status) {
                    if (status == QMediaPlayer::InvalidMedia) {
                        m_listener.invalidMedium();
                    }
                });
    }

    QWidget* video() override { return m_video; }
    void setSource(const QUrl& url) override {
        m_waitingSource = url;
        // A play asked for the medium before must not start this one.
        m_playOnceSet = false;
        if (url.isEmpty() || !zr::mayHavePicture(url)) {
            // An earlier medium may still be waiting; left alone, isWaiting() would stay true and
            // its callback would set the source a second time.
            m_pictureSetUp->cancel();
            m_player->setSource(url);
            return;
        }
        // This runs either at once, inside whenReady(), or later from its timer. At once,
        // m_playOnceSet is still false and only the source is set. Later, the wait has already
        // ended when it runs, so the listener gets the player's own answers from state() and
        // source().
        m_pictureSetUp->whenReady([this] {
            m_player->setSource(m_waitingSource);
            if (m_playOnceSet) {
                m_player->play();
            }
            m_listener.stateChanged();
        });
        // False when the callback has already run; the player then holds the new medium, which
        // must not be emptied.
        if (m_pictureSetUp->isWaiting()) {
            // The engine starts reading a medium as soon as it has it: meanwhile it has none.
            m_player->setSource(QUrl());
            m_listener.stateChanged();
        }
    }
    QUrl source() const override {
        return m_pictureSetUp->isWaiting() ? m_waitingSource : m_player->source();
    }
    // While the medium waits for the picture the engine has none: the state changes here.
    void play() override {
        // Read only during a wait and when it ends; otherwise it has no effect, as setSource()
        // clears it first.
        m_playOnceSet = true;
        if (m_pictureSetUp->isWaiting()) {
            m_listener.stateChanged();
        } else {
            m_player->play();
        }
    }
    void pause() override {
        m_playOnceSet = false;
        m_player->pause();
        // The player has no medium to pause during a wait, so the change of state() from Playing
        // to Stopped is reported here.
        if (m_pictureSetUp->isWaiting()) {
            m_listener.stateChanged();
        }
    }
    void stop() override {
        m_playOnceSet = false;
        m_player->stop();
        if (m_pictureSetUp->isWaiting()) {
            m_listener.stateChanged();
        }
    }
    void seek(qint64 milliseconds) override { m_player->setPosition(milliseconds); }
    qint64 position() const override { return m_player->position(); }
    qint64 duration() const override { return m_player->duration(); }
    bool showsPicture() const override {
        return m_player->hasVideo() || m_pictureSetUp->isWaiting();
    }

    State state() const override {
        // A wait knows no Paused: after setSource(), play(), pause() the state is Stopped, and the
        // medium is handed over without playing.
        if (m_pictureSetUp->isWaiting()) {
            return m_playOnceSet ? State::Playing : State::Stopped;
        }
        switch (m_player->playbackState()) {
            case QMediaPlayer::PlayingState:
                return State::Playing;
            case QMediaPlayer::PausedState:
                return State::Paused;
            case QMediaPlayer::StoppedState:
                break;
        }
        return State::Stopped;
    }

    bool mediumPlayable() const override {
        // The player's own status would speak of its emptied source, not of the medium about to be
        // handed over.
        if (m_pictureSetUp->isWaiting()) {
            return true;
        }
        const QMediaPlayer::MediaStatus status = m_player->mediaStatus();
        // A medium still loading counts as playable, so true does not mean that it has loaded.
        return status != QMediaPlayer::InvalidMedia && status != QMediaPlayer::NoMedia &&
               status != QMediaPlayer::EndOfMedia;
    }

private:
    QMediaPlayer* m_player;
    QAudioOutput* m_audio;
    QVideoWidget* m_video;
    // Declared after m_video: members are built in this order, and its constructor is given the
    // picture.
    zr::PictureSetUp* m_pictureSetUp;
    QUrl m_waitingSource;  ///< the medium set last, handed over once the picture is set up
    bool m_playOnceSet = false;
    Listener m_listener;
};

}  // namespace

// The name must stay equal to kMediaBackendFactoryName; C linkage keeps it unmangled, so a lookup
// by that string finds it.
extern "C" Q_DECL_EXPORT zr::MediaBackend* zrCreateMediaBackend(
    QWidget* parent, zr::MediaBackend::Listener listener) {
    return new QtMediaBackend(parent, std::move(listener));
}
