#pragma once

#include <QImage>
#include <QRect>
#include <QStringList>

class QWidget;

namespace zr::test {

/// What a window draws, measured where its controls are: every text against its ground
/// (4.5:1), the box of a check box and the circle of a radio button against what lies around
/// them (3:1), the arrows of buttons and lists (4.5:1 and 3:1), and the marks of every picture
/// against the picture's own ground (3:1). In the dark set a ground may not be light either:
/// a picture left light there glares whatever its contrast. Disabled controls are left out,
/// as WCAG leaves them out.
class DrawnContrast {
public:
    DrawnContrast(QWidget* root, bool dark);

    /// Measures every shown control of the root, as its window draws it; each shortfall as
    /// "name (Class) what r:1".
    QStringList shortfalls() const;

    /// The most frequent colour in `area` of the grab, leaving out `hole`.
    QRgb ground(const QRect& area, const QRect& hole = {}) const;
    /// The highest contrast of a pixel in `area` against `ground`.
    double strongest(const QRect& area, QRgb ground) const;
    /// Where `local` of `widget` lies in the grab of the window, cut to what is shown of it.
    QRect shown(const QWidget* widget, const QRect& local) const;

private:
    void measure(const QWidget* widget, QStringList& found) const;
    void check(const QWidget* widget, const QString& what, const QRect& area, double needed,
               QStringList& found, const QRect& hole = {}) const;

    QWidget* m_root;
    bool m_dark;
    QImage m_image;
};

}  // namespace zr::test
