// Tests of the GIF writer that produces the busy animation. Every stream is checked twice:
// by Qt's reader, which is what QMovie plays, and by a strict decoder below that also
// rejects mistakes lenient readers forgive (an end code at the wrong width, stray data).

#include "GifWriter.h"

#include <QBuffer>
#include <QImageReader>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <optional>
#include <vector>

// Encodes small pictures made by makeImage with the GIF writer and reads the bytes back along two
// paths. strictDecode walks the blocks, has decodeLzw expand the pixel indices and stops at the
// first problem it finds; readWithQt collects the pictures, delays and loop count that Qt reports.
// The strict path exposes table size, indices and stored delays, while the Qt path shows what a
// player would display. Tests that use the strict result check its problem text first, because on
// failure the rest of the struct is only partly filled.
Q_DECLARE_METATYPE(QList<gif::Frame>)

namespace {

// --- strict decoder --------------------------------------------------------------------

struct DecodedFrame {
    std::vector<int> indices;
    // Stays -1 when no graphic control block came before the image, which keeps that case apart
    // from a stored delay of 0.
    int delayCs = -1;
    int disposal = -1;
    int transparentIndex = -1;
};

// Everything here belongs to the stream as a whole. When problem is set, the other members hold
// only what was read up to that point, so check it before using them.
struct DecodedGif {
    int width = 0;
    int height = 0;
    std::vector<QRgb> table;
    // Empty when the stream has no loop extension. That differs from a stored 0, which means
    // repeat forever.
    std::optional<int> loopCount;
    std::vector<DecodedFrame> frames;
    QString problem;  // empty when the stream is well formed
};

// Forward-only cursor over the stream. Reading past the end gives -1 instead of failing, so
// callers notice truncation because -1 matches no valid block, length or flag value.
class ByteReader {
public:
    explicit ByteReader(const QByteArray& data) : m_data(data) {}
    bool atEnd() const { return m_at >= m_data.size(); }
    qsizetype remaining() const { return m_data.size() - m_at; }
    int byte() { return m_at < m_data.size() ? static_cast<unsigned char>(m_data[m_at++]) : -1; }
    // GIF stores 16-bit values low byte first: the bytes 0x2C 0x01 give 0x012C, which is 300. If
    // either byte is missing the result is -1, which no complete pair can produce.
    int word() {
        const int low = byte();
        const int high = byte();
        return low < 0 || high < 0 ? -1 : low | (high << 8);
    }
    // Moves on by n even when fewer bytes are left, and then returns a shorter array. subBlocks
    // compares the length with remaining() beforehand so that it never hands out a short block.
    QByteArray take(qsizetype n) {
        const QByteArray part = m_data.mid(m_at, n);
        m_at += n;
        return part;
    }
    // Concatenated data sub-blocks up to and including the empty terminator.
    std::optional<QByteArray> subBlocks() {
        QByteArray all;
        for (;;) {
            const int length = byte();
            // The length check has to come before take(), otherwise a block cut off by the end of
            // the data would pass as a complete one. A missing terminator also ends here, as
            // length -1.
            if (length < 0 || remaining() < length) {
                return std::nullopt;
            }
            if (length == 0) {
                return all;
            }
            all += take(length);
        }
    }

private:
    // Held by reference, so the array passed to the constructor must outlive the reader.
    const QByteArray& m_data;
    qsizetype m_at = 0;
};

// LZW decoding with the decoder rules every GIF reader uses; fails on anything out of
// place instead of guessing.
QString decodeLzw(const QByteArray& data, int minCodeSize, int pixelCount, std::vector<int>* out) {
    // The first two codes after the literal colours are reserved. With a minimum code size of 2,
    // the colours are 0 to 3, clear is 4, end is 5 and the first learned sequence gets code 6.
    const int clearCode = 1 << minCodeSize;
    const int endCode = clearCode + 1;
    std::vector<std::vector<int>> table;
    int width = minCodeSize + 1;
    int previous = -1;
    qsizetype bitAt = 0;
    // Collects a code bit by bit, lowest bit first, and lets it run across byte borders. bitAt is
    // shared with the enclosing function, which later uses it to tell how many bytes were really
    // consumed.
    const auto readCode = [&](int bits) {
        int code = 0;
        for (int i = 0; i < bits; ++i, ++bitAt) {
            if (bitAt / 8 >= data.size()) {
                return -1;
            }
            const int bit = (static_cast<unsigned char>(data[bitAt / 8]) >> (bitAt % 8)) & 1;
            code |= bit << i;
        }
        return code;
    };
    // Brings the decoder back to its starting state. The slots for the clear and end codes are
    // kept as empty entries so that the next push_back lands on endCode + 1, and previous = -1
    // marks that the next code has nothing to extend.
    const auto reset = [&] {
        table.assign(static_cast<std::size_t>(endCode + 1), {});
        for (int i = 0; i < clearCode; ++i) {
            table[static_cast<std::size_t>(i)] = {i};
        }
        width = minCodeSize + 1;
        previous = -1;
    };
    reset();
    if (readCode(width) != clearCode) {
        return QStringLiteral("image data does not start with a clear code");
    }
    for (;;) {
        const int code = readCode(width);
        if (code < 0) {
            return QStringLiteral("image data ends without an end code");
        }
        if (code == clearCode) {
            reset();
            continue;
        }
        if (code == endCode) {
            break;
        }
        std::vector<int> entry;
        if (previous < 0) {
            // Clear and end codes were handled above, so a larger value here names a learned
            // sequence, and none exists right after a reset.
            if (code >= clearCode) {
                return QStringLiteral("first code after a clear is %1").arg(code);
            }
            entry = table[static_cast<std::size_t>(code)];
        } else {
            const auto& before = table[static_cast<std::size_t>(previous)];
            if (code < static_cast<int>(table.size()) && code != clearCode && code != endCode) {
                entry = table[static_cast<std::size_t>(code)];
            } else if (code == static_cast<int>(table.size())) {
                // The code names the very entry that this step is about to add. That happens when
                // a sequence is used at once: with minimum code size 2, the pixels 0 0 0 arrive as
                // codes 0 and 6, and 6 must mean the previous sequence plus its own first pixel, 0
                // 0.
                entry = before;
                entry.push_back(before.front());
            } else {
                return QStringLiteral("code %1 is beyond the table").arg(code);
            }
            // Codes have at most 12 bits, so the table stops growing at 4096 entries. Decoding
            // goes on with the full table until a clear code arrives.
            if (table.size() < 4096) {
                // Copied before the table grows, because push_back may move the entries and leave
                // the reference named before dangling.
                auto added = before;
                added.push_back(entry.front());
                table.push_back(std::move(added));
                // The width grows as soon as the next free code no longer fits. With minimum code
                // size 2 the table starts at 6 entries and the first code adds none, so the third
                // code brings it to 8 and the fourth is read with 4 bits. An end code in that
                // position follows the same rule.
                if (static_cast<int>(table.size()) >= (1 << width) && width < 12) {
                    ++width;
                }
            }
        }
        out->insert(out->end(), entry.begin(), entry.end());
        // Checked after every code, so a bad stream is stopped within one sequence of the limit
        // instead of filling memory until its data runs out.
        if (static_cast<int>(out->size()) > pixelCount) {
            return QStringLiteral("more pixels than the image holds");
        }
        previous = code;
    }
    if (static_cast<int>(out->size()) != pixelCount) {
        return QStringLiteral("%1 pixels decoded, %2 expected").arg(out->size()).arg(pixelCount);
    }
    // The last byte may be partly used, so the bits read are rounded up to whole bytes: 49 bits
    // must come from exactly 7 bytes. Any further byte counts as stray data.
    if ((bitAt + 7) / 8 != data.size()) {
        return QStringLiteral("data after the end code");
    }
    return {};
}

DecodedGif strictDecode(const QByteArray& data) {
    DecodedGif gif;
    ByteReader in(data);
    if (in.take(6) != "GIF89a") {
        gif.problem = QStringLiteral("not a GIF89a header");
        return gif;
    }
    gif.width = in.word();
    gif.height = in.word();
    const int packed = in.byte();
    in.byte();  // background
    in.byte();  // aspect
    if (!(packed & 0x80)) {
        gif.problem = QStringLiteral("no global colour table");
        return gif;
    }
    // The low three bits hold the table size as a power of two: 0 gives 2 entries and 7 gives 256.
    for (int i = 0; i < (2 << (packed & 7)); ++i) {
        const int r = in.byte();
        const int g = in.byte();
        const int b = in.byte();
        gif.table.push_back(qRgb(r, g, b));
    }
    // A graphic control block comes before the image it applies to, so its values wait here until
    // the image data completes the frame.
    DecodedFrame pending;
    for (;;) {
        const int block = in.byte();
        if (block == 0x3B) {
            if (!in.atEnd()) {
                gif.problem = QStringLiteral("data after the trailer");
            }
            return gif;
        }
        if (block == 0x21) {
            const int label = in.byte();
            if (label == 0xF9) {
                if (in.byte() != 4) {
                    gif.problem = QStringLiteral("bad graphic control block");
                    return gif;
                }
                const int flags = in.byte();
                pending.delayCs = in.word();
                const int transparent = in.byte();
                pending.disposal = (flags >> 2) & 7;
                // The index byte is present in every control block but counts only when the lowest
                // flag bit is set. Index 0 is a valid choice, so -1 stands for none.
                pending.transparentIndex = (flags & 1) ? transparent : -1;
                if (in.byte() != 0) {
                    gif.problem = QStringLiteral("graphic control block not terminated");
                    return gif;
                }
                continue;
            }
            const auto body = in.subBlocks();
            if (!body) {
                gif.problem = QStringLiteral("truncated extension");
                return gif;
            }
            // subBlocks joins the pieces, so the 11-byte identifier and the 3-byte loop block add
            // up to 14. Byte 11 is the block's own id, and bytes 12 and 13 are the count, low byte
            // first.
            if (label == 0xFF && body->startsWith("NETSCAPE2.0") && body->size() == 14) {
                gif.loopCount = static_cast<unsigned char>(body->at(12)) |
                                (static_cast<unsigned char>(body->at(13)) << 8);
            }
            continue;
        }
        // The end of the data arrives here too, as -1, so a stream without a trailer is reported
        // rather than accepted.
        if (block != 0x2C) {
            gif.problem = QStringLiteral("unexpected block 0x%1").arg(block, 0, 16);
            return gif;
        }
        const int left = in.word();
        const int top = in.word();
        const int w = in.word();
        const int h = in.word();
        const int flags = in.byte();
        // Zero flags mean no local colour table and no interlacing. Together with the full size,
        // this lets the tests find a pixel at y * width + x and look its colour up in the one
        // global table.
        if (left != 0 || top != 0 || w != gif.width || h != gif.height || flags != 0) {
            gif.problem = QStringLiteral("frame is not a full-size frame on the global table");
            return gif;
        }
        const int minCodeSize = in.byte();
        const auto lzw = in.subBlocks();
        if (minCodeSize < 2 || minCodeSize > 8 || !lzw) {
            gif.problem = QStringLiteral("bad image data header");
            return gif;
        }
        gif.problem = decodeLzw(*lzw, minCodeSize, w * h, &pending.indices);
        if (!gif.problem.isEmpty()) {
            return gif;
        }
        // Code sizes start at 2 bits, so a stream with a two-entry table can still encode the
        // indices 2 and 3. Rejecting them here lets the tests subscript the table directly.
        for (int index : pending.indices) {
            if (index >= static_cast<int>(gif.table.size())) {
                gif.problem = QStringLiteral("index %1 outside the colour table").arg(index);
                return gif;
            }
        }
        gif.frames.push_back(std::move(pending));
        // Without this reset, a frame lacking its own control block would inherit the delay of the
        // one before, and its pixels would be added to whatever the moved-from list still held.
        pending = {};
    }
}

// --- helpers ---------------------------------------------------------------------------

QImage makeImage(int width, int height, const std::function<QRgb(int, int)>& pixel) {
    QImage image(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            image.setPixel(x, y, pixel(x, y));
        }
    }
    return image;
}

