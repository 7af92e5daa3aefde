/*
 * Takes one picture of the whole window when the object is built and judges each control on the
 * pixels in it. Shortfalls() walks the visible, enabled widgets below the root and hands them to
 * measure(), which asks the widget's style where its text, mark, arrow or picture lies. Shown()
 * turns that place into a rectangle of the picture, and check() compares the commonest colour
 * there with the pixel that stands out most from it. Findings gather in one string list. Since the
 * picture is never taken again, a change on screen needs a new object.
 */
#include "DrawnContrast.h"

#include "Contrast.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <QToolButton>
#include <utility>

using namespace Qt::StringLiterals;

namespace zr::test {

namespace {

// Least ratios that pass. A measured value equal to its limit is accepted, because check()
// compares with less-than.
constexpr double kText = 4.5;
constexpr double kGraphic = 3.0;
// A ground in the dark set no lighter than this: the palest ground of the set has about 0.03,
// a mid grey 0.2.
constexpr double kDarkGround = 0.2;

// Starts at the widget itself, so the web view is left out along with whatever lies inside it.
bool insideWebPage(const QWidget* widget) {
    for (const QWidget* up = widget; up; up = up->parentWidget()) {
        if (up->inherits("QWebEngineView")) {
            return true;
        }
    }
    return false;
}

// Packs the upper four bits of red, green and blue into one 12-bit key: #1f2e3d and #102030 both
// give 0x123. The key is never negative, which lets ground() use -1 for "none yet".
int shadeOf(QRgb pixel) {
    return (qRed(pixel) >> 4) << 8 | (qGreen(pixel) >> 4) << 4 | qBlue(pixel) >> 4;
}

// Serves the style's geometry queries alone; nothing is painted with it. Text, icon and icon size
// are filled in because the contents rectangle can depend on them.
QStyleOptionButton buttonOption(const QAbstractButton* button) {
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    option.icon = button->icon();
    option.iconSize = button->iconSize();
    return option;
}

}  // namespace

DrawnContrast::DrawnContrast(QWidget* root, bool dark)
    : m_root(root),
      m_dark(dark),
      m_image(root->window()->grab().toImage().convertToFormat(QImage::Format_RGB32)) {}

QStringList DrawnContrast::shortfalls() const {
    QStringList found;
    for (const QWidget* widget : m_root->findChildren<QWidget*>()) {
        if (widget->isVisibleTo(m_root) && widget->isVisible() && widget->isEnabled() &&
            !insideWebPage(widget)) {
            measure(widget, found);
        }
    }
    return found;
}

// Visible part of the widget first, then the move to window coordinates, since the picture shows
// the window and not the root. Cutting to the picture's rectangle keeps the later pixel reads in
// bounds. A part scrolled away or covered gives an empty rectangle, which check() passes over.
QRect DrawnContrast::shown(const QWidget* widget, const QRect& local) const {
    const QRect visible = widget->visibleRegion().boundingRect() & local;
    if (visible.isEmpty()) {
        return {};
    }
    return QRect(widget->mapTo(m_root->window(), visible.topLeft()), visible.size()) &
           m_image.rect();
}

QRgb DrawnContrast::ground(const QRect& area, const QRect& hole) const {
    // Counted by shades (16 steps a channel), so that a gradient's lines count as one ground
    // and not each less than a thin frame of one colour.
    QHash<int, int> shades;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (hole.contains(x, y)) {
                continue;
            }
            ++shades[shadeOf(m_image.pixel(x, y))];
        }
    }
    // The first shade met is taken whatever its count; after that a shade must be strictly more
    // frequent to replace it.
    int mostKey = -1;
    for (auto it = shades.cbegin(); it != shades.cend(); ++it) {
        if (mostKey < 0 || it.value() > shades.value(mostKey)) {
            mostKey = it.key();
        }
    }
    // Of that shade, the colour drawn most: the ground itself, not its blend with the edges
    // of what is written on it.
    QHash<QRgb, int> colours;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb pixel = m_image.pixel(x, y);
            if (!hole.contains(x, y) && shadeOf(pixel) == mostKey) {
                ++colours[pixel];
            }
        }
    }
    // With no pixel to count, as in an empty area, this zero is what the caller gets.
    QRgb most = 0;
    int mostCount = 0;
    for (auto it = colours.cbegin(); it != colours.cend(); ++it) {
        if (it.value() > mostCount) {
            most = it.key();
            mostCount = it.value();
        }
    }
    return most;
}

double DrawnContrast::strongest(const QRect& area, QRgb ground) const {
    // 1 is the ratio of a colour to itself, the lowest there is, so an empty area gives 1. The
    // highest value is wanted because the smoothed edges of letters are blends with the ground and
    // would understate the colour of the text.
    double best = 1;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            best = std::max(best, contrastRatio(QColor(m_image.pixel(x, y)), QColor(ground)));
        }
    }
    return best;
}

void DrawnContrast::check(const QWidget* widget, const QString& what, const QRect& area,
                          double needed, QStringList& found, const QRect& hole) const {
    // Too few pixels to tell a mark from its ground. This also drops the empty rectangles that
    // come from shown().
    if (area.width() < 3 || area.height() < 3) {
        return;
    }
    const QRgb under = ground(area, hole);
    // With a hole, the ground is counted around it and the marks are sought inside it; without
    // one, both come from the same area.
    const QRect marks = hole.isEmpty() ? area : hole;
    const double ratio = strongest(marks, under);
    const QString name = widget->objectName() + u" ("_s +
                         QString::fromLatin1(widget->metaObject()->className()) + u") "_s + what;
    if (ratio < needed) {
        found << name + u" %1:1 < %2:1"_s.arg(ratio, 0, 'f', 2).arg(needed);
    }
    // Separate from the ratio, so one control can add two findings: black text on white passes at
    // 21:1 and is still reported in the dark set.
    if (m_dark && relativeLuminance(QColor(under)) > kDarkGround) {
        found << name + u" on a light ground %1 in the dark set"_s.arg(QColor(under).name());
    }
}

