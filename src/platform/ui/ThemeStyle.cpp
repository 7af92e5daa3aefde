/*
 * Draws check boxes, radio buttons and arrows in the theme's colours and leaves every other
 * primitive to the Fusion style. drawPrimitive() picks a helper by element; the two mark helpers
 * share one choice of colours and one square box, while the arrow takes its colour from the
 * option's palette. Sizes are fractions of the box, so the marks scale with the rectangle the base
 * style hands over.
 */
#include "platform/ui/ThemeStyle.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>
#include <QStyleFactory>
#include <QStyleOption>
#include <algorithm>

#include "platform/ui/Theme.h"

using namespace Qt::StringLiterals;

namespace zr {

namespace {

struct MarkColours {
    QColor edge;
    QColor fill;
    QColor mark;
};

// Disabled is tested before the checked state, so a ticked box that cannot be used keeps its tick
// but loses the link colour. When enabled, the edge alone tells on from off; a partly checked box
// counts as on.
MarkColours markColours(const QStyleOption& option) {
    if (!option.state.testFlag(QStyle::State_Enabled)) {
        return {themeColour(ColourRole::DisabledLine), themeColour(ColourRole::DisabledFill),
                themeColour(ColourRole::InkDisabled)};
    }
    const bool on = option.state & (QStyle::State_On | QStyle::State_NoChange);
    return {themeColour(on ? ColourRole::Link : ColourRole::ControlEdge),
            themeColour(ColourRole::Surface), themeColour(ColourRole::Link)};
}

// The box a little inside the rectangle the base style gives, so that its edge of 1.5 pixels
// stays whole.
QRectF markBox(const QRect& rect) {
    // The shorter side decides, so a wide rectangle still gives a square: 20 by 14 becomes 14 by
    // 14 in the middle, and 12 by 12 after the inset.
    const int side = std::min(rect.width(), rect.height());
    QRectF box(0, 0, side, side);
    box.moveCenter(QRectF(rect).center());
    return box.adjusted(1, 1, -1, -1);
}

void drawCheckBox(const QStyleOption& option, QPainter* painter) {
    const MarkColours colours = markColours(option);
    const QRectF box = markBox(option.rect);
    painter->setPen(QPen(colours.edge, 1.5));
    painter->setBrush(colours.fill);
    painter->drawRoundedRect(box, 2, 2);
    const qreal w = box.width();
    // A partly checked box gets a bar 2 pixels high over the middle half of its width: from 2.5 to
    // 7.5 in a box 10 wide.
    if (option.state & QStyle::State_NoChange) {
        painter->fillRect(QRectF(box.left() + w * 0.25, box.center().y() - 1, w * 0.5, 2),
                          colours.mark);
    } else if (option.state & QStyle::State_On) {
        QPainterPath tick;
        // In a box 10 wide the tick runs from (2.2, 5.2) down to (4.2, 7.2) and up to (7.8, 3).
        tick.moveTo(box.left() + w * 0.22, box.top() + w * 0.52);
        tick.lineTo(box.left() + w * 0.42, box.top() + w * 0.72);
        tick.lineTo(box.left() + w * 0.78, box.top() + w * 0.3);
        painter->setPen(QPen(colours.mark, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        // The brush still holds the box's fill, which would otherwise fill the open path as a
        // triangle.
        painter->setBrush(Qt::NoBrush);
        painter->drawPath(tick);
    }
}

void drawRadioButton(const QStyleOption& option, QPainter* painter) {
    const MarkColours colours = markColours(option);
    const QRectF circle = markBox(option.rect);
    painter->setPen(QPen(colours.edge, 1.5));
    painter->setBrush(colours.fill);
    painter->drawEllipse(circle);
    if (option.state & QStyle::State_On) {
        // Taking 27% off each side leaves a dot 46% as wide as the circle.
        const qreal inset = circle.width() * 0.27;
        painter->setPen(Qt::NoPen);
        painter->setBrush(colours.mark);
        painter->drawEllipse(circle.adjusted(inset, inset, -inset, -inset));
    }
}

// A solid triangle in the colour of the button's text: the base style's arrow is half
// transparent, which left it below the contrast of the text beside it.
void drawArrow(QStyle::PrimitiveElement element, const QStyleOption& option, QPainter* painter) {
    const QColor colour = option.palette.color(
        option.state.testFlag(QStyle::State_Enabled) ? QPalette::Active : QPalette::Disabled,
        QPalette::ButtonText);
    // A rectangle of 20 by 10 gives a side of 6, so half is 3 and depth is 2: the downward arrow
    // has a base 6 wide and a height of 4, centred in the rectangle.
    const qreal side = std::min(option.rect.width(), option.rect.height()) * 0.6;
    const QPointF middle = QRectF(option.rect).center();
    const qreal half = side / 2;
    const qreal depth = side / 3;
    QPolygonF triangle;
    switch (element) {
        case QStyle::PE_IndicatorArrowUp:
            triangle << middle + QPointF(-half, depth) << middle + QPointF(half, depth)
                     << middle + QPointF(0, -depth);
            break;
        case QStyle::PE_IndicatorArrowDown:
            triangle << middle + QPointF(-half, -depth) << middle + QPointF(half, -depth)
                     << middle + QPointF(0, depth);
            break;
        case QStyle::PE_IndicatorArrowLeft:
            triangle << middle + QPointF(depth, -half) << middle + QPointF(depth, half)
                     << middle + QPointF(-depth, 0);
            break;
        // drawPrimitive() passes just the four arrow elements, so what remains here is the right
        // arrow.
        default:
            triangle << middle + QPointF(-depth, -half) << middle + QPointF(-depth, half)
                     << middle + QPointF(depth, 0);
            break;
    }
    painter->setPen(Qt::NoPen);
    painter->setBrush(colour);
    painter->drawPolygon(triangle);
}

}  // namespace

// The proxy style takes ownership of the base style it is given.
ThemeStyle::ThemeStyle() : QProxyStyle(QStyleFactory::create(u"Fusion"_s)) {}

void ThemeStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                               QPainter* painter, const QWidget* widget) const {
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    switch (element) {
        case PE_IndicatorCheckBox:
        case PE_IndicatorItemViewItemCheck:
            drawCheckBox(*option, painter);
            break;
        case PE_IndicatorRadioButton:
            drawRadioButton(*option, painter);
            break;
        case PE_IndicatorArrowUp:
        case PE_IndicatorArrowDown:
        case PE_IndicatorArrowLeft:
        case PE_IndicatorArrowRight:
            drawArrow(element, *option, painter);
            break;
        default:
            // Restored before the base style draws, so that it gets the painter without the
            // antialiasing set above.
            painter->restore();
            QProxyStyle::drawPrimitive(element, option, painter, widget);
            return;
    }
    painter->restore();
}

void useThemeStyle() {
    // Every switch of colours comes through here, so the check keeps one style in place instead of
    // installing a new one each time. The application owns the style it is given.
    if (!qobject_cast<ThemeStyle*>(QApplication::style())) {
        QApplication::setStyle(new ThemeStyle);
    }
}

}  // namespace zr