QList<gif::Frame> framesOf(const QList<QImage>& images, int delayMs = 100) {
    QList<gif::Frame> frames;
    for (const QImage& image : images) {
        frames.push_back({image, delayMs});
    }
    return frames;
}

struct QtDecoded {
    QList<QImage> images;
    QList<int> delays;
    int loopCount = 0;
};

QtDecoded readWithQt(const QByteArray& data) {
    QtDecoded decoded;
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "gif");
    decoded.loopCount = reader.loopCount();
    for (;;) {
        const QImage image = reader.read();
        // A null picture ends the loop both after the last frame and on a read error, so callers
        // compare the number of pictures with what they expect.
        if (image.isNull()) {
            break;
        }
        decoded.images.push_back(image.convertToFormat(QImage::Format_ARGB32));
        // Asked after read(), so the value belongs to the picture just added and delays[i] goes
        // with images[i].
        decoded.delays.push_back(reader.nextImageDelay());
    }
    return decoded;
}

// Colour a pixel shows after a round trip: transparent pixels compare by alpha only.
QRgb shown(QRgb pixel, int alphaThreshold = 128) {
    // Transparent becomes plain 0 while opaque black stays 0xFF000000, so the two never compare
    // equal. With the default threshold, alpha 100 gives 0 and alpha 200 gives the same colour at
    // full alpha.
    return qAlpha(pixel) < alphaThreshold ? 0u : (pixel | 0xFF000000u);
}

