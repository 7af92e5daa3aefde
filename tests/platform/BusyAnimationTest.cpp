/*
 * Writes small files into one temporary folder and checks how zr::BusyAnimation takes them. Files
 * that are missing, empty or of another kind must leave it with an error text, no movie and
 * nothing to start; the two-frame GIF must load under a name with no GIF suffix and play black,
 * white, black. The folder is shared by the tests, so a file written by one is there for those
 * that run after it.
 */
#include <QFile>
#include <QMovie>
#include <QTemporaryDir>
#include <QTest>

#include "platform/ui/BusyAnimation.h"

using namespace Qt::StringLiterals;

namespace {

// A 1 x 1 GIF89a of two frames, black then white, 10/100 s each, looping for ever. Each
// frame's picture is the LZW code stream clear (4), colour index, end (5) in 3-bit codes.
// clang-format off
const unsigned char kTwoFrameGif[] = {
    'G', 'I', 'F', '8', '9', 'a',
    0x01, 0x00, 0x01, 0x00,              // logical screen 1 x 1
    0x80, 0x00, 0x00,                    // global colour table of 2 entries, background 0
    0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF,  // black, white
    0x21, 0xFF, 0x0B, 'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0',
    0x03, 0x01, 0x00, 0x00, 0x00,        // loop for ever
    // frame 1: control (delay 10), descriptor, code size 2, one block with codes 4 0 5
    0x21, 0xF9, 0x04, 0x00, 0x0A, 0x00, 0x00, 0x00,
    0x2C, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x01, 0x00, 0x00,
    0x02, 0x02, 0x44, 0x01, 0x00,
    // frame 2: the same with codes 4 1 5
    0x21, 0xF9, 0x04, 0x00, 0x0A, 0x00, 0x00, 0x00,
    0x2C, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x01, 0x00, 0x00,
    0x02, 0x02, 0x4C, 0x01, 0x00,
    0x3B,                                // trailer
};
// clang-format on

bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    // An empty array writes 0 bytes and so counts as success. The file closes on return, which
    // puts the bytes on disk before the caller loads them.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

}  // namespace

class BusyAnimationTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

private Q_SLOTS:
    void unusableFileIsReported_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("create");
        // Relies on running before gifUnderAnyNameRunsItsFrames, which creates mafy.a in the same
        // folder; Qt Test runs the slots in the order they are declared.
        QTest::newRow("missing") << u"mafy.a"_s << QByteArray() << false;
        QTest::newRow("empty") << u"empty.a"_s << QByteArray() << true;
        QTest::newRow("not a picture") << u"text.a"_s << QByteArray("请稍等.正在打开...") << true;
        // The length 14 is needed because the bytes contain zeros: without it the array would end
        // after the first three.
        QTest::newRow("other picture format")
            << u"bitmap.a"_s << QByteArray("BM\x3a\0\0\0\0\0\0\0\x36\0\0\0", 14) << true;
    }
    void unusableFileIsReported() {
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        QFETCH(bool, create);
        const QString path = m_dir.filePath(name);
        if (create) {
            QVERIFY(writeFile(path, content));
        }

        zr::BusyAnimation animation;
        QVERIFY(!animation.setFile(path));
        QVERIFY2(animation.errorText().contains(path), qPrintable(animation.errorText()));
        QCOMPARE(animation.file(), path);
        QCOMPARE(animation.frameCount(), 0);
        QVERIFY(animation.movie() == nullptr);
        QVERIFY(!animation.start());
        QVERIFY(!animation.isRunning());
    }

    void gifUnderAnyNameRunsItsFrames() {
        const QString path = m_dir.filePath(u"mafy.a"_s);
        QVERIFY(writeFile(
            path, QByteArray(reinterpret_cast<const char*>(kTwoFrameGif), sizeof kTwoFrameGif)));
        zr::BusyAnimation animation;
        QVERIFY2(animation.setFile(path), qPrintable(animation.errorText()));
        QVERIFY(animation.errorText().isEmpty());
        QCOMPARE(animation.frameCount(), 2);
        QVERIFY(animation.movie() != nullptr);
        QVERIFY(!animation.isRunning());

        QList<QRgb> shown;
        // Connected before start(), so that the first frame is recorded too.
        connect(animation.movie(), &QMovie::frameChanged, this, [&animation, &shown] {
            shown.append(animation.movie()->currentImage().pixel(0, 0));
        });
        QVERIFY(animation.start());
        QVERIFY(animation.isRunning());
        // Two frames need no loop, but a third can come only from starting over, so waiting for
        // three proves the looping as well.
        QTRY_VERIFY(shown.size() >= 3);
        QCOMPARE(shown.mid(0, 3), QList<QRgb>({qRgb(0, 0, 0), qRgb(255, 255, 255), qRgb(0, 0, 0)}));

        animation.stop();
        QVERIFY(!animation.isRunning());
        shown.clear();
        // The last of the three frames was black, so a run that merely went on would show white
        // next. Black as the first new frame shows that start() begins at the first frame again.
        QVERIFY(animation.start());
        QTRY_VERIFY(!shown.isEmpty());
        QCOMPARE(shown.first(), qRgb(0, 0, 0));
    }

    void failedLoadDropsTheEarlierAnimation() {
        const QString good = m_dir.filePath(u"good.a"_s);
        QVERIFY(writeFile(
            good, QByteArray(reinterpret_cast<const char*>(kTwoFrameGif), sizeof kTwoFrameGif)));
        zr::BusyAnimation animation;
        QVERIFY(animation.setFile(good));
        QVERIFY(animation.start());

        // The failing load comes while the good animation is running, so it has to stop that one
        // as well as report the error.
        QVERIFY(!animation.setFile(m_dir.filePath(u"gone.a"_s)));
        QVERIFY(!animation.isRunning());
        QCOMPARE(animation.frameCount(), 0);
        QVERIFY(animation.movie() == nullptr);
    }
};

QTEST_MAIN(BusyAnimationTest)
#include "BusyAnimationTest.moc"
