#include <QApplication>
#include <QImage>
#include <QMediaFormat>
#include <QMediaPlayer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QVideoFrame>
#include <QVideoSink>
#include <QVideoWidget>

#include "platform/ui/MediaPlayer.h"

using namespace Qt::StringLiterals;

namespace {

// The media backend decides in its own threads; this only bounds a hang.
constexpr int kBackendWaitMs = 30000;

// The sample's video lesson (tools/make-media.sh): 29 s of a light slide at 10 frames a second.
const QString kSampleVideo = u"data/media/lesson_01_01_1.webm"_s;

}  // namespace

// A new user's first video: no cache of the media engine, the graphics driver or Qt yet, and
// the first medium of the process. Runs under Xvfb (see CMakeLists.txt).
class FirstVideoTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void firstVideoPlaysWithItsPicture() {
        QCOMPARE(QGuiApplication::platformName(), u"xcb"_s);
        const QString path = qEnvironmentVariable("ZR_APP_DIR") + u'/' + kSampleVideo;
        QVERIFY2(QFile::exists(path), qPrintable(u"no sample video at "_s + path));

        int frames = 0;
        QVideoFrame lastFrame;
        bool pictureSetUpAtStart = false;
        zr::MediaPlayer player;
        QSignalSpy failed(&player, &zr::MediaPlayer::failed);
        player.resize(320, 240);
        player.show();
        QVERIFY(QTest::qWaitForWindowExposed(&player));
        player.setMedium(QUrl::fromLocalFile(path));
        auto* backend = player.findChild<QMediaPlayer*>();
        auto* picture = player.findChild<QVideoWidget*>();
        QVERIFY(backend != nullptr && picture != nullptr);
        connect(picture->videoSink(), &QVideoSink::videoFrameChanged, picture,
                [&](const QVideoFrame& frame) {
                    // Kept, not converted: the engine waits for this thread on every frame.
                    ++frames;
                    lastFrame = frame;
                });
        // The engine starts reading a medium as soon as it has it, and gives the picture a
        // second to take the first frame. A picture that sets up its drawing (OpenGL here)
        // only then, as it did when first shown for the medium's picture, may miss it on a
        // first run, and then stays black while the sound stops after what it had buffered.
        connect(backend, &QMediaPlayer::sourceChanged, picture, [&](const QUrl& source) {
            if (!source.isEmpty()) {
                pictureSetUpAtStart = picture->videoSink()->rhi() != nullptr;
            }
        });

        QVERIFY(player.play());
        QTRY_VERIFY_WITH_TIMEOUT(backend->position() > 3000 || !failed.isEmpty(), kBackendWaitMs);
        if (!failed.isEmpty() && !QMediaFormat()
                                      .supportedVideoCodecs(QMediaFormat::Decode)
                                      .contains(QMediaFormat::VideoCodec::VP8)) {
            QSKIP(
                "GStreamer cannot play WebM (VP8) here: its plugins are not installed "
                "(scripts/setup.sh installs them)");
        }
        QVERIFY2(failed.isEmpty(), qPrintable(player.errorText()));
        QVERIFY2(pictureSetUpAtStart, "the engine had the medium before the picture was set up");
        QVERIFY(player.isPlaying());
        QVERIFY(picture->isVisible());
        QVERIFY2(frames >= 20, qPrintable(u"%1 frames in 3 s"_s.arg(frames)));
        // The slide is light, with dark text in its middle: its corner is no longer black.
        const QImage shown = lastFrame.toImage();
        QVERIFY(!shown.isNull());
        QVERIFY2(qGray(shown.pixel(4, 4)) > 200, qPrintable(shown.pixelColor(4, 4).name()));
        player.stop();
    }
};

int main(int argc, char** argv) {
    // Before anything starts the media engine or draws: a cache folder as a new user has.
    QTemporaryDir cache;
    if (!cache.isValid()) {
        return 1;
    }
    qputenv("XDG_CACHE_HOME", QFile::encodeName(cache.path()));
    qunsetenv("GST_REGISTRY");
    qunsetenv("GST_REGISTRY_1_0");
    QApplication app(argc, argv);
    FirstVideoTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "FirstVideoTest.moc"