// A sequence over four colours in which no two neighbours repeat a pair, so LZW never
// finds a match and emits one code per pixel: its length decides where the stream ends
// relative to the steps in code width.
QImage everyPairNew(int length) {
    // Four colours form 16 ordered pairs, and a chain that visits each of them once has 17
    // entries. Longer lengths would read past the array.
    static const int order[] = {0, 0, 1, 0, 2, 0, 3, 1, 1, 2, 1, 3, 2, 2, 3, 3, 0};
    static const QRgb colours[] = {qRgb(200, 0, 0), qRgb(0, 160, 0), qRgb(0, 0, 220),
                                   qRgb(240, 240, 240)};
    return makeImage(length, 1, [](int x, int) { return colours[order[x]]; });
}

// Largest difference in any one channel, ignoring alpha: (10, 20, 30) against (12, 15, 30) gives
// 5.
int maxChannelDistance(QRgb a, QRgb b) {
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                     std::abs(qBlue(a) - qBlue(b))});
}

}  // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data fills the table of rows for
// the slot of the same name. The column names and types given there must match the QFETCH lines in
// the test.
class GifWriterTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void keepsPicturesExactly_data();
    void keepsPicturesExactly();
    void tableSizeFollowsColourCount_data();
    void tableSizeFollowsColourCount();
    void reducesMoreThan256Colours_data();
    void reducesMoreThan256Colours();
    void transparencyClearsEachFrame();
    void alphaThresholdDecidesTransparency();
    void timingAndLooping_data();
    void timingAndLooping();
    void rejectsUnusableFrames_data();
    void rejectsUnusableFrames();
    void writesFile();
};

