/*
 * Drives zr::MediaPlayer from the outside and checks its results, its error text, its failed
 * signal and the QMediaPlayer it holds as a child object. A local file that is missing is refused
 * within the call, while a damaged or playable one is judged by the backend later, so those tests
 * wait with QTRY macros. Media that must play are silent WAV files written on the spot. The tests
 * share one temporary folder but use different file names, and missingModuleIsReportedAsAnError
 * has to come first.
 */
#include <QAbstractButton>
#include <QDataStream>
#include <QFile>
#include <QLabel>
#include <QMediaPlayer>
#include <QSignalSpy>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QVideoWidget>

#include "platform/ui/MediaPlayer.h"

using namespace Qt::StringLiterals;

namespace {

// The backend decides about a medium in its own threads; this only bounds a hang.
constexpr int kBackendWaitMs = 30000;

// Writes a silent 8 kHz, 16-bit mono PCM WAV file of `milliseconds`.
bool writeSilentWav(const QString& path, int milliseconds) {
    // The types matter as much as the values, because QDataStream writes each integer in the width
    // of its C++ type. One millisecond takes 16 bytes, so 200 ms give 8000 * 2 * 200 / 1000 = 3200
    // bytes. The product is formed in 32 bits before the division, which limits `milliseconds` to
    // 268435.
    const quint32 rate = 8000;
    const quint32 dataBytes = rate * 2 * quint32(milliseconds) / 1000;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return false;
    }
    QDataStream out(&file);
    // QDataStream writes big-endian by default, while RIFF numbers are little-endian.
    out.setByteOrder(QDataStream::LittleEndian);
    out.writeRawData("RIFF", 4);
    // The RIFF size leaves out its own 8-byte header: 4 bytes "WAVE", 24 for the format chunk and
    // 8 for the data chunk's header make 36. A 200 ms file therefore states 3236.
    out << quint32(36 + dataBytes);
    out.writeRawData("WAVEfmt ", 8);
    // In order: chunk size 16, format 1 (PCM), one channel, sample rate, bytes per second (16000),
    // bytes per sample frame (2) and bits per sample (16).
    out << quint32(16) << quint16(1) << quint16(1) << rate << rate * 2 << quint16(2) << quint16(16);
    out.writeRawData("data", 4);
    out << dataBytes;
    file.write(QByteArray(qsizetype(dataBytes), '\0'));
    return out.status() == QDataStream::Ok;
}

}  // namespace

class MediaPlayerTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

