/*
 * Shows a medium with a play button, a position slider and a clock, on top of a backend that is
 * loaded from a module at the first setMedium(). Commands go down to the backend; its listener
 * calls come back and redraw the controls through showState() and showPosition(), which both also
 * work without a backend. The stored error text steers the rest: while it is set, playing is
 * refused and the controls are disabled, until the next setMedium() clears it.
 */
#include "platform/ui/MediaPlayer.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QSlider>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <climits>

#include "platform/media/MediaBackend.h"
#include "platform/ui/ProgramModule.h"
#include "platform/ui/Theme.h"
#include "storage/Errors.h"

using namespace Qt::StringLiterals;

namespace zr {

namespace {

// Only local files can be checked here; a remote address is never called missing and is left to
// the backend.
bool isMissingFile(const QUrl& url) {
    return url.isLocalFile() && !QFileInfo(url.toLocalFile()).isFile();
}

// Drops fractions of a second and does not split off hours: 3,725,000 ms is 3,725 s and gives
// "62:05".
QString clockText(qint64 milliseconds) {
    const qint64 seconds = milliseconds / 1000;
    return u"%1:%2"_s.arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

}  // namespace

MediaPlayer::MediaPlayer(QWidget* parent) : QWidget(parent) {
    m_audioFace = new QLabel(this);
    m_audioFace->setObjectName(u"audioFace"_s);
    m_audioFace->setAlignment(Qt::AlignCenter);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(m_audioFace, 1);
    layout->addWidget(buildControls());
    setStyleSheet(
        themed(u"QLabel#audioFace { color: @onAccent; font-size: 15px; }"
               u"QLabel#timeText { color: @onAccent; }"
               u"QToolButton#playPause { background: @surfaceTint; border-radius: 3px; }"_s));
    showState();
    showPosition();
}

QWidget* MediaPlayer::buildControls() {
    auto* bar = new QWidget(this);
    bar->setObjectName(u"controls"_s);
    m_playPause = new QToolButton(bar);
    m_playPause->setObjectName(u"playPause"_s);
    m_playPause->setAutoRaise(true);
    m_progress = new QSlider(Qt::Horizontal, bar);
    m_progress->setObjectName(u"progress"_s);
    m_progress->setAccessibleName(u"播放进度"_s);
    m_time = new QLabel(bar);
    m_time->setObjectName(u"timeText"_s);
    auto* layout = new QHBoxLayout(bar);
    layout->setContentsMargins(2, 0, 4, 2);
    layout->setSpacing(4);
    layout->addWidget(m_playPause);
    layout->addWidget(m_progress, 1);
    layout->addWidget(m_time);
    connect(m_playPause, &QToolButton::clicked, this, &MediaPlayer::playOrPause);
    // Dragging, clicking the groove and the keys all move the slider by an action.
    connect(m_progress, &QSlider::actionTriggered, this, [this] {
        if (m_player != nullptr) {
            // The slider announces an action before it updates its value, so the new place is in
            // sliderPosition() while value() would still give the old one.
            m_player->seek(m_progress->sliderPosition());
        }
    });
    return bar;
}

// Returns the backend, creating it when needed, or null after reporting through fail() that the
// module could not be loaded.
MediaBackend* MediaPlayer::backend() {
    if (m_player != nullptr) {
        return m_player;
    }
    // Shared by all players, so the module is looked up once. It stays null after a failed load,
    // and the next setMedium() tries again.
    static MediaBackendFactory factory = nullptr;
    try {
        if (factory == nullptr) {
            factory = reinterpret_cast<MediaBackendFactory>(programModuleFunction(
                u"zr_media"_s, kMediaBackendFactoryName, u"无法加载媒体模块:"_s));
        }
    } catch (const AppError& error) {
        fail(error.message());
        return nullptr;
    }
    MediaBackend::Listener listener;
    listener.stateChanged = [this] { showState(); };
    listener.positionChanged = [this] { showPosition(); };
    // The first error names the cause; the engine's later ones only follow from it.
    listener.failed = [this](const QString& text) {
        if (m_error.isEmpty()) {
            fail(text.isEmpty() ? u"无法播放: "_s + m_medium.toString() : text);
        }
    };
    listener.invalidMedium = [this] {
        if (m_error.isEmpty()) {
            fail(u"无法播放的媒体格式: "_s + m_medium.toString());
        }
    };
    m_player = factory(this, std::move(listener));
    // The picture goes above the audio face with the same stretch; showState() shows one of the
    // two at a time, so either fills the space over the controls.
    static_cast<QVBoxLayout*>(layout())->insertWidget(0, m_player->video(), 1);
    return m_player;
}

MediaPlayer::~MediaPlayer() {
    // Stop before the outputs go, so the backend does not render into a destroyed widget.
    stop();
}

void MediaPlayer::setMedium(const QUrl& url) {
    // Must come before backend(), which may store a new error that has to remain.
    m_error.clear();
    m_medium = url;
    MediaBackend* player = backend();
    if (player == nullptr) {
        return;
    }
    player->stop();
    // A missing file is not handed to the backend, which would only fail later and vaguely;
    // play() reports it, and takes the file should it have appeared by then.
    player->setSource(isMissingFile(url) ? QUrl() : url);
    showState();
    showPosition();
}

bool MediaPlayer::play() {
    if (m_medium.isEmpty()) {
        fail(u"没有要播放的媒体"_s);
        return false;
    }
    // Checked at each call, since the file may have vanished or appeared since setMedium().
    if (isMissingFile(m_medium)) {
        fail(u"找不到媒体文件: "_s + m_medium.toLocalFile());
        return false;
    }
    // Also catches a module that failed to load: setMedium() left that error, so the null m_player
    // is not reached below.
    if (!m_error.isEmpty()) {
        return false;
    }
    // The sources differ when setMedium() found the file missing and gave the backend an empty
    // address.
    if (m_player->source() != m_medium) {
        m_player->setSource(m_medium);
    }
    m_player->play();
    // False when the backend reported a failure during the call; a later one is told only by
    // failed().
    return m_error.isEmpty();
}

void MediaPlayer::stop() {
    if (m_player != nullptr) {
        m_player->stop();
    }
}

bool MediaPlayer::isPlaying() const {
    return m_player != nullptr && m_error.isEmpty() &&
           m_player->state() == MediaBackend::State::Playing && m_player->mediumPlayable();
}

void MediaPlayer::fail(const QString& text) {
    // Stored before the signal, so that a slot calling isPlaying() already gets false.
    m_error = text;
    Q_EMIT failed(text);
    showState();
}

void MediaPlayer::playOrPause() {
    if (m_player != nullptr && m_player->state() == MediaBackend::State::Playing) {
        m_player->pause();
    } else if (!m_medium.isEmpty()) {
        // The result can be dropped because play() announces its own refusals through failed().
        play();
    }
}

void MediaPlayer::showState() {
    const bool playing = m_player != nullptr && m_player->state() == MediaBackend::State::Playing;
    m_playPause->setIcon(
        style()->standardIcon(playing ? QStyle::SP_MediaPause : QStyle::SP_MediaPlay));
    m_playPause->setToolTip(playing ? u"暂停"_s : u"播放"_s);
    // The button shows only an icon, so screen readers need the action as a name, and it changes
    // with the state.
    m_playPause->setAccessibleName(m_playPause->toolTip());
    m_playPause->setEnabled(!m_medium.isEmpty() && m_error.isEmpty());
    m_progress->setEnabled(m_playPause->isEnabled());
    // Audio has no picture: a black box would not tell whether anything plays.
    const bool picture = m_player != nullptr && m_player->showsPicture();
    if (m_player != nullptr) {
        m_player->video()->setVisible(picture);
    }
    m_audioFace->setVisible(!picture);
    // The error comes first, whatever state the backend is in.
    if (!m_error.isEmpty()) {
        m_audioFace->setText(u"无法播放"_s);
    } else if (playing) {
        m_audioFace->setText(u"♪ 正在播放"_s);
    } else if (m_player != nullptr && m_player->state() == MediaBackend::State::Paused) {
        m_audioFace->setText(u"♪ 已暂停"_s);
    } else {
        m_audioFace->setText(m_medium.isEmpty() ? QString() : u"♪ 已停止"_s);
    }
}

void MediaPlayer::showPosition() {
    const qint64 duration = m_player != nullptr ? m_player->duration() : 0;
    const qint64 position = m_player != nullptr ? m_player->position() : 0;
    // The slider counts milliseconds in an int, so media longer than about 24 days are cut off at
    // its end. Without a known duration the range is empty.
    m_progress->setRange(0, int(std::min<qint64>(duration, INT_MAX)));
    // A page step is a tenth of the duration, kept between 1 and 60 seconds: 3 minutes give 18 s,
    // a 5-second clip 1 s, and 20 minutes 60 s instead of 120 s.
    m_progress->setPageStep(int(std::clamp<qint64>(duration / 10, 1000, 60000)));
    // While the user holds the handle, playback must not pull it away. Setting the value triggers
    // no slider action, so it causes no seek.
    if (!m_progress->isSliderDown()) {
        m_progress->setValue(int(std::min<qint64>(position, INT_MAX)));
    }
    m_time->setText(clockText(position) + u" / "_s + clockText(duration));
}

}  // namespace zr