void GifWriterTest::keepsPicturesExactly_data() {
    QTest::addColumn<QList<QImage>>("images");

    QTest::newRow("one pixel") << QList<QImage>{
        makeImage(1, 1, [](int, int) { return qRgb(10, 20, 30); })};
    QTest::newRow("two colours, odd size") << QList<QImage>{makeImage(
        7, 3, [](int x, int y) { return (x + y) % 2 ? qRgb(255, 255, 255) : qRgb(0, 0, 255); })};
    // Red and green alone make all 256 pixels different, so the table is full with no slot to
    // spare.
    QTest::newRow("all 256 entries in use") << QList<QImage>{makeImage(
        16, 16, [](int x, int y) { return qRgb(x * 16, y * 16, (x * 7 + y * 13) % 256); })};
    // Long streams run through every code width and several table resets.
    QTest::newRow("noise over 200 colours") << QList<QImage>{makeImage(160, 120, [](int, int) {
        static quint32 state = 12345;
        state = state * 1664525u + 1013904223u;  // fixed seed: the same noise every run
        // The upper bits are taken because the low bits of such a generator repeat after short
        // periods. The result, 0 to 199, is also the red value, so there are at most 200 colours
        // and none needs merging.
        const int n = static_cast<int>((state >> 16) % 200);
        return qRgb(n, 255 - n, (n * 3) % 256);
    })};
    QTest::newRow("long runs") << QList<QImage>{
        makeImage(300, 40, [](int x, int) { return qRgb(x / 3, 128, 255 - x / 3); })};
    QTest::newRow("frames share one table") << QList<QImage>{
        makeImage(20, 10, [](int x, int) { return x < 10 ? qRgb(255, 0, 0) : qRgb(0, 255, 0); }),
        makeImage(20, 10, [](int, int y) { return y < 5 ? qRgb(0, 0, 255) : qRgb(255, 0, 0); }),
        makeImage(20, 10, [](int x, int y) { return qRgb(x * 12, y * 25, 99); })};
    QTest::newRow("end code at a width step") << QList<QImage>{everyPairNew(3)};
    // With minimum code size 2, the clear code and 11 pixels take 3 + 9 + 32 = 44 bits. The
    // eleventh code fills the table to 16 entries, so the end code needs 5 bits and reaches into a
    // seventh byte; written with 4 bits, it would leave the strict decoder short of data.
    QTest::newRow("end code at the next width step") << QList<QImage>{everyPairNew(11)};
    QTest::newRow("end code one past a width step") << QList<QImage>{everyPairNew(12)};
    QTest::newRow("every pair once") << QList<QImage>{everyPairNew(17)};
}

