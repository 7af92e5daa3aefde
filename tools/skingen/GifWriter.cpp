/*
 * Encodes a list of equally sized pictures as an animated GIF in memory and can save the result to
 * disk. encodeAnimation() validates the frames, stacks them into one tall opaque picture, reduces
 * that to indexed colour and then cuts it back into frames while giflib writes the stream.
 * Transparency travels beside the picture as a list of flags, one per stacked pixel, and is merged
 * in as a table index only when lines are written. writeAnimation() takes the finished bytes and
 * replaces the target file in one step.
 */
#include "GifWriter.h"

#include <gif_lib.h>

#include <QSaveFile>

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <memory>

namespace gif {
namespace {

constexpr int kMaxDimension = 0xFFFF;
// Equals 655350 ms, the longest delay that still fits the 16-bit field after rounding: (655350 +
// 5) / 10 = 65535.
constexpr int kMaxDelayMs = 0xFFFF * 10;  // delays are stored in hundredths of a second
constexpr int kTableLimit = 256;

// Returns false in every case, so a check can report and leave in one statement. The message is
// dropped when the caller passed no `error`.
bool fail(QString* error, const QString& message) {
    if (error) {
        *error = message;
    }
    return false;
}

// The later steps rely on these checks: they take width and height from frame 0 and read every
// other frame with them. The GIF size limit is tested once, after the loop, because by then all
// frames are known to share one size.
bool validate(const QList<Frame>& frames, QString* error) {
    if (frames.isEmpty()) {
        return fail(error, QStringLiteral("no frames to encode"));
    }
    const QSize size = frames.front().image.size();
    for (qsizetype i = 0; i < frames.size(); ++i) {
        const Frame& frame = frames[i];
        if (frame.image.isNull()) {
            return fail(error, QStringLiteral("frame %1 has no picture").arg(i));
        }
        if (frame.image.size() != size) {
            return fail(error, QStringLiteral("frame %1 is %2 x %3 pixels, frame 0 is %4 x %5")
                                   .arg(i)
                                   .arg(frame.image.width())
                                   .arg(frame.image.height())
                                   .arg(size.width())
                                   .arg(size.height()));
        }
        if (frame.delayMs < 0 || frame.delayMs > kMaxDelayMs) {
            return fail(error, QStringLiteral("frame %1 has the delay %2 ms, outside 0 to %3 ms")
                                   .arg(i)
                                   .arg(frame.delayMs)
                                   .arg(kMaxDelayMs));
        }
    }
    if (size.width() > kMaxDimension || size.height() > kMaxDimension) {
        return fail(error, QStringLiteral("frames of %1 x %2 pixels are too large for GIF")
                               .arg(size.width())
                               .arg(size.height()));
    }
    return true;
}

// Squared distance is enough for comparing and avoids a root. Its largest value, 195075 for black
// against white, fits an int.
int distance(QRgb a, QRgb b) {
    const int red = qRed(a) - qRed(b);
    const int green = qGreen(a) - qGreen(b);
    const int blue = qBlue(a) - qBlue(b);
    return red * red + green * green + blue * blue;
}

// Drops the entry that lies closest to another one until `table` has `size` entries, so the
// colours that merge are those that look most alike.
void shrink(QList<QRgb>& table, qsizetype size) {
    // The later colour of the closest pair goes, and the first pair found wins a tie. For reds 0,
    // 10 and 12 the squared distances are 100, 144 and 4, so 12 is dropped and its pixels can move
    // to 10. Every removal searches all pairs again, since the next closest pair may be a
    // different one.
    while (table.size() > size) {
        qsizetype closest = 0;
        int best = std::numeric_limits<int>::max();
        for (qsizetype i = 0; i < table.size(); ++i) {
            for (qsizetype j = i + 1; j < table.size(); ++j) {
                if (const int d = distance(table[i], table[j]); d < best) {
                    best = d;
                    closest = j;
                }
            }
        }
        table.removeAt(closest);
    }
}

// All frames one above the other, every pixel opaque: one picture for Qt to index, so that
// every frame shares the one table. Pixels under the alpha threshold come back in
// `transparent`, painted with a colour the frames have anyway so they add none.
QImage stackFrames(const QList<Frame>& frames, int alphaThreshold, QList<bool>& transparent) {
    const int width = frames.front().image.width();
    const int height = frames.front().image.height();
    // Row y of frame f lies at f * height + y, and its flags start at that row times the width.
    // encodeAnimation() uses the same formula to find the pixels again, so the two must change
    // together.
    QImage stacked(width, height * int(frames.size()), QImage::Format_RGB32);
    transparent.fill(false, qsizetype(stacked.width()) * stacked.height());
    QRgb filler = 0;
    bool hasFiller = false;
    for (qsizetype f = 0; f < frames.size(); ++f) {
        // The QRgb reads below need straight, not premultiplied, 32-bit pixels, whatever format
        // the caller's picture has.
        const QImage image = frames[f].image.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < height; ++y) {
            const auto* in = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            const int row = int(f) * height + y;
            auto* out = reinterpret_cast<QRgb*>(stacked.scanLine(row));
            for (int x = 0; x < width; ++x) {
                if (qAlpha(in[x]) < alphaThreshold) {
                    transparent[qsizetype(row) * width + x] = true;
                } else if (!hasFiller) {
                    // The first opaque pixel of the whole animation supplies the filler.
                    filler = in[x] | 0xFF000000u;
                    hasFiller = true;
                }
                out[x] = in[x] | 0xFF000000u;
            }
        }
    }
    // A second pass is needed because transparent pixels can come before the first opaque one,
    // when the filler is not yet known. Without it the hidden colours of transparent pixels would
    // take up table entries.
    for (qsizetype i = 0; i < transparent.size(); ++i) {
        if (transparent[i]) {
            reinterpret_cast<QRgb*>(stacked.scanLine(int(i / width)))[i % width] = filler;
        }
    }
    return stacked;
}

// giflib's median cut: a table of `size` colours that follows where the colours of `stacked`
// lie, finer than Qt's fixed cube for the few hues of a skin picture.
QList<QRgb> medianCutTable(const QImage& stacked, int size) {
    // giflib wants the three channels as separate arrays, so the pixels are split up first.
    const std::size_t pixels = std::size_t(stacked.width()) * std::size_t(stacked.height());
    std::vector<GifByteType> red(pixels);
    std::vector<GifByteType> green(pixels);
    std::vector<GifByteType> blue(pixels);
    std::size_t at = 0;
    for (int y = 0; y < stacked.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(stacked.constScanLine(y));
        for (int x = 0; x < stacked.width(); ++x, ++at) {
            red[at] = GifByteType(qRed(line[x]));
            green[at] = GifByteType(qGreen(line[x]));
            blue[at] = GifByteType(qBlue(line[x]));
        }
    }
    // giflib also insists on writing an index for each pixel. Those are ignored, because indexed()
    // has Qt map the pixels to the table afterwards.
    std::vector<GifByteType> unused(pixels);
    std::vector<GifColorType> map(static_cast<std::size_t>(size));
    // Passed in as the number of colours wanted and handed back as the number produced, which can
    // be smaller. Only that many entries of `map` are read.
    int count = size;
    QList<QRgb> table;
    if (GifQuantizeBuffer(unsigned(stacked.width()), unsigned(stacked.height()), &count, red.data(),
                          green.data(), blue.data(), unused.data(), map.data()) == GIF_OK) {
        for (int i = 0; i < count; ++i) {
            const GifColorType& entry = map[static_cast<std::size_t>(i)];
            table.append(qRgb(entry.Red, entry.Green, entry.Blue));
        }
    }
    return table;
}

// The largest change of one channel of one pixel between `original` and `reduced`.
int worstChange(const QImage& original, const QImage& reduced) {
    // Expands the indices back into colours so that both pictures can be read as QRgb. A pixel
    // going from (100, 50, 20) to (96, 50, 29) counts as 9, its largest channel change.
    const QImage shown = reduced.convertToFormat(QImage::Format_RGB32);
    int worst = 0;
    for (int y = 0; y < original.height(); ++y) {
        const auto* before = reinterpret_cast<const QRgb*>(original.constScanLine(y));
        const auto* after = reinterpret_cast<const QRgb*>(shown.constScanLine(y));
        for (int x = 0; x < original.width(); ++x) {
            worst = std::max({worst, std::abs(qRed(before[x]) - qRed(after[x])),
                              std::abs(qGreen(before[x]) - qGreen(after[x])),
                              std::abs(qBlue(before[x]) - qBlue(after[x]))});
        }
    }
    return worst;
}

// Up to 256 colours Qt keeps exactly. More are reduced twice, by Qt's even colour cube and by
// giflib's median cut, and the one that moves no colour as far wins: the cube suits colours
// spread over everything, the median cut the few hues of a skin picture. The transparent
// entry, when there is one, takes the last place of the table.
QImage indexed(const QImage& stacked, bool withTransparent) {
    const auto flags = Qt::ThresholdDither | Qt::AvoidDither;
    const int limit = kTableLimit - (withTransparent ? 1 : 0);
    const QImage result = stacked.convertToFormat(QImage::Format_Indexed8, flags);
    // Expanding the result and comparing it with the input shows whether Qt had to alter any
    // colour.
    const bool exact = result.convertToFormat(QImage::Format_RGB32) == stacked;
    // An exact result can still be one entry too long: 256 colours beside a transparent pixel
    // exceed the limit of 255. That case goes on to shrink().
    if (exact && result.colorCount() <= limit) {
        return result;
    }
    QList<QImage> candidates;
    for (QList<QRgb> table : {result.colorTable(), medianCutTable(stacked, limit)}) {
        shrink(table, limit);
        candidates.append(stacked.convertToFormat(QImage::Format_Indexed8, table, flags));
        // When Qt's table was exact apart from that one entry, dropping the closest colour is
        // enough, and the median cut candidate is not added.
        if (exact) {
            break;
        }
    }
    // On a tie min_element keeps the first candidate, the one from Qt's table.
    return *std::min_element(candidates.begin(), candidates.end(),
                             [&stacked](const QImage& a, const QImage& b) {
                                 return worstChange(stacked, a) < worstChange(stacked, b);
                             });
}

// giflib calls this for each piece of output. UserData is the QByteArray given to EGifOpen(),
// which must outlive the file handle. Returning the full length reports success, as giflib takes
// any other count for a write error.
int writeToArray(GifFileType* file, const GifByteType* data, int length) {
    static_cast<QByteArray*>(file->UserData)->append(reinterpret_cast<const char*>(data), length);
    return length;
}

struct MapDeleter {
    void operator()(ColorMapObject* map) const { GifFreeMapObject(map); }
};

// GIF tables come in powers of two from 2 up.
std::unique_ptr<ColorMapObject, MapDeleter> colourMap(const QList<QRgb>& colours, int used) {
    // `used` counts the transparent entry too, while `colours` does not contain it. Five colours
    // and a transparent entry make 6, so the table gets 8 entries, and indices 5 to 7 stay black.
    const int size = std::max(2, 1 << GifBitSize(std::max(used, 1)));
    std::vector<GifColorType> entries(static_cast<std::size_t>(size), GifColorType{0, 0, 0});
    for (qsizetype i = 0; i < colours.size(); ++i) {
        entries[static_cast<std::size_t>(i)] = {GifByteType(qRed(colours[i])),
                                                GifByteType(qGreen(colours[i])),
                                                GifByteType(qBlue(colours[i]))};
    }
    return std::unique_ptr<ColorMapObject, MapDeleter>(GifMakeMapObject(size, entries.data()));
}

bool putLoop(GifFileType* file, int loopCount) {
    // Sub-block id 1 is followed by the count, low byte first: 300 becomes 44, 1 because 300 = 1 *
    // 256 + 44. The caller caps the count at 65535 so that it fits the two bytes.
    const GifByteType repeats[] = {1, GifByteType(loopCount & 0xFF),
                                   GifByteType((loopCount >> 8) & 0xFF)};
    return EGifPutExtensionLeader(file, APPLICATION_EXT_FUNC_CODE) == GIF_OK &&
           EGifPutExtensionBlock(file, 11, "NETSCAPE2.0") == GIF_OK &&
           EGifPutExtensionBlock(file, 3, repeats) == GIF_OK &&
           EGifPutExtensionTrailer(file) == GIF_OK;
}

}  // namespace