// The order of the branches matters: check boxes, radio buttons and arrow buttons are abstract
// buttons too and have to be caught before the general button branch. A widget that fits no branch
// adds nothing.
void DrawnContrast::measure(const QWidget* widget, QStringList& found) const {
    const QRect whole = shown(widget, widget->rect());
    if (whole.isEmpty()) {
        return;
    }
    if (const auto* box = qobject_cast<const QAbstractButton*>(widget);
        box && (qobject_cast<const QCheckBox*>(box) || qobject_cast<const QRadioButton*>(box))) {
        const bool radio = qobject_cast<const QRadioButton*>(box) != nullptr;
        const QStyleOptionButton option = buttonOption(box);
        const QRect indicator = box->style()->subElementRect(
            radio ? QStyle::SE_RadioButtonIndicator : QStyle::SE_CheckBoxIndicator, &option, box);
        // Passed to check() as the hole. An indicator of 13 by 13 pixels is measured within an
        // area of 19 by 19, whose ring three pixels wide supplies the ground.
        const QRect mark = shown(box, indicator);
        // The mark against the ring of ground around it.
        check(box, radio ? u"circle"_s : u"box"_s, shown(box, indicator.adjusted(-3, -3, 3, 3)),
              kGraphic, found, mark);
        if (!box->text().trimmed().isEmpty()) {
            const QRect text = box->style()->subElementRect(
                radio ? QStyle::SE_RadioButtonContents : QStyle::SE_CheckBoxContents, &option, box);
            check(box, u"text"_s, shown(box, text), kText, found);
        }
        return;
    }
    // Inside the frame of a button or a field, whose edge is no ground of what is written.
    const QRect inner = whole.adjusted(2, 2, -2, -2);
    if (const auto* button = qobject_cast<const QToolButton*>(widget);
        button && button->arrowType() != Qt::NoArrow) {
        check(button, u"arrow"_s, inner, kText, found);
        return;
    }
    if (const auto* label = qobject_cast<const QLabel*>(widget)) {
        // Without scaling, the picture keeps its device-independent size: 80 by 40 pixels at a
        // ratio of 2 cover 40 by 20, and centred in contents of 100 by 60 they start at (30, 20).
        // Measuring the whole label instead could take the label's ground for the picture's.
        if (const QPixmap picture = label->pixmap(); !picture.isNull()) {
            // The picture against its own ground, where the label draws it.
            const QRect drawn =
                label->hasScaledContents()
                    ? label->contentsRect()
                    : QStyle::alignedRect(label->layoutDirection(), label->alignment(),
                                          picture.deviceIndependentSize().toSize(),
                                          label->contentsRect());
            check(label, u"picture"_s, shown(label, drawn), kGraphic, found);
        } else if (!label->text().trimmed().isEmpty()) {
            check(label, u"text"_s, shown(label, label->contentsRect()), kText, found);
        }
        return;
    }
    // Text takes precedence: on a button with both text and an icon, the icon is not measured.
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
        if (!button->text().trimmed().isEmpty()) {
            check(button, u"text"_s, inner, kText, found);
        } else if (!button->icon().isNull()) {
            // An icon size larger than the button is cut to the button, so the area stays within
            // it: 32 by 32 on a button of 20 by 24 becomes 20 by 24.
            QRect icon(QPoint(), button->iconSize().boundedTo(button->size()));
            icon.moveCenter(button->rect().center());
            check(button, u"picture"_s, shown(button, icon), kGraphic, found);
        }
        return;
    }
    if (const auto* group = qobject_cast<const QGroupBox*>(widget);
        group && !group->title().trimmed().isEmpty()) {
        // Just the title is measured here; controls inside the box are children and get their own
        // turn. The two pixels added around the title bring in more of its ground.
        QStyleOptionGroupBox option;
        option.initFrom(group);
        option.text = group->title();
        option.textAlignment = group->alignment();
        option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
        option.lineWidth = 1;
        const QRect title = group->style()->subControlRect(QStyle::CC_GroupBox, &option,
                                                           QStyle::SC_GroupBoxLabel, group);
        check(group, u"title"_s, shown(group, title.adjusted(-2, -2, 2, 2)), kText, found);
        return;
    }
    if (const auto* list = qobject_cast<const QComboBox*>(widget)) {
        QStyleOptionComboBox option;
        option.initFrom(list);
        option.editable = list->isEditable();
        option.currentText = list->currentText();
        option.subControls = QStyle::SC_All;
        const QRect arrow = list->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                          QStyle::SC_ComboBoxArrow, list);
        check(list, u"arrow"_s, shown(list, arrow), kGraphic, found);
        // An editable list shows its text in a line edit of its own, a child widget that reaches
        // the last branch by itself.
        if (!list->isEditable() && !list->currentText().trimmed().isEmpty()) {
            const QRect text = list->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                             QStyle::SC_ComboBoxEditField, list);
            check(list, u"text"_s, shown(list, text), kText, found);
        }
        return;
    }
    // Fields with another echo mode, such as passwords, do not show their text as typed, and an
    // empty field has none to measure.
    if (const auto* field = qobject_cast<const QLineEdit*>(widget);
        field && !field->text().trimmed().isEmpty() && field->echoMode() == QLineEdit::Normal) {
        check(field, u"text"_s, inner, kText, found);
    }
}

}  // namespace zr::test