void GifWriterTest::keepsPicturesExactly() {
    QFETCH(QList<QImage>, images);
    QString error;
    const QByteArray data = gif::encodeAnimation(framesOf(images), {}, &error);
    QVERIFY2(!data.isEmpty(), qPrintable(error));

    const DecodedGif strict = strictDecode(data);
    QVERIFY2(strict.problem.isEmpty(), qPrintable(strict.problem));
    QCOMPARE(strict.width, images.front().width());
    QCOMPARE(strict.height, images.front().height());
    // QCOMPARE leaves the test on a mismatch, so the counts checked here and for Qt below protect
    // the indexing in the loops.
    QCOMPARE(strict.frames.size(), static_cast<std::size_t>(images.size()));

    const QtDecoded qt = readWithQt(data);
    QCOMPARE(qt.images.size(), images.size());
    for (qsizetype f = 0; f < images.size(); ++f) {
        const QImage& expected = images[f];
        const auto& indices = strict.frames[static_cast<std::size_t>(f)].indices;
        for (int y = 0; y < expected.height(); ++y) {
            for (int x = 0; x < expected.width(); ++x) {
                const QRgb want = shown(expected.pixel(x, y));
                const int index = indices[static_cast<std::size_t>(y * expected.width() + x)];
                QCOMPARE(strict.table[static_cast<std::size_t>(index)] | 0xFF000000u, want);
                QCOMPARE(shown(qt.images[f].pixel(x, y)), want);
            }
        }
    }
}

void GifWriterTest::tableSizeFollowsColourCount_data() {
    QTest::addColumn<int>("opaqueColours");
    QTest::addColumn<bool>("withTransparent");
    QTest::addColumn<int>("tableSize");

    // GIF tables come in powers of two from 2 up; the transparent colour takes a slot.
    QTest::newRow("one colour") << 1 << false << 2;
    QTest::newRow("only transparent and one colour") << 1 << true << 2;
    QTest::newRow("two colours and transparent") << 2 << true << 4;
    QTest::newRow("five colours") << 5 << false << 8;
    QTest::newRow("128 colours") << 128 << false << 128;
    QTest::newRow("129 colours") << 129 << false << 256;
    QTest::newRow("255 colours and transparent") << 255 << true << 256;
    QTest::newRow("256 colours") << 256 << false << 256;
}

