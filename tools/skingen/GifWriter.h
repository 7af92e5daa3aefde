#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>

// Writes animated GIF89a files. Qt reads GIF but cannot write it, and the wait boxes play
// their busy animation through QMovie: Qt picks the colour table and giflib writes the stream.
namespace gif {

/// One picture of an animation and how long it stays on screen.
struct Frame {
    QImage image;
    int delayMs = 100;
};

struct Options {
    /// Value of the loop block: 0 repeats forever, n > 0 repeats n times; a negative value
    /// writes no loop block at all, so players show the animation once.
    int loopCount = 0;
    /// GIF transparency is all or nothing: pixels whose alpha is below this value become
    /// the transparent colour, all others are written fully opaque.
    int alphaThreshold = 128;
};

/// Encodes the frames as one GIF89a stream sharing a single colour table and returns it.
/// Up to 256 colours (255 when some pixel is transparent) are kept exactly; more are
/// reduced to Qt's colour cube, and 256 beside a transparent pixel lose the colour closest to
/// another. Returns an empty array and sets *error (when given) if there are
/// no frames, a frame is null or differs in size from the first, or a delay is negative.
QByteArray encodeAnimation(const QList<Frame>& frames, const Options& options = {},
                           QString* error = nullptr);

/// Encodes like encodeAnimation() and writes the result to path. Returns false and sets
/// *error (when given) if encoding fails or the file cannot be written completely.
bool writeAnimation(const QString& path, const QList<Frame>& frames, const Options& options = {},
                    QString* error = nullptr);

}  // namespace gif
