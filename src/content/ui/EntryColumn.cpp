/*
 * Keeps a scrollable column of generated buttons plus controls that outlive them. The box creates
 * its own scroll area and becomes that area's content, so a panel lays out area() and not the
 * column. setButtons() replaces the generated buttons and placeFixed() adds or moves a lasting
 * control; both end in fitHeight(), which decides when the column scrolls.
 */
#include "content/ui/EntryColumn.h"

#include <QPushButton>
#include <QScrollArea>
#include <algorithm>

#include "platform/ui/ArrowKeyGroup.h"
#include "platform/ui/Pictures.h"

namespace zr {

namespace {

constexpr int kBottomMargin = 12;

}  // namespace

EntryColumn::EntryColumn(const QString& name, const QString& title, int width, QWidget* parent)
    : PictureGroupBox(name, title, nullptr),
      m_area(new QScrollArea(parent)),
      m_keys(new ArrowKeyGroup(this)) {
    m_area->setObjectName(name + QStringLiteral("Scroll"));
    m_area->setFrameShape(QFrame::NoFrame);
    m_area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_area->setWidgetResizable(true);
    m_area->setFixedWidth(width);
    // The entries take the focus, and scroll the column as it moves among them.
    m_area->setFocusPolicy(Qt::NoFocus);
    // From here the scroll area owns the column, which is why the base class was given no parent.
    m_area->setWidget(this);
}

void EntryColumn::setButtons(const QList<EntryButton>& buttons, const QString& programFolder,
                             const std::function<void(const ReadingEntry&)>& onClick) {
    qDeleteAll(m_buttons);
    m_buttons.clear();
    for (const EntryButton& spec : buttons) {
        const QPixmap picture = loadMaskedPicture(programFolder + u'/' + spec.picture);
        auto* button = new QPushButton(QIcon(picture), spec.caption, this);
        button->setObjectName(spec.objectName);
        button->setProperty("entry", true);
        button->setFlat(true);
        button->setIconSize(picture.size());
        button->setToolTip(spec.toolTip);
        button->setGeometry(spec.geometry);
        // The click handler holds its own copies of the entry and the callback, as `buttons` need
        // not outlive this call.
        const ReadingEntry entry = spec.entry;
        connect(button, &QPushButton::clicked, this, [onClick, entry] { onClick(entry); });
        // A child added to a parent that is already visible stays hidden until it is shown.
        button->show();
        m_buttons.append(button);
    }
    m_keys->setMembers({m_buttons.begin(), m_buttons.end()}, m_area);
    fitHeight();
}

void EntryColumn::placeFixed(QWidget* control, const QRect& geometry) {
    // A change of parent hides the control, hence the show() below.
    control->setParent(this);
    control->setGeometry(geometry);
    control->show();
    if (!m_fixed.contains(control)) {
        m_fixed.append(control);
    }
    fitHeight();
}

// The area resizes the column to its viewport but not below this minimum, so a taller column
// scrolls. QRect::bottom() is top + height - 1, hence the + 1: a lowest control at y 30 with
// height 33 ends at 63 and gives a minimum of 75.
void EntryColumn::fitHeight() {
    int bottom = 0;
    for (const QWidget* control : m_buttons) {
        bottom = std::max(bottom, control->geometry().bottom() + 1);
    }
    for (const QWidget* control : m_fixed) {
        bottom = std::max(bottom, control->geometry().bottom() + 1);
    }
    setMinimumHeight(bottom + kBottomMargin);
}

}  // namespace zr
