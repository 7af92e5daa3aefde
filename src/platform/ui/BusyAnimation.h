#pragma once

#include <QLabel>
#include <QString>

class QMovie;

namespace zr {

/// The small animation of the wait boxes, played from a GIF file whatever its name (the
/// program's own is called "mafy.a"). A missing or unreadable file leaves the label empty and
/// sets errorText(); waiting goes on without the animation.
class BusyAnimation : public QLabel {
    Q_OBJECT
public:
    explicit BusyAnimation(QWidget* parent = nullptr);
    ~BusyAnimation() override;

    /// Loads the animation from `path`, read as GIF, ready to start. False, with errorText()
    /// set, when the file is missing or is no readable GIF; the label is empty then.
    bool setFile(const QString& path);

    /// The file given last.
    QString file() const { return m_path; }

    /// Starts the animation from its first frame; false when no animation is loaded.
    bool start();

    /// Stops the animation on the frame it shows.
    void stop();

    /// True while the animation runs.
    bool isRunning() const;

    /// Number of frames of the loaded animation; 0 when none is loaded.
    int frameCount() const;

    /// Why the last setFile() failed; empty after success.
    QString errorText() const { return m_error; }

private:
    QMovie* m_movie = nullptr;
    QString m_path;
    QString m_error;
};

}  // namespace zr
