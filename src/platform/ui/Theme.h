#pragma once

#include <QColor>
#include <QPalette>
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
    ControlEdge,    ///< edges of the marks a user acts on: check boxes, radio buttons
    DisabledFill,   ///< background of a control that cannot be used now
    DisabledLine,   ///< edge of a control that cannot be used now
    OnAccent,       ///< text on the blue and orange buttons and badges
    Link,           ///< text in the program's blue: links, chosen entries, section titles
    Selection,      ///< background of a selected line, under light or red text
    Screen,         ///< the dark backdrop of a video or sound player
    // Translucent, over whatever lies below:
    TintHover,     ///< an entry of a list of buttons under the pointer
    TintPressed,   ///< such an entry being pressed
    TintChosen,    ///< the chosen entry of such a list
    PictureHover,  ///< a sheen over a picture button under the pointer
    StripDivider,  ///< the lines between the parts of the status strip, on the user's colour
};

/// The two sets of colours every role has: dark text on light backgrounds, and light text on
/// dark backgrounds for candidates who study at night.
enum class ThemeSet { Light, Dark };

/// The set the windows are drawn in now; ThemeSwitch changes it.
ThemeSet currentThemeSet();

/// The colour of `role` in the current set.
QColor themeColour(ColourRole role);
/// The colour of `role` in `set`.
QColor themeColour(ColourRole role, ThemeSet set);

/// `sheet` with every "@name" of a role (the enumerator's name with a small first letter, as
/// "@inkStrong") replaced by its colour in the current set, so style sheets name roles, never
/// colours. Each colour carries its role's name in a comment after it, so that rethemed() can
/// redo the sheet, whole or joined with others, when the set changes.
QString themed(const QString& sheet);

/// A sheet made by themed() (or joined from several) with every colour of a role replaced by
/// the role's colour in the current set; any other sheet comes back as it is.
QString rethemed(const QString& sheet);

/// The application palette of `set`, so that fields, lists, tables and message boxes without a
/// sheet of their own take the same colours as the styled windows.
QPalette themePalette(ThemeSet set);

/// Makes `set` the current one. Only ThemeSwitch calls it, as it also redraws the windows.
void setCurrentThemeSet(ThemeSet set);

}  // namespace zr
