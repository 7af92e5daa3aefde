#include "Backgrounds.h"

#include "Emblems.h"

namespace skin {
namespace {

QColor withAlpha(const QColor& color, int alpha) {
    QColor c = color;
    c.setAlpha(alpha);
    return c;
}

// Home panel: the space between navigation and status bar in the 994 x 721 window. The
// title labels sit at the top, the home texts anywhere, so the decoration keeps to the
// corners.
QImage homeBackground() {
    QImage image = canvas(994, 585, tone::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = image.rect();
    p.fillRect(r, verticalRamp(r, tone::white, QColor(0xE9, 0xF0, 0xFC)));

    p.setPen(Qt::NoPen);
    p.setBrush(withAlpha(tone::pale, 110));
    p.drawEllipse(QPointF(930, -60), 230, 230);
    p.setBrush(withAlpha(tone::pale, 80));
    p.drawEllipse(QPointF(1010, 150), 150, 150);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(withAlpha(tone::soft, 70), 1.2));
    p.drawEllipse(QPointF(930, -60), 270, 270);

    paintWaves(p, r, 130, QColor(0xE0, 0xE9, 0xFB), QColor(0xC6, 0xD7, 0xF7));
    drawStudyEmblem(p, QPointF(835, 380), 1.5, withAlpha(tone::soft, 95));
    return image;
}

// Splash picture, 454 x 205 above the status strip. The same picture lies behind the
// practice settings, result and essence boxes and the updater's header, so it stays pale
// enough for black captions and keeps its colour to the edges.
QImage splashBackground() {
    QImage image = canvas(454, 205, tone::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = image.rect();
    QLinearGradient diagonal(r.topLeft(), r.bottomRight());
    diagonal.setColorAt(0.0, tone::white);
    diagonal.setColorAt(1.0, QColor(0xDA, 0xE5, 0xFB));
    p.fillRect(r, diagonal);

    p.setPen(Qt::NoPen);
    p.setBrush(withAlpha(tone::pale, 150));
    p.drawEllipse(QPointF(400, 40), 95, 95);
    p.setBrush(QColor(0xC9, 0xD8, 0xF6));
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 6; ++column) {
            p.drawEllipse(QPointF(18 + 11 * column, 16 + 11 * row), 1.3, 1.3);
        }
    }
    drawStudyEmblem(p, QPointF(398, 52), 0.75, withAlpha(tone::soft, 150));
    paintWaves(p, r.adjusted(0, 0, 0, -4), 58, QColor(0xD3, 0xE0, 0xFA), QColor(0xB7, 0xCB, 0xF4));
    p.fillRect(QRectF(0, r.bottom() - 3, r.width(), 4),
               verticalRamp(QRectF(0, r.bottom() - 3, r.width(), 4), tone::bright, tone::deep));
    return image;
}

// Exam window, shown maximised: a calm dark blue like an exam hall screen, so white
// captions and the red "marked" label read on it and the white answer areas stand out.
QImage examBackground() {
    QImage image = canvas(1024, 768, tone::navy);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = image.rect();
    p.fillRect(r, verticalRamp(r, tone::navyLight, tone::navy));
    const QRectF header(0, 0, r.width(), 58);
    p.fillRect(header, verticalRamp(header, withAlpha(tone::white, 26), withAlpha(tone::white, 8)));
    p.fillRect(QRectF(0, header.bottom(), r.width(), 1), withAlpha(tone::white, 40));

    p.setPen(Qt::NoPen);
    p.setBrush(withAlpha(tone::white, 9));
    p.drawEllipse(QPointF(1000, 760), 300, 300);
    p.drawEllipse(QPointF(60, 820), 200, 200);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(withAlpha(tone::white, 14), 1.5));
    p.drawEllipse(QPointF(1000, 760), 360, 360);
    return image;
}

// Question and option area of the practice window and the wrong-question period box.
QImage questionBackground() {
    QImage image = canvas(720, 480, tone::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = image.rect();
    p.fillRect(r, verticalRamp(r, tone::white, QColor(0xEF, 0xF4, 0xFD)));
    p.setBrush(Qt::NoBrush);
    for (int i = 0; i < 4; ++i) {
        p.setPen(QPen(withAlpha(tone::pale, 200 - 40 * i), 1.5));
        p.drawEllipse(QPointF(r.right(), r.bottom()), 90.0 + 45 * i, 90.0 + 45 * i);
    }
    return image;
}

// Left columns of the content panels: narrow and tall, holding lists of flat buttons.
QImage columnBackground() {
    QImage image = canvas(240, 585, tone::mist);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = image.rect();
    p.fillRect(r, verticalRamp(r, QColor(0xF5, 0xF8, 0xFF), QColor(0xE2, 0xEA, 0xFA)));
    paintWaves(p, r, 80, QColor(0xDA, 0xE4, 0xF9), QColor(0xCB, 0xD9, 0xF6));
    p.fillRect(QRectF(r.right(), 0, 1, r.height()), tone::line);
    return image;
}

QImage searchBackground() {
    QImage image = canvas(360, 140, tone::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = image.rect();
    p.fillRect(r, verticalRamp(r, tone::white, QColor(0xEA, 0xF1, 0xFD)));
    drawMagnifier(p, QPointF(312, 74), 1.6, QColor(0xD9, 0xE4, 0xFA));
    return image;
}

// Login settings window, 409 x 234; its notices and fields cover the middle, so the only
// decoration is a faint padlock at the lower right and the accent line at the top.
QImage loginSettingsBackground() {
    QImage image = canvas(409, 234, tone::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = image.rect();
    p.fillRect(r, verticalRamp(r, QColor(0xFF, 0xFE, 0xFA), QColor(0xE9, 0xF0, 0xFC)));
    p.fillRect(QRectF(0, 0, r.width(), 3), tone::deep);
    drawPadlock(p, QPointF(372, 190), 1.3, QColor(0xDC, 0xE6, 0xFA));
    return image;
}

}  // namespace

PictureList panelBackgrounds() {
    return {
        {QStringLiteral("bg"), homeBackground()},
        {QStringLiteral("bg11"), splashBackground()},
        {QStringLiteral("bg13"), examBackground()},
        {QStringLiteral("bg15"), questionBackground()},
        {QStringLiteral("bg16"), columnBackground()},
        {QStringLiteral("bg18"), searchBackground()},
        {QStringLiteral("bg20"), loginSettingsBackground()},
    };
}

}  // namespace skin
