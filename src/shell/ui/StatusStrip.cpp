#include "shell/ui/StatusStrip.h"

#include <QHBoxLayout>
#include <QLabel>

#include "platform/ui/Theme.h"

using namespace Qt::StringLiterals;

namespace zr {

StatusStrip::StatusStrip(const QColor& colour, QWidget* parent) : QWidget(parent) {
    setObjectName(u"Panel5"_s);
    setFixedHeight(22);
    // Text stays readable whatever colour the user configured. The strip is the user's colour
    // in both sets, so its text is chosen against that colour alone: the light set's dark ink
    // or white.
    const QColor ink = themeColour(
        colour.lightnessF() > 0.6 ? ColourRole::Ink : ColourRole::OnAccent, ThemeSet::Light);
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(
        themed(u"QWidget#Panel5 { background: %1; } QLabel { color: %2; "
               u"padding-left: 6px; border-right: 1px solid @stripDivider; }"_s.arg(colour.name(),
                                                                                    ink.name())));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    const int widths[] = {200, 500, 50};
    for (int i = 0; i < 3; ++i) {
        auto* panel = new QLabel(this);
        panel->setObjectName(u"sb1_%1"_s.arg(i));
        if (i < 2) {
            panel->setFixedWidth(widths[i]);
        } else {
            panel->setMinimumWidth(widths[i]);
        }
        layout->addWidget(panel, i == 2 ? 1 : 0);
        m_panels << panel;
    }
}

void StatusStrip::setText(int panel, const QString& text) {
    m_panels.at(panel)->setText(text);
}

QString StatusStrip::text(int panel) const {
    return m_panels.at(panel)->text();
}

}  // namespace zr