private Q_SLOTS:
    // Runs before any medium was set: once loaded, the module stays.
    void missingModuleIsReportedAsAnError() {
        const QByteArray appDir = qgetenv("ZR_APP_DIR");
        QTemporaryDir empty;
        // Points the program folder at an empty one, so that the media module cannot be found
        // there when setMedium asks for it.
        qputenv("ZR_APP_DIR", QFile::encodeName(empty.path()));
        zr::MediaPlayer player;
        QSignalSpy failed(&player, &zr::MediaPlayer::failed);
        player.setMedium(QUrl::fromLocalFile(m_dir.filePath(u"1.wav"_s)));
        // Put back ahead of the checks: a failing QVERIFY returns from the function at once, and
        // the later tests would then still look in the empty folder.
        qputenv("ZR_APP_DIR", appDir);

        QVERIFY2(player.errorText().contains(empty.path() + u"/lib/zr_media"_s),
                 qPrintable(player.errorText()));
        // Counted before play() is called, so this one signal comes from setMedium alone.
        QCOMPARE(failed.size(), 1);
        QVERIFY(!player.play());
        QVERIFY(!player.isPlaying());
        QVERIFY(player.findChild<QMediaPlayer*>() == nullptr);
    }

    // A panel holding a player it never uses must not pay for the media backend.
    void noBackendBeforeTheFirstMedium() {
        zr::MediaPlayer player;
        player.show();
        // stop() has to cope with there being no backend yet, and must not create one.
        player.stop();
        QVERIFY(!player.isPlaying());
        QVERIFY(player.findChild<QMediaPlayer*>() == nullptr);

        // The file does not exist, yet the backend appears: it is setMedium that creates it,
        // whether or not the medium can be played.
        player.setMedium(QUrl::fromLocalFile(m_dir.filePath(u"1.wmv"_s)));
        QVERIFY(player.findChild<QMediaPlayer*>() != nullptr);
    }

    void missingFileIsRefusedAtOnce_data() {
        QTest::addColumn<QString>("relative");
        QTest::newRow("video") << u"data/mpg/1.wmv"_s;
        QTest::newRow("audio with Chinese name") << u"第一课.mp3"_s;
    }
    void missingFileIsRefusedAtOnce() {
        QFETCH(QString, relative);
        const QString path = m_dir.filePath(relative);
        zr::MediaPlayer player;
        QSignalSpy failed(&player, &zr::MediaPlayer::failed);

        // The refused medium is still remembered, so medium() returns it. Over setMedium and
        // play() together the failure is signalled once, with the same text that errorText()
        // keeps.
        player.setMedium(QUrl::fromLocalFile(path));
        QCOMPARE(player.medium(), QUrl::fromLocalFile(path));
        QVERIFY(!player.play());

        QVERIFY2(player.errorText().contains(path), qPrintable(player.errorText()));
        QCOMPARE(failed.size(), 1);
        QCOMPARE(failed.first().at(0).toString(), player.errorText());
        QVERIFY(!player.isPlaying());
    }

    void nothingToPlayIsRefused() {
        zr::MediaPlayer player;
        QSignalSpy failed(&player, &zr::MediaPlayer::failed);
        // With no medium set, play() itself has to supply the error text and the signal.
        QVERIFY(!player.play());
        QVERIFY(!player.errorText().isEmpty());
        QCOMPARE(failed.size(), 1);
        QVERIFY(!player.isPlaying());
    }

    void unplayableFileIsReportedByTheBackend() {
        const QString path = m_dir.filePath(u"broken.wmv"_s);
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The file exists, so the check for a missing file lets it through, and the backend has to
        // find out that the content is no medium.
        file.write(QByteArray(4096, 'x'));
        file.close();

        zr::MediaPlayer player;
        QSignalSpy failed(&player, &zr::MediaPlayer::failed);
        player.setMedium(QUrl::fromLocalFile(path));
        // The result is ignored on purpose: the backend may not have judged the file yet, so
        // either answer is acceptable here.
        player.play();
        QTRY_VERIFY_WITH_TIMEOUT(!failed.isEmpty(), kBackendWaitMs);

        // Only the first of the backend's errors is kept and signalled: it names the cause.
        QVERIFY(!player.errorText().isEmpty());
        QCOMPARE(failed.first().at(0).toString(), player.errorText());
        QVERIFY(!player.isPlaying());
        QVERIFY2(!player.play(), "a medium that failed must not be played again");
    }

    void playableMediumPlaysUntilStopped() {
        const QString path = m_dir.filePath(u"第一课.wav"_s);
        // Twenty seconds of sound keep the medium from ending by itself before the checks and
        // stop() are done.
        QVERIFY(writeSilentWav(path, 20000));
        zr::MediaPlayer player;
        QSignalSpy failed(&player, &zr::MediaPlayer::failed);
        player.setMedium(QUrl::fromLocalFile(path));
        QVERIFY(player.play());

        const QMediaPlayer* backend = player.findChild<QMediaPlayer*>();
        QVERIFY(backend != nullptr);
        // play() returning true only says that the start was accepted; a position above 0 shows
        // that the backend really got going.
        QTRY_VERIFY_WITH_TIMEOUT(backend->position() > 0, kBackendWaitMs);
        QVERIFY(player.isPlaying());

        player.stop();
        QVERIFY(!player.isPlaying());
        // Stopping by request must not count as a failure, neither in the text nor as a signal.
        QVERIFY(player.errorText().isEmpty());
        QVERIFY(failed.isEmpty());
    }

    void mediumThatEndedIsNotPlaying() {
        const QString path = m_dir.filePath(u"short.wav"_s);
        QVERIFY(writeSilentWav(path, 200));
        zr::MediaPlayer player;
        player.setMedium(QUrl::fromLocalFile(path));
        QVERIFY(player.play());
        QTRY_VERIFY_WITH_TIMEOUT(!player.isPlaying(), kBackendWaitMs);
        // isPlaying() would also turn false after an error. EndOfMedia together with the empty
        // error text shows that the 200 ms were played to the end.
        QCOMPARE(player.findChild<QMediaPlayer*>()->mediaStatus(), QMediaPlayer::EndOfMedia);
        QVERIFY(player.errorText().isEmpty());
    }

    // Audio has no picture: the player shows that it plays, and play/pause and the progress
    // work the backend.
    void audioShowsItsControls() {
        const QString path = m_dir.filePath(u"第二课.wav"_s);
        QVERIFY(writeSilentWav(path, 30000));
        zr::MediaPlayer player;
        // A small player, so that the later check of the button's lower edge means something; it
        // must be shown, or isVisible() would be false for its children.
        player.resize(260, 200);
        player.show();
        player.setMedium(QUrl::fromLocalFile(path));
        QVERIFY(player.play());
        const QMediaPlayer* backend = player.findChild<QMediaPlayer*>();
        QTRY_VERIFY_WITH_TIMEOUT(backend->position() > 0, kBackendWaitMs);

        auto* playPause = player.findChild<QAbstractButton*>(u"playPause"_s);
        auto* progress = player.findChild<QSlider*>(u"progress"_s);
        auto* face = player.findChild<QLabel*>(u"audioFace"_s);
        QVERIFY(playPause != nullptr && progress != nullptr && face != nullptr);
        QVERIFY(playPause->isVisible() && playPause->isEnabled());
        QVERIFY(progress->isVisible() && progress->isEnabled());
        QVERIFY(face->isVisible());
        QVERIFY(!player.findChild<QVideoWidget*>()->isVisible());
        // The slider counts in milliseconds. The backend reports length and position after the
        // start, hence the wait, and 29000 instead of 30000 leaves a second of tolerance for the
        // reported length.
        QTRY_VERIFY_WITH_TIMEOUT(progress->maximum() >= 29000 && progress->value() > 0,
                                 kBackendWaitMs);
        // QRect::bottom() is the last pixel row inside the rectangle, so in a height of 200 a
        // value of 199 still fits and 200 would be cut off.
        QVERIFY(playPause->geometry().bottom() < player.height());

        QTest::mouseClick(playPause, Qt::LeftButton);
        QCOMPARE(backend->playbackState(), QMediaPlayer::PausedState);
        QVERIFY(!player.isPlaying());
        const QString pausedFace = face->text();
        // Taken while paused: the position cannot advance by itself now, so a gain of 2000 ms or
        // more can only come from the slider's page step reaching the backend.
        const qint64 before = backend->position();
        progress->triggerAction(QAbstractSlider::SliderPageStepAdd);
        QTRY_VERIFY_WITH_TIMEOUT(backend->position() >= before + 2000, kBackendWaitMs);

        QTest::mouseClick(playPause, Qt::LeftButton);
        QCOMPARE(backend->playbackState(), QMediaPlayer::PlayingState);
        QVERIFY(player.isPlaying());
        // The label has to change between paused and playing, since with sound alone it is what
        // shows the state.
        QVERIFY(face->text() != pausedFace);
    }

    void newMediumClearsTheError() {
        zr::MediaPlayer player;
        player.setMedium(QUrl::fromLocalFile(m_dir.filePath(u"gone.wmv"_s)));
        QVERIFY(!player.play());
        QVERIFY(!player.errorText().isEmpty());

        // A web address has no local file to look for, so setMedium has no reason to refuse it and
        // must drop the error of the previous medium. It is never played here.
        player.setMedium(QUrl(u"http://127.0.0.1:9/ks/1.mp3"_s));
        QVERIFY(player.errorText().isEmpty());
        player.stop();
        QVERIFY(!player.isPlaying());
    }
};

QTEST_MAIN(MediaPlayerTest)
#include "MediaPlayerTest.moc"
