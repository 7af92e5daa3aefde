#include "GifWriter.h"

#include "GifPalette.h"

#include <QSaveFile>

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace gif {
namespace {

constexpr int kMaxCodeWidth = 12;
constexpr int kCodeLimit = 1 << kMaxCodeWidth;
constexpr int kMaxDimension = 0xFFFF;
constexpr int kMaxDelayMs = 0xFFFF * 10;  // delays are stored in hundredths of a second

// Packs variable-width codes least significant bit first, the order GIF image data uses.
class BitPacker {
public:
    void put(int code, int width) {
        m_buffer |= static_cast<std::uint32_t>(code) << m_pending;
        m_pending += width;
        while (m_pending >= 8) {
            m_bytes.append(static_cast<char>(m_buffer & 0xFFu));
            m_buffer >>= 8;
            m_pending -= 8;
        }
    }

    QByteArray finish() {
        if (m_pending > 0) {
            m_bytes.append(static_cast<char>(m_buffer & 0xFFu));
        }
        m_buffer = 0;
        m_pending = 0;
        return m_bytes;
    }

private:
    QByteArray m_bytes;
    std::uint32_t m_buffer = 0;
    int m_pending = 0;
};

// LZW as GIF defines it: a clear code first, codes that widen from minCodeSize + 1 up to
// 12 bits, a fresh table whenever 4096 codes are taken, and the end code last.
QByteArray compress(const std::vector<std::uint8_t>& indices, int minCodeSize) {
    const int clearCode = 1 << minCodeSize;
    const int endCode = clearCode + 1;
    BitPacker out;
    std::unordered_map<std::uint32_t, int> table;
    table.reserve(kCodeLimit);
    int width = minCodeSize + 1;
    int nextCode = endCode + 1;

    out.put(clearCode, width);
    if (!indices.empty()) {
        int prefix = indices.front();
        for (std::size_t i = 1; i < indices.size(); ++i) {
            const int pixel = indices[i];
            const std::uint32_t key =
                (static_cast<std::uint32_t>(prefix) << 8) | static_cast<std::uint32_t>(pixel);
            if (const auto found = table.find(key); found != table.end()) {
                prefix = found->second;
                continue;
            }
            out.put(prefix, width);
            table.emplace(key, nextCode++);
            // A decoder learns this entry one code later than we do and widens as soon as
            // its table fills the current width, so we widen once ours has outgrown it.
            if (nextCode > (1 << width) && width < kMaxCodeWidth) {
                ++width;
            }
            if (nextCode == kCodeLimit) {
                out.put(clearCode, width);
                table.clear();
                width = minCodeSize + 1;
                nextCode = endCode + 1;
            }
            prefix = pixel;
        }
        out.put(prefix, width);
        // Reading that last code makes the decoder add one more entry, which may widen its
        // codes before it reads the end code; the end code must be written at that width.
        if (nextCode == (1 << width) && width < kMaxCodeWidth) {
            ++width;
        }
    }
    out.put(endCode, width);
    return out.finish();
}

void appendWord(QByteArray& out, int value) {
    out.append(static_cast<char>(value & 0xFF));
    out.append(static_cast<char>((value >> 8) & 0xFF));
}

void appendByte(QByteArray& out, int value) {
    out.append(static_cast<char>(value & 0xFF));
}

void appendSubBlocks(QByteArray& out, const QByteArray& data) {
    for (qsizetype offset = 0; offset < data.size(); offset += 255) {
        const qsizetype length = std::min<qsizetype>(255, data.size() - offset);
        appendByte(out, static_cast<int>(length));
        out.append(data.constData() + offset, length);
    }
    appendByte(out, 0);
}

bool fail(QString* error, const QString& message) {
    if (error) {
        *error = message;
    }
    return false;
}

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

}  // namespace

QByteArray encodeAnimation(const QList<Frame>& frames, const Options& options, QString* error) {
    if (!validate(frames, error)) {
        return {};
    }
    QList<QImage> images;
    images.reserve(frames.size());
    for (const Frame& frame : frames) {
        images.push_back(frame.image.convertToFormat(QImage::Format_ARGB32));
    }
    const Palette palette = Palette::build(images, options.alphaThreshold);
    const int transparent = palette.transparentIndex();
    const int width = images.front().width();
    const int height = images.front().height();

    QByteArray out;
    out.append("GIF89a", 6);
    appendWord(out, width);
    appendWord(out, height);
    // Global table present, 8 bits per primary in the source, table of 1 << bits entries.
    appendByte(out, 0x80 | (7 << 4) | (palette.bits() - 1));
    appendByte(out, std::max(transparent, 0));
    appendByte(out, 0);  // square pixels
    for (int i = 0; i < (1 << palette.bits()); ++i) {
        const QRgb rgb = i < static_cast<int>(palette.colours().size())
                             ? palette.colours()[static_cast<std::size_t>(i)]
                             : 0;
        appendByte(out, qRed(rgb));
        appendByte(out, qGreen(rgb));
        appendByte(out, qBlue(rgb));
    }

    if (options.loopCount >= 0) {
        appendByte(out, 0x21);
        appendByte(out, 0xFF);
        appendByte(out, 11);
        out.append("NETSCAPE2.0", 11);
        appendByte(out, 3);
        appendByte(out, 1);
        appendWord(out, std::min(options.loopCount, 0xFFFF));
        appendByte(out, 0);
    }

    // GIF asks for at least 2 bits even when the table has only two entries.
    const int minCodeSize = std::max(2, palette.bits());
    // With transparency every frame must clear what the previous one left, or pixels that
    // turn transparent would keep showing the earlier frame.
    const int disposal = transparent >= 0 ? 2 : 1;
    std::vector<std::uint8_t> indices(static_cast<std::size_t>(width) *
                                      static_cast<std::size_t>(height));
    for (qsizetype f = 0; f < images.size(); ++f) {
        appendByte(out, 0x21);
        appendByte(out, 0xF9);
        appendByte(out, 4);
        appendByte(out, (disposal << 2) | (transparent >= 0 ? 1 : 0));
        appendWord(out, (frames[f].delayMs + 5) / 10);
        appendByte(out, std::max(transparent, 0));
        appendByte(out, 0);

        appendByte(out, 0x2C);
        appendWord(out, 0);
        appendWord(out, 0);
        appendWord(out, width);
        appendWord(out, height);
        appendByte(out, 0);  // no local table, not interlaced

        const QImage& image = images[f];
        std::size_t at = 0;
        for (int y = 0; y < height; ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            for (int x = 0; x < width; ++x) {
                indices[at++] = palette.indexOf(line[x]);
            }
        }
        appendByte(out, minCodeSize);
        appendSubBlocks(out, compress(indices, minCodeSize));
    }
    appendByte(out, 0x3B);
    return out;
}

bool writeAnimation(const QString& path, const QList<Frame>& frames, const Options& options,
                    QString* error) {
    const QByteArray data = encodeAnimation(frames, options, error);
    if (data.isEmpty()) {
        return false;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return fail(error, QStringLiteral("cannot create %1: %2").arg(path, file.errorString()));
    }
    if (file.write(data) != data.size() || !file.commit()) {
        return fail(error, QStringLiteral("cannot write %1: %2").arg(path, file.errorString()));
    }
    return true;
}

}  // namespace gif
