// The pictures skingen draws into the program folder, read back as the windows read them:
// sizes the layouts are built around, the key colour of the see-through glyphs, the frame
// buttons that blend into the title bar, the dark variants, and the busy animation.

#include <QImageReader>
#include <QMovie>
#include <QTest>

#include "Contrast.h"

using namespace Qt::StringLiterals;

namespace {

QString skinFile(const QString& name) {
    return qEnvironmentVariable("ZR_APP_DIR") + u"/skin/"_s + name + u".bmp"_s;
}

QImage read(const QString& path) {
    QImageReader reader(path);
    return reader.read();
}

int meanGrey(const QImage& image) {
    qint64 sum = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            sum += qGray(image.pixel(x, y));
        }
    }
    return int(sum / (qint64(image.width()) * image.height()));
}

int channelDistance(QRgb a, QRgb b) {
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                     std::abs(qBlue(a) - qBlue(b))});
}

const QStringList kDarkened = {u"copy"_s, u"top"_s,    u"spm"_s,  u"spc"_s,    u"spx"_s,
                               u"spx1"_s, u"bg"_s,     u"bg11"_s, u"bg13"_s,   u"bg15"_s,
                               u"bg16"_s, u"bg18"_s,   u"bg20"_s, u"pop"_s,    u"bg16-2"_s,
                               u"bg19"_s, u"bg19-1"_s, u"bg23"_s, u"choice"_s, u"man1"_s};

}  // namespace

class SkinPicturesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void picturesHaveTheirSizes_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QSize>("size");
        // The frame: the title bar and its buttons are 33 high, the navigation bar 81, both
        // drawn for the main window's 994 pixels.
        QTest::newRow("title bar") << u"copy"_s << QSize(994, 33);
        QTest::newRow("navigation bar") << u"top"_s << QSize(994, 81);
        for (const QString& button : {u"spm"_s, u"spc"_s, u"spx"_s, u"spx1"_s}) {
            QTest::addRow("frame button %s", qPrintable(button)) << button << QSize(57, 33);
        }
        // Grounds of windows of a fixed size: splash, login settings, the column and notice.
        QTest::newRow("home") << u"bg"_s << QSize(994, 585);
        QTest::newRow("splash") << u"bg11"_s << QSize(454, 205);
        QTest::newRow("exam window") << u"bg13"_s << QSize(1024, 768);
        QTest::newRow("question page") << u"bg15"_s << QSize(720, 480);
        QTest::newRow("column") << u"bg16"_s << QSize(240, 585);
        QTest::newRow("notice footer") << u"bg16-2"_s << QSize(258, 32);
        QTest::newRow("search box") << u"bg18"_s << QSize(360, 140);
        QTest::newRow("curve title") << u"bg19"_s << QSize(740, 48);
        QTest::newRow("chart tile") << u"bg19-1"_s << QSize(64, 64);
        QTest::newRow("login settings") << u"bg20"_s << QSize(409, 234);
        QTest::newRow("course toolbar") << u"bg23"_s << QSize(744, 40);
        QTest::newRow("answer sheet header") << u"choice"_s << QSize(420, 30);
        QTest::newRow("notice") << u"pop"_s << QSize(250, 128);
        QTest::newRow("candidate") << u"man1"_s << QSize(100, 120);
        // Kind pictures of the result boxes and the list buttons.
        for (const QString& badge : {u"a_1"_s, u"e_1"_s, u"e_2"_s, u"n_1"_s, u"n_2"_s, u"s_1"_s}) {
            QTest::addRow("badge %s", qPrintable(badge)) << badge << QSize(150, 36);
        }
    }
    void picturesHaveTheirSizes() {
        QFETCH(QString, name);
        QFETCH(QSize, size);
        const QImage light = read(skinFile(name));
        QVERIFY2(!light.isNull(), qPrintable(skinFile(name)));
        QCOMPARE(light.size(), size);
        if (kDarkened.contains(name)) {
            QCOMPARE(read(skinFile(name + u"-dark"_s)).size(), size);
        }
    }

    // Buttons and the tree take the colour of a glyph's bottom-left pixel as see-through: it
    // fills every corner, and the glyph itself has colours of its own.
    void glyphsHaveTheirKey_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QRgb>("key");
        const QRgb glyphKey = qRgb(0xF4, 0xF7, 0xFE);
        const QRgb navigationKey = qRgb(0xF0, 0xF4, 0xFD);
        for (const QString& name : {u"reg"_s, u"reg1"_s, u"reg2"_s}) {
            QTest::newRow(qPrintable(name)) << name << QSize(13, 13) << glyphKey;
        }
        for (const QString& name : {u"001_31"_s, u"001_35"_s, u"001_45"_s}) {
            QTest::newRow(qPrintable(name)) << name << QSize(18, 18) << glyphKey;
        }
        for (const QString& name : {u"001_60"_s, u"man"_s, u"speaker"_s, u"down"_s}) {
            QTest::newRow(qPrintable(name)) << name << QSize(20, 20) << glyphKey;
        }
        for (int n = 1; n <= 9; ++n) {
            QTest::addRow("bg%d", n) << u"bg%1"_s.arg(n) << QSize(48, 48) << navigationKey;
        }
    }
    void glyphsHaveTheirKey() {
        QFETCH(QString, name);
        QFETCH(QSize, size);
        QFETCH(QRgb, key);
        const QImage glyph = read(skinFile(name));
        QCOMPARE(glyph.size(), size);
        const int right = size.width() - 1;
        const int bottom = size.height() - 1;
        for (const QPoint corner :
             {QPoint(0, bottom), QPoint(0, 0), QPoint(right, 0), QPoint(right, bottom)}) {
            QCOMPARE(glyph.pixel(corner) & 0xFFFFFFu, key & 0xFFFFFFu);
        }
        int drawn = 0;
        for (int y = 0; y < size.height(); ++y) {
            for (int x = 0; x < size.width(); ++x) {
                drawn += channelDistance(glyph.pixel(x, y), key) > 40 ? 1 : 0;
            }
        }
        QVERIFY2(drawn > size.width(), "the glyph is all key colour");
    }

    // The frame buttons sit anywhere on the title bar, so their edges are the bar's, in both
    // sets.
    void frameButtonsBlendIntoTheTitleBar() {
        for (const QString& suffix : {QString(), u"-dark"_s}) {
            const QImage bar = read(skinFile(u"copy"_s + suffix));
            for (const QString& button : {u"spm"_s, u"spc"_s, u"spx"_s, u"spx1"_s}) {
                const QImage picture = read(skinFile(button + suffix));
                for (const int y : {0, 16, 32}) {
                    QCOMPARE(picture.pixel(0, y), bar.pixel(500, y));
                    QCOMPARE(picture.pixel(56, y), bar.pixel(500, y));
                }
            }
        }
    }

    // What the title bar's pictures say stands out from the ramp under it, in both sets: the
    // program's name and subtitle as text (4.5:1), the frame buttons' glyphs as graphics
    // (3:1). Each pixel is taken against the ramp's colour on its own line.
    void titleMarksStandOut_data() {
        QTest::addColumn<QString>("picture");
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("right");
        QTest::addColumn<double>("needed");
        for (const QString& suffix : {QString(), u"-dark"_s}) {
            const QByteArray set = suffix.isEmpty() ? "light" : "dark";
            QTest::addRow("name, %s", set.constData()) << u"copy"_s + suffix << 40 << 140 << 4.5;
            QTest::addRow("subtitle, %s", set.constData())
                << u"copy"_s + suffix << 170 << 290 << 4.5;
            for (const char* button : {"spm", "spc", "spx", "spx1"}) {
                QTest::addRow("%s, %s", button, set.constData())
                    << QString::fromLatin1(button) + suffix << 20 << 37 << 3.0;
            }
        }
    }
    void titleMarksStandOut() {
        QFETCH(QString, picture);
        QFETCH(int, left);
        QFETCH(int, right);
        QFETCH(double, needed);
        const QImage image = read(skinFile(picture));
        QVERIFY(!image.isNull());
        double strongest = 1;
        for (int y = 2; y < image.height() - 2; ++y) {
            const QColor ramp(image.pixel(image.width() - 3, y));
            for (int x = left; x <= right; ++x) {
                strongest =
                    std::max(strongest, zr::test::contrastRatio(QColor(image.pixel(x, y)), ramp));
            }
        }
        QVERIFY2(strongest >= needed, qPrintable(u"%1:1"_s.arg(strongest, 0, 'f', 2)));
    }

    // Every dark variant is clearly darker than its light picture's pale grounds; the deep
    // pictures keep their white marks.
    void darkVariantsAreDark() {
        for (const QString& name : kDarkened) {
            const QImage light = read(skinFile(name));
            const QImage dark = read(skinFile(name + u"-dark"_s));
            QVERIFY2(!dark.isNull(), qPrintable(name));
            QVERIFY2(meanGrey(dark) < 60,
                     qPrintable(u"%1: mean grey %2"_s.arg(name).arg(meanGrey(dark))));
            QVERIFY2(meanGrey(dark) < meanGrey(light), qPrintable(name));
        }
        // The close button's cross stays white.
        QCOMPARE(read(skinFile(u"spc-dark"_s)).pixel(28, 16), qRgb(255, 255, 255));
    }

    // The busy animation as the wait boxes play it: 12 pictures of 48 pixels, 80 ms each,
    // round and round, see-through around the ring, the head dot in the deep blue.
    void busyAnimationPlays() {
        const QString path = qEnvironmentVariable("ZR_APP_DIR") + u"/mafy.a"_s;
        QImageReader reader(path, "gif");
        QVERIFY2(reader.canRead(), qPrintable(reader.errorString()));
        QCOMPARE(reader.imageCount(), 12);
        QCOMPARE(reader.loopCount(), -1);
        QList<QImage> frames;
        while (reader.canRead()) {
            frames.append(reader.read());
            QCOMPARE(reader.nextImageDelay(), 80);
        }
        QCOMPARE(frames.size(), 12);
        for (const QImage& frame : frames) {
            QCOMPARE(frame.size(), QSize(48, 48));
            QCOMPARE(qAlpha(frame.pixel(0, 0)), 0);
            QCOMPARE(qAlpha(frame.pixel(24, 24)), 0);
        }
        // Frame 0 has its head at the top of the ring, frame 3 a quarter turn on, at the right.
        const QRgb deep = qRgb(0x1A, 0x3F, 0xD6);
        QVERIFY(channelDistance(frames[0].pixel(24, 8), deep) <= 8);
        QVERIFY(channelDistance(frames[3].pixel(40, 24), deep) <= 8);
        QVERIFY(channelDistance(frames[0].pixel(40, 24), deep) > 40);

        QMovie movie(path);
        QVERIFY(movie.isValid());
        QCOMPARE(movie.frameCount(), 12);
    }
};

QTEST_MAIN(SkinPicturesTest)
#include "SkinPicturesTest.moc"
