#include "Strips.h"

#include "Emblems.h"

#include <QFontMetricsF>
#include <QPolygonF>

namespace skin {
namespace {

// Baseline that centres a single line of text of the given font vertically in a strip.
qreal centredBaseline(const QFont& font, qreal top, qreal height) {
    const QFontMetricsF metrics(font);
    return top + (height + metrics.capHeight()) / 2.0;
}

// Upper part of the notice pop-up: the notice text starts 8 pixels from the top and wraps
// across the width, so the megaphone keeps to the lower right corner.
QImage noticeBackground() {
    QImage image = canvas(250, 128, tone::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = image.rect();
    p.fillRect(r, verticalRamp(r, QColor(0xFF, 0xFE, 0xF8), tone::mist));
    p.fillRect(QRectF(0, 0, r.width(), 3), tone::deep);
    drawMegaphone(p, QPointF(214, 100), 1.05, QColor(0xD8, 0xE3, 0xFA));
    return image;
}

// Lower strip of the notice pop-up, behind its single flat link button.
QImage noticeFooter() {
    QImage image = canvas(258, 32, tone::white);
    QPainter p(&image);
    const QRectF r = image.rect();
    p.fillRect(r, verticalRamp(r, tone::white, QColor(0xEC, 0xF1, 0xFC)));
    p.fillRect(QRectF(0, 0, r.width(), 1), tone::line);
    return image;
}

// Title of the learning-curve view. The view's own caption is only "曲线", so the picture
// names what the chart shows.
QImage curveTitle() {
    QImage image = canvas(740, 48, tone::barBottom);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const QRectF r = image.rect();
    p.fillRect(r, verticalRamp(r, tone::barTop, tone::barBottom));
    p.fillRect(QRectF(0, r.bottom(), r.width(), 1), tone::line);
    p.fillRect(QRectF(0, 0, 4, r.height()), tone::deep);

    const QRectF tile(16, 10, 28, 28);
    QLinearGradient body(tile.topLeft(), tile.bottomRight());
    body.setColorAt(0.0, tone::bright);
    body.setColorAt(1.0, tone::deep);
    p.setPen(Qt::NoPen);
    p.setBrush(body);
    p.drawRoundedRect(tile, 7, 7);
    QPolygonF trend;
    trend << QPointF(22, 30) << QPointF(27, 24) << QPointF(31, 27) << QPointF(38, 17);
    p.setPen(roundPen(tone::white, 2.2));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(trend);

    const QFont title = cjkFont(17, true);
    p.setFont(title);
    p.setPen(tone::ink);
    const qreal baseline = centredBaseline(title, 0, r.height());
    p.drawText(QPointF(56, baseline), QStringLiteral("学习曲线"));
    const QFont note = cjkFont(12);
    p.setFont(note);
    p.setPen(tone::inkMuted);
    p.drawText(QPointF(56 + QFontMetricsF(title).horizontalAdvance(QStringLiteral("学习曲线")) + 14,
                       baseline),
               QStringLiteral("每次练习与考试的正确率"));
    return image;
}

// Chart background, tiled: a light grid whose every fourth line is stronger. The lines lie
// on multiples of 16 so that the tiles meet without a seam.
QImage chartTile() {
    QImage image = canvas(64, 64, tone::white);
    QPainter p(&image);
    for (int i = 16; i < 64; i += 16) {
        p.fillRect(QRect(i, 0, 1, 64), QColor(0xEE, 0xF2, 0xFC));
        p.fillRect(QRect(0, i, 64, 1), QColor(0xEE, 0xF2, 0xFC));
    }
    p.fillRect(QRect(0, 0, 1, 64), QColor(0xDD, 0xE6, 0xF8));
    p.fillRect(QRect(0, 0, 64, 1), QColor(0xDD, 0xE6, 0xF8));
    return image;
}

// Toolbar of the online-course panel, the same light bar as the navigation.
QImage courseToolbar() {
    QImage image = canvas(744, 40, tone::barBottom);
    QPainter p(&image);
    const QRectF r = image.rect();
    p.fillRect(r, verticalRamp(r, tone::barTop, tone::barBottom));
    p.fillRect(QRectF(0, 0, r.width(), 1), tone::white);
    p.fillRect(QRectF(0, r.bottom(), r.width(), 1), tone::line);
    return image;
}

// Header of the answer sheet: it names the sheet and explains the red row numbers, which
// mark the questions already answered.
QImage answerSheetHeader() {
    QImage image = canvas(420, 30, tone::titleBottom);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    paintTitleRamp(p, image.rect());

    const QFont title = cjkFont(14, true);
    p.setFont(title);
    p.setPen(tone::white);
    const qreal baseline = centredBaseline(title, 0, 30);
    p.drawText(QPointF(12, baseline), QStringLiteral("答题卡"));

    const QFont note = cjkFont(12);
    const QString legend = QStringLiteral("红色序号为已做题目");
    const qreal legendWidth = QFontMetricsF(note).horizontalAdvance(legend);
    const qreal legendLeft = 420 - 12 - legendWidth;
    p.setPen(QPen(tone::white, 1));
    p.setBrush(QColor(0xFF, 0x3B, 0x3B));
    p.drawEllipse(QPointF(legendLeft - 10, 15), 4, 4);
    p.setFont(note);
    p.setPen(tone::pale);
    p.drawText(QPointF(legendLeft, centredBaseline(note, 0, 30)), legend);
    return image;
}

}  // namespace

PictureList stripBackgrounds() {
    return {
        {QStringLiteral("pop"), noticeBackground()},
        {QStringLiteral("bg16-2"), noticeFooter()},
        {QStringLiteral("bg19"), curveTitle()},
        {QStringLiteral("bg19-1"), chartTile()},
        {QStringLiteral("bg23"), courseToolbar()},
        {QStringLiteral("choice"), answerSheetHeader()},
    };
}

}  // namespace skin
