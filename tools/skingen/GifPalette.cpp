/*
 * Turns the pixels of several ARGB32 pictures into one colour table of at most 256 entries and a
 * lookup from each colour to its index. Palette::build() counts the opaque colours, then either
 * takes them over unchanged or sends them through medianCut() and nearestIndex(). Both routes fill
 * the same hash, which indexOf() reads later, so lookups need a palette built from the frames the
 * pixels come from.
 */
#include "GifPalette.h"

#include <algorithm>
#include <array>
#include <limits>

namespace gif {
namespace {

constexpr std::size_t kMaxEntries = 256;

// Colours are counted and looked up with alpha forced to 255, so 0x80102030 and 0xFF102030 share
// one entry.
QRgb opaque(QRgb pixel) {
    return pixel | 0xFF000000u;
}

struct ColourCount {
    QRgb rgb;
    std::uint64_t count;
};

int channelOf(QRgb rgb, int channel) {
    switch (channel) {
        case 0:
            return qRed(rgb);
        case 1:
            return qGreen(rgb);
        default:
            return qBlue(rgb);
    }
}

// Median cut: keeps splitting the box of colours with the widest channel spread at its
// weighted median, then takes each box's weighted mean. Deterministic for a given input.
std::vector<QRgb> medianCut(std::vector<ColourCount> colours, std::size_t maxColours) {
    // `colours` must not be empty and every count must be at least 1, or the division by `weight`
    // below would be by zero. Each split leaves both halves non-empty, which keeps that true for
    // every box.
    std::vector<std::vector<ColourCount>> boxes;
    boxes.push_back(std::move(colours));
    while (boxes.size() < maxColours) {
        int widestBox = -1;
        int widestChannel = 0;
        int widestSpread = 0;
        for (std::size_t b = 0; b < boxes.size(); ++b) {
            if (boxes[b].size() < 2) {
                continue;
            }
            for (int channel = 0; channel < 3; ++channel) {
                const auto [low, high] = std::minmax_element(
                    boxes[b].begin(), boxes[b].end(), [channel](const auto& l, const auto& r) {
                        return channelOf(l.rgb, channel) < channelOf(r.rgb, channel);
                    });
                const int spread = channelOf(high->rgb, channel) - channelOf(low->rgb, channel);
                // Ties stay with the earlier box and the lower channel. Since the colours are
                // distinct, a box of two or more has a spread above zero, and widestBox stays -1
                // only once every box is down to one colour.
                if (spread > widestSpread) {
                    widestSpread = spread;
                    widestChannel = channel;
                    widestBox = static_cast<int>(b);
                }
            }
        }
        if (widestBox < 0) {
            break;
        }
        auto& box = boxes[static_cast<std::size_t>(widestBox)];
        std::sort(box.begin(), box.end(), [widestChannel](const auto& l, const auto& r) {
            const int lv = channelOf(l.rgb, widestChannel);
            const int rv = channelOf(r.rgb, widestChannel);
            // std::sort is not stable, so the full colour value breaks ties and keeps the result
            // repeatable.
            return lv != rv ? lv < rv : l.rgb < r.rgb;
        });
        std::uint64_t total = 0;
        for (const auto& c : box) {
            total += c.count;
        }
        std::size_t cut = 1;
        std::uint64_t running = 0;
        for (std::size_t i = 0; i < box.size(); ++i) {
            running += box[i].count;
            if (running * 2 >= total) {
                cut = i + 1;
                break;
            }
        }
        // Keeps at least one colour on each side. With counts 1, 1, 6 the total is 8 and the
        // running sum reaches half only at the last colour, so cut is 3 and is clamped to 2.
        cut = std::clamp<std::size_t>(cut, 1, box.size() - 1);
        // The tail is copied before resize() drops it. push_back() comes last because it may
        // reallocate `boxes` and invalidate the reference `box`.
        std::vector<ColourCount> upper(box.begin() + static_cast<std::ptrdiff_t>(cut), box.end());
        box.resize(cut);
        boxes.push_back(std::move(upper));
    }

    std::vector<QRgb> palette;
    palette.reserve(boxes.size());
    for (const auto& box : boxes) {
        std::array<std::uint64_t, 3> sum{};
        std::uint64_t weight = 0;
        for (const auto& c : box) {
            for (int channel = 0; channel < 3; ++channel) {
                sum[static_cast<std::size_t>(channel)] +=
                    static_cast<std::uint64_t>(channelOf(c.rgb, channel)) * c.count;
            }
            weight += c.count;
        }
        const auto mean = [&](int channel) {
            // Adding half the weight rounds to nearest: sum 7 over weight 2 gives (7 + 1) / 2 = 4.
            return static_cast<int>((sum[static_cast<std::size_t>(channel)] + weight / 2) / weight);
        };
        palette.push_back(qRgb(mean(0), mean(1), mean(2)));
    }
    return palette;
}

// Compares squared RGB distances, at most 3 * 255 * 255 = 195075, which fits an int. Equal
// distances go to the lower index.
int nearestIndex(const std::vector<QRgb>& palette, QRgb rgb) {
    int best = 0;
    int bestDistance = std::numeric_limits<int>::max();
    for (std::size_t i = 0; i < palette.size(); ++i) {
        const int dr = qRed(palette[i]) - qRed(rgb);
        const int dg = qGreen(palette[i]) - qGreen(rgb);
        const int db = qBlue(palette[i]) - qBlue(rgb);
        const int distance = dr * dr + dg * dg + db * db;
        if (distance < bestDistance) {
            bestDistance = distance;
            best = static_cast<int>(i);
        }
    }
    return best;
}

}  // namespace

// An opaque colour that the frames did not contain is not detected: the hash returns its default,
// index 0.
std::uint8_t Palette::indexOf(QRgb pixel) const {
    if (qAlpha(pixel) < m_alphaThreshold) {
        return static_cast<std::uint8_t>(m_transparentIndex);
    }
    return m_indexOf.value(opaque(pixel));
}

Palette Palette::build(const QList<QImage>& frames, int alphaThreshold) {
    QHash<QRgb, std::uint64_t> counts;
    // QHash has no dependable iteration order, so this list fixes the table order and makes the
    // same frames give the same table.
    std::vector<QRgb> firstSeenOrder;
    bool anyTransparent = false;
    for (const QImage& frame : frames) {
        for (int y = 0; y < frame.height(); ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(frame.constScanLine(y));
            for (int x = 0; x < frame.width(); ++x) {
                if (qAlpha(line[x]) < alphaThreshold) {
                    anyTransparent = true;
                    continue;
                }
                auto& count = counts[opaque(line[x])];
                if (count++ == 0) {
                    firstSeenOrder.push_back(opaque(line[x]));
                }
            }
        }
    }

    Palette palette;
    palette.m_alphaThreshold = alphaThreshold;
    // One transparent pixel anywhere costs an entry and leaves 255 for colours, so the transparent
    // index is at most 255 and still fits a byte.
    const std::size_t room = kMaxEntries - (anyTransparent ? 1 : 0);
    if (firstSeenOrder.size() <= room) {
        palette.m_colours = firstSeenOrder;
        for (std::size_t i = 0; i < firstSeenOrder.size(); ++i) {
            palette.m_indexOf.insert(firstSeenOrder[i], static_cast<std::uint8_t>(i));
        }
    } else {
        std::vector<ColourCount> histogram;
        histogram.reserve(firstSeenOrder.size());
        for (QRgb rgb : firstSeenOrder) {
            histogram.push_back({rgb, counts.value(rgb)});
        }
        palette.m_colours = medianCut(std::move(histogram), room);
        for (QRgb rgb : firstSeenOrder) {
            palette.m_indexOf.insert(
                rgb, static_cast<std::uint8_t>(nearestIndex(palette.m_colours, rgb)));
        }
    }
    const int entries = static_cast<int>(palette.m_colours.size()) + (anyTransparent ? 1 : 0);
    if (anyTransparent) {
        palette.m_transparentIndex = static_cast<int>(palette.m_colours.size());
    }
    // Five entries need 3 bits, a table of 8. Two or fewer stay at the initial 1 bit.
    while ((1 << palette.m_bits) < entries) {
        ++palette.m_bits;
    }
    return palette;
}

}  // namespace gif