void GifWriterTest::tableSizeFollowsColourCount() {
    QFETCH(int, opaqueColours);
    QFETCH(bool, withTransparent);
    QFETCH(int, tableSize);

    // Every pixel has a colour of its own, so the picture's width is also the number of table
    // slots needed: 2 colours plus the transparent one need 3, which rounds up to 4.
    const int pixels = opaqueColours + (withTransparent ? 1 : 0);
    const QImage image = makeImage(pixels, 1, [opaqueColours](int x, int) {
        return x < opaqueColours ? qRgb(x, 255 - x, 77) : qRgba(0, 0, 0, 0);
    });
    const QByteArray data = gif::encodeAnimation(framesOf({image}));
    const DecodedGif strict = strictDecode(data);
    QVERIFY2(strict.problem.isEmpty(), qPrintable(strict.problem));
    QCOMPARE(static_cast<int>(strict.table.size()), tableSize);
    const QtDecoded qt = readWithQt(data);
    QCOMPARE(qt.images.size(), 1);
    for (int x = 0; x < pixels; ++x) {
        QCOMPARE(shown(qt.images.front().pixel(x, 0)), shown(image.pixel(x, 0)));
    }
}

void GifWriterTest::reducesMoreThan256Colours_data() {
    QTest::addColumn<QImage>("image");
    QTest::addColumn<int>("tolerance");

    // 4096 colours on an even grid: 16 steps of 17 per channel. 256 boxes leave about
    // 2.5 steps per channel, so no colour may move by more than two steps.
    QTest::newRow("even colour cube") << makeImage(64, 64, [](int x, int y) {
        // Each of the 64 x 64 positions yields a different colour, with blue picked by the 16 x 16
        // tile. At x = 35, y = 20 the steps are 3, 4 and 2 + 4 = 6, which gives (51, 68, 102).
        return qRgb((x % 16) * 17, (y % 16) * 17, ((x / 16) + 4 * (y / 16)) * 17);
    }) << 34;
    // The 256 opaque colours no longer fit beside the transparent slot; neighbours on a
    // smooth ramp differ by 1, so merging any two costs at most a step of one.
    QTest::newRow("256 colours and transparent") << makeImage(257, 2, [](int x, int) {
        return x == 256 ? qRgba(0, 0, 0, 0) : qRgb(x, 60, 255 - x);
    }) << 1;
}

void GifWriterTest::reducesMoreThan256Colours() {
    QFETCH(QImage, image);
    QFETCH(int, tolerance);

    const QByteArray data = gif::encodeAnimation(framesOf({image}));
    const DecodedGif strict = strictDecode(data);
    QVERIFY2(strict.problem.isEmpty(), qPrintable(strict.problem));
    QCOMPARE(strict.table.size(), std::size_t{256});
    const QtDecoded qt = readWithQt(data);
    QCOMPARE(qt.images.size(), 1);
    const QImage& back = qt.images.front();
    int worst = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb want = image.pixel(x, y);
            const QRgb got = back.pixel(x, y);
            if (qAlpha(want) == 0) {
                QCOMPARE(qAlpha(got), 0);
                continue;
            }
            QCOMPARE(qAlpha(got), 255);
            // Only the maximum is kept and it is judged after the loop, so a failure reports the
            // largest shift in the picture rather than the first one over the limit.
            worst = std::max(worst, maxChannelDistance(want, got));
        }
    }
    QVERIFY2(worst <= tolerance, qPrintable(QStringLiteral("a colour moved by %1").arg(worst)));
}

