#pragma once

#include <QUrl>
#include <QWidget>

class QLabel;
class QSlider;
class QToolButton;

namespace zr {

class MediaBackend;

/// An embedded player for a lesson's or a demo's audio or video: picture in the widget,
/// sound on the default output. Errors are kept as text and signalled, because the backend
/// reports many of them only after play() returned, and may still claim to be playing.
/// Under the picture a bar with play/pause, the progress (which seeks) and the times; audio,
/// which has no picture, shows a face saying whether it plays.
/// The media backend is created when the first medium is set, from the media module: it
/// loads the media libraries, their plugins and devices, which a window that merely holds a
/// player never needs. A module that cannot be loaded is reported as any other error.
class MediaPlayer : public QWidget {
    Q_OBJECT
public:
    explicit MediaPlayer(QWidget* parent = nullptr);
    ~MediaPlayer() override;

    /// Sets what to play next: a file: URL or a web address. Stops what plays and clears the
    /// last error.
    void setMedium(const QUrl& url);

    /// The medium set last.
    QUrl medium() const { return m_medium; }

    /// Starts playing. False when the player refuses at once (no medium, a local file that
    /// does not exist, an error already reported); errorText() says why and failed() was
    /// emitted. Later errors arrive through failed().
    bool play();

    /// Stops playing and goes back to the start of the medium.
    void stop();

    /// True while the medium really plays: the backend's state is "playing", the medium is
    /// not invalid and no error was reported since setMedium().
    bool isPlaying() const;

    /// The last error's text; empty when there was none since setMedium().
    QString errorText() const { return m_error; }

Q_SIGNALS:
    /// The medium cannot be played; `text` is the same as errorText().
    void failed(const QString& text);

private:
    void fail(const QString& text);
    /// The engine, made on first use; nullptr when the module cannot be loaded (reported).
    MediaBackend* backend();
    QWidget* buildControls();
    void playOrPause();
    void showState();
    void showPosition();

    MediaBackend* m_player = nullptr;
    QLabel* m_audioFace;
    QToolButton* m_playPause;
    QSlider* m_progress;
    QLabel* m_time;
    QUrl m_medium;
    QString m_error;
};

}  // namespace zr