QByteArray encodeAnimation(const QList<Frame>& frames, const Options& options, QString* error) {
    if (!validate(frames, error)) {
        return {};
    }
    QList<bool> transparent;
    const QImage stacked = stackFrames(frames, options.alphaThreshold, transparent);
    const bool withTransparent = transparent.contains(true);
    const QImage image = indexed(stacked, withTransparent);
    const int width = frames.front().image.width();
    const int height = frames.front().image.height();
    // The transparent index directly follows the last colour: with 5 colours it is 5. indexed()
    // keeps to 255 colours in this case, so the index is at most 255.
    const int transparentIndex = withTransparent ? int(image.colorCount()) : NO_TRANSPARENT_COLOR;
    const auto map =
        colourMap(image.colorTable(), int(image.colorCount()) + (withTransparent ? 1 : 0));

    QByteArray out;
    int status = 0;
    GifFileType* file = EGifOpen(&out, writeToArray, &status);
    if (file == nullptr || map == nullptr) {
        fail(error, QStringLiteral("cannot start a GIF stream: %1").arg(GifErrorString(status)));
        return {};
    }
    // The version has to be chosen before the screen descriptor, since the file header is written
    // along with it.
    EGifSetGifVersion(file, true);
    // The background colour index cannot be negative, so without transparency it falls back to 0.
    // A negative loopCount skips the loop block and counts as success.
    bool written = EGifPutScreenDesc(file, width, height, 8, std::max(transparentIndex, 0),
                                     map.get()) == GIF_OK &&
                   (options.loopCount < 0 || putLoop(file, std::min(options.loopCount, 0xFFFF)));

    // With transparency every frame must clear what the previous one left, or pixels that
    // turn transparent would keep showing the earlier frame.
    GraphicsControlBlock control{withTransparent ? DISPOSE_BACKGROUND : DISPOSE_DO_NOT, false, 0,
                                 transparentIndex};
    std::vector<GifPixelType> line(static_cast<std::size_t>(width));
    for (qsizetype f = 0; written && f < frames.size(); ++f) {
        // Rounds to the nearest hundredth of a second: 104 ms gives 10, 105 ms gives 11.
        control.DelayTime = (frames[f].delayMs + 5) / 10;
        GifByteType extension[4];
        const size_t length = EGifGCBToExtension(&control, extension);
        // The graphics control extension applies to the image after it, so it goes first. The null
        // colour map makes each frame use the shared table of the screen descriptor.
        written =
            EGifPutExtension(file, GRAPHICS_EXT_FUNC_CODE, int(length), extension) == GIF_OK &&
            EGifPutImageDesc(file, 0, 0, width, height, false, nullptr) == GIF_OK;
        for (int y = 0; written && y < height; ++y) {
            const int row = int(f) * height + y;
            const uchar* indices = image.constScanLine(row);
            for (int x = 0; x < width; ++x) {
                // Flagged pixels hold only the filler's index in `image`, so the flag has to take
                // precedence here.
                line[static_cast<std::size_t>(x)] = transparent[qsizetype(row) * width + x]
                                                        ? GifPixelType(transparentIndex)
                                                        : indices[x];
            }
            written = EGifPutLine(file, line.data(), width) == GIF_OK;
        }
    }
    // Read before closing, because EGifCloseFile() frees `file`.
    const int writeError = file->Error;
    // The file is closed on failure as well, to release it. Closing also appends the GIF trailer,
    // so `out` is complete only after this succeeds. If a write failed earlier, that error is the
    // one reported.
    if (EGifCloseFile(file, &status) != GIF_OK || !written) {
        fail(error, QStringLiteral("cannot encode the frames: %1")
                        .arg(GifErrorString(written ? status : writeError)));
        return {};
    }
    return out;
}

bool writeAnimation(const QString& path, const QList<Frame>& frames, const Options& options,
                    QString* error) {
    // Encoding comes before the file is opened, so frames that cannot be encoded leave an existing
    // file at `path` untouched. The empty array is the failure signal, and `error` is already set
    // by then.
    const QByteArray data = encodeAnimation(frames, options, error);
    if (data.isEmpty()) {
        return false;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return fail(error, QStringLiteral("cannot create %1: %2").arg(path, file.errorString()));
    }
    // QSaveFile writes to a temporary file and puts it in place on commit(). Returning without a
    // commit discards the temporary file and keeps the old one.
    if (file.write(data) != data.size() || !file.commit()) {
        return fail(error, QStringLiteral("cannot write %1: %2").arg(path, file.errorString()));
    }
    return true;
}

}  // namespace gif