void GifWriterTest::transparencyClearsEachFrame() {
    // The second frame is transparent where the first was solid; a player that kept the
    // first frame underneath would show red there.
    const QImage solid = makeImage(8, 4, [](int, int) { return qRgb(255, 0, 0); });
    const QImage half =
        makeImage(8, 4, [](int x, int) { return x < 4 ? qRgba(0, 0, 0, 0) : qRgb(0, 0, 255); });
    const QtDecoded qt = readWithQt(gif::encodeAnimation(framesOf({solid, half})));
    QCOMPARE(qt.images.size(), 2);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 8; ++x) {
            QCOMPARE(shown(qt.images[0].pixel(x, y)), qRgb(255, 0, 0));
            // A transparent pixel leaves the canvas as it is, so the left half reads 0 only if the
            // first frame was cleared away before the second was drawn.
            QCOMPARE(shown(qt.images[1].pixel(x, y)), x < 4 ? 0u : qRgb(0, 0, 255));
        }
    }
}

void GifWriterTest::alphaThresholdDecidesTransparency() {
    const QImage image = makeImage(3, 1, [](int x, int) {
        static const QRgb pixels[] = {qRgba(0, 200, 0, 100), qRgba(0, 0, 200, 200),
                                      qRgba(9, 9, 9, 255)};
        return pixels[x];
    });
    struct Case {
        int threshold;
        QList<QRgb> expected;
    };
    // A pixel turns transparent when its alpha is below the threshold, and otherwise keeps its
    // colour unblended at full alpha. Threshold 50 therefore keeps all three pixels, while 255
    // drops alpha 200 and keeps only the fully opaque one.
    const QList<Case> cases = {
        {128, {0u, qRgb(0, 0, 200), qRgb(9, 9, 9)}},
        {50, {qRgb(0, 200, 0), qRgb(0, 0, 200), qRgb(9, 9, 9)}},
        {255, {0u, 0u, qRgb(9, 9, 9)}},
    };
    for (const Case& c : cases) {
        gif::Options options;
        options.alphaThreshold = c.threshold;
        const QtDecoded qt = readWithQt(gif::encodeAnimation(framesOf({image}), options));
        QCOMPARE(qt.images.size(), 1);
        for (int x = 0; x < 3; ++x) {
            QCOMPARE(shown(qt.images.front().pixel(x, 0)), c.expected[x]);
        }
    }
}

void GifWriterTest::timingAndLooping_data() {
    QTest::addColumn<QList<int>>("delaysMs");
    QTest::addColumn<int>("loopCount");
    QTest::addColumn<QList<int>>("storedCs");
    QTest::addColumn<int>("qtLoopCount");

    // Delays are kept in hundredths of a second, rounded to the nearest.
    QTest::newRow("forever") << QList<int>{80, 80, 80} << 0 << QList<int>{8, 8, 8} << -1;
    // 24 ms is 2.4 hundredths and becomes 2, 25 ms is 2.5 and goes up to 3, and 1004 ms becomes
    // 100.
    QTest::newRow("three repeats, rounding")
        << QList<int>{24, 25, 1004} << 3 << QList<int>{2, 3, 100} << 3;
    QTest::newRow("delays too short to play") << QList<int>{0, 14} << 0 << QList<int>{0, 1} << -1;
    // 65535 is the largest value the 16-bit delay field can hold. Qt reports 0 when there is no
    // loop block and -1 for endless repetition, the reverse of the meanings in the writer's
    // options.
    QTest::newRow("no loop block") << QList<int>{1000, 655350} << -1 << QList<int>{100, 65535} << 0;
}

