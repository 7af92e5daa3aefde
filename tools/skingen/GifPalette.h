#pragma once

#include <QHash>
#include <QImage>
#include <QList>

#include <cstdint>
#include <vector>

namespace gif {

/// The one colour table all frames of an animation share, with the table index of every
/// colour that occurs in them.
class Palette {
public:
    /// Opaque entries in table order; the transparent entry, if any, follows them.
    const std::vector<QRgb>& colours() const { return m_colours; }
    /// Index of the transparent entry, or -1 when no pixel is transparent.
    int transparentIndex() const { return m_transparentIndex; }
    /// The table has 1 << bits() entries, the smallest power of two from 2 that holds them.
    int bits() const { return m_bits; }
    /// Table index for a pixel of the frames the palette was built from.
    std::uint8_t indexOf(QRgb pixel) const;

    /// Builds the table for frames in ARGB32. Pixels whose alpha is below alphaThreshold
    /// share one transparent entry. The colours are kept exactly when they fit in the rest
    /// of the 256 entries; otherwise median cut reduces them and each colour maps to its
    /// nearest entry.
    static Palette build(const QList<QImage>& frames, int alphaThreshold);

private:
    std::vector<QRgb> m_colours;
    QHash<QRgb, std::uint8_t> m_indexOf;
    int m_transparentIndex = -1;
    int m_alphaThreshold = 128;
    int m_bits = 1;
};

}  // namespace gif
