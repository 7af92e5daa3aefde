#pragma once

#include <QColor>
#include <QString>

namespace zr {

/// The colours of the program by what they are for. Every window takes its colours from here,
/// so a change of look is a change of this one palette.
enum class ColourRole {
    Ink,            ///< ordinary text on light backgrounds
    InkStrong,      ///< figures and values that must stand out
    Heading,        ///< titles and names of what is shown
    InkSoft,        ///< hints and secondary captions
    InkDisabled,    ///< text of controls that cannot be used now
    Body,           ///< question and explanation texts
    Accent,         ///< the program's blue: frames, badges, selected things
    AccentLight,    ///< top of a blue button
    AccentHover,    ///< a blue button under the pointer
    AccentPressed,  ///< a blue button being pressed
    AccentBorder,   ///< edge of a blue button
    Warm,           ///< the orange of the one button that ends something
    WarmLight,      ///< top of the orange button
    WarmHover,      ///< the orange button under the pointer
    WarmBorder,     ///< edge of the orange button
    Danger,         ///< wrong answers, warnings, the count-down
    DangerLight,    ///< a wrong answer on a selected line
    Paper,          ///< the warm background of answers and the login
    PaperBorder,    ///< edge of the answer box
    PaperInk,       ///< captions on the answer box
    Surface,        ///< white fields and lists
    SurfaceTint,    ///< almost white boxes
    Panel,          ///< background of a function panel
    PanelAlt,       ///< background of the question header
    Line,           ///< thin separating lines
    LineStrong,     ///< edges of fields and boxes
    DisabledFill,   ///< background of a control that cannot be used now
    DisabledLine,   ///< edge of a control that cannot be used now
    OnAccent,       ///< text on the blue and orange buttons and badges
};

/// The colour of `role`.
QColor themeColour(ColourRole role);

/// `sheet` with every "@name" of a role (the enumerator's name with a small first letter, as
/// "@inkStrong") replaced by its colour, so style sheets name roles, never colours.
QString themed(const QString& sheet);

}  // namespace zr