void GifWriterTest::timingAndLooping() {
    QFETCH(QList<int>, delaysMs);
    QFETCH(int, loopCount);
    QFETCH(QList<int>, storedCs);
    QFETCH(int, qtLoopCount);

    QList<gif::Frame> frames;
    for (qsizetype i = 0; i < delaysMs.size(); ++i) {
        // Red depends on the frame number, so no two pictures are equal and the expected frame
        // count does not hinge on how repeats are treated.
        frames.push_back(
            {makeImage(4, 4, [i](int x, int) { return qRgb(60 * i, x * 50, 0); }), delaysMs[i]});
    }
    gif::Options options;
    options.loopCount = loopCount;
    const QByteArray data = gif::encodeAnimation(frames, options);

    const DecodedGif strict = strictDecode(data);
    QVERIFY2(strict.problem.isEmpty(), qPrintable(strict.problem));
    QCOMPARE(strict.loopCount.has_value(), loopCount >= 0);
    if (loopCount >= 0) {
        QCOMPARE(*strict.loopCount, loopCount);
    }
    QCOMPARE(strict.frames.size(), static_cast<std::size_t>(frames.size()));
    for (qsizetype i = 0; i < storedCs.size(); ++i) {
        QCOMPARE(strict.frames[static_cast<std::size_t>(i)].delayCs, storedCs[i]);
    }

    const QtDecoded qt = readWithQt(data);
    QCOMPARE(qt.images.size(), frames.size());
    QCOMPARE(qt.loopCount, qtLoopCount);
    for (qsizetype i = 0; i < storedCs.size(); ++i) {
        // Like web browsers, Qt plays delays below 2/100 s as 100 ms.
        QCOMPARE(qt.delays[i], storedCs[i] < 2 ? 100 : storedCs[i] * 10);
    }
}

void GifWriterTest::rejectsUnusableFrames_data() {
    QTest::addColumn<QList<gif::Frame>>("frames");

    const QImage small = makeImage(4, 4, [](int, int) { return qRgb(1, 2, 3); });
    const QImage wide = makeImage(5, 4, [](int, int) { return qRgb(1, 2, 3); });
    QTest::newRow("no frames") << QList<gif::Frame>{};
    // The first frame is usable here and in the next row, so the writer passes only if it also
    // checks the frames after it.
    QTest::newRow("null picture") << QList<gif::Frame>{{small, 100}, {QImage(), 100}};
    QTest::newRow("sizes differ") << QList<gif::Frame>{{small, 100}, {wide, 100}};
    QTest::newRow("negative delay") << QList<gif::Frame>{{small, -10}};
    // One millisecond above the largest delay accepted in timingAndLooping. It would still round
    // to 65535, so the limit has to apply to the value before rounding.
    QTest::newRow("delay beyond the field") << QList<gif::Frame>{{small, 655351}};
}

void GifWriterTest::rejectsUnusableFrames() {
    QFETCH(QList<gif::Frame>, frames);
    QString error;
    // Failure must show in both ways, as an empty result and as a message, since callers may look
    // at either one.
    QVERIFY(gif::encodeAnimation(frames, {}, &error).isEmpty());
    QVERIFY(!error.isEmpty());
}

void GifWriterTest::writesFile() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QList<gif::Frame> frames =
        framesOf({makeImage(6, 6, [](int x, int) { return qRgb(x * 40, 0, 0); }),
                  makeImage(6, 6, [](int, int y) { return qRgb(0, y * 40, 0); })},
                 50);
    const QString path = dir.filePath(QStringLiteral("busy.a"));
    QString error;
    QVERIFY2(gif::writeAnimation(path, frames, {}, &error), qPrintable(error));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Encoding the same frames a second time must give identical bytes, so this also requires the
    // encoder's output to be repeatable.
    QCOMPARE(file.readAll(), gif::encodeAnimation(frames));

    // The file name does not say GIF; players must find the format from the content.
    QImageReader reader(path);
    QCOMPARE(reader.format(), QByteArray("gif"));
    QCOMPARE(reader.imageCount(), 2);

    // Cleared so that the last check can be met only by a message from the failing call below.
    error.clear();
    // The folder does not exist, and the test expects writeAnimation to fail rather than create
    // it.
    QVERIFY(
        !gif::writeAnimation(dir.filePath(QStringLiteral("missing/busy.a")), frames, {}, &error));
    QVERIFY(!error.isEmpty());
}

// No window system is needed because the tests use only QImage and the image readers. A test using
// QPixmap or widgets would need a different main macro.
QTEST_GUILESS_MAIN(GifWriterTest)
#include "GifWriterTest.moc"
