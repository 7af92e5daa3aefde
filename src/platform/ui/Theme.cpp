/*
 * Keeps one table with a light and a dark colour for each role and serves it as single colours, as
 * style sheet text and as a QPalette. themed() writes each colour with the role's name in a mark
 * after it; rethemed() finds these marks and puts in the colours of the set current by then. Both
 * follow g_current, so setCurrentThemeSet() must come first; it stores the choice and leaves
 * sheets and palettes made earlier as they are.
 */
#include "platform/ui/Theme.h"

#include <algorithm>
#include <array>

using namespace Qt::StringLiterals;

namespace zr {

namespace {

// `name` is what a sheet writes after "@", letters only, as replaceRoles() reads no others. The
// two colours carry no alpha; `alpha` holds for both sets.
struct RoleColour {
    ColourRole role;
    const char16_t* name;
    QRgb light;
    QRgb dark;
    int alpha = 255;
};

// One family of blues for the frame and the controls, a warm paper for answers, one red. The
// dark set keeps the families and turns the lightness round: deep blue-grey grounds, pale
// text, and blues for buttons still dark enough to carry white text.
constexpr std::array kPalette{
    RoleColour{ColourRole::Ink, u"ink", 0x1f3a68, 0xd3def0},
    RoleColour{ColourRole::InkStrong, u"inkStrong", 0x0d2b5c, 0xf0f5ff},
    RoleColour{ColourRole::Heading, u"heading", 0x123a7a, 0x9cc2ff},
    RoleColour{ColourRole::InkSoft, u"inkSoft", 0x4a5f80, 0xa3b2ca},
    RoleColour{ColourRole::InkDisabled, u"inkDisabled", 0x8a94a6, 0x6c7587},
    RoleColour{ColourRole::Body, u"body", 0x202020, 0xe4e6ea},
    RoleColour{ColourRole::Accent, u"accent", 0x2a5caa, 0x2f5fae},
    RoleColour{ColourRole::AccentLight, u"accentLight", 0x3b6fc0, 0x3a6cbd},
    RoleColour{ColourRole::AccentHover, u"accentHover", 0x2f65b8, 0x3565b5},
    RoleColour{ColourRole::AccentPressed, u"accentPressed", 0x23508f, 0x264f92},
    RoleColour{ColourRole::AccentBorder, u"accentBorder", 0x1f4f96, 0x4a7cc8},
    RoleColour{ColourRole::Warm, u"warm", 0xb84a1c, 0xb0481c},
    RoleColour{ColourRole::WarmLight, u"warmLight", 0xbf5021, 0xbe5424},
    RoleColour{ColourRole::WarmHover, u"warmHover", 0xbf5222, 0xb74e20},
    RoleColour{ColourRole::WarmBorder, u"warmBorder", 0xa63b14, 0xd0703f},
    RoleColour{ColourRole::Danger, u"danger", 0xc00c0c, 0xff7b7b},
    RoleColour{ColourRole::DangerLight, u"dangerLight", 0xff7676, 0xffb3b3},
    RoleColour{ColourRole::Paper, u"paper", 0xfffcf2, 0x2a2720},
    RoleColour{ColourRole::PaperBorder, u"paperBorder", 0xd9c48a, 0x6b5c36},
    RoleColour{ColourRole::PaperInk, u"paperInk", 0x6e5110, 0xe0c98a},
    RoleColour{ColourRole::Surface, u"surface", 0xffffff, 0x1b2029},
    RoleColour{ColourRole::SurfaceTint, u"surfaceTint", 0xf5f8fc, 0x222936},
    RoleColour{ColourRole::Panel, u"panel", 0xdbe5f3, 0x161b24},
    RoleColour{ColourRole::PanelAlt, u"panelAlt", 0xe9eff8, 0x1f2633},
    RoleColour{ColourRole::Line, u"line", 0xc8d4ea, 0x323c4e},
    RoleColour{ColourRole::LineStrong, u"lineStrong", 0x9fb3d4, 0x4a5870},
    RoleColour{ColourRole::ControlEdge, u"controlEdge", 0x5b6f90, 0x8593ab},
    RoleColour{ColourRole::DisabledFill, u"disabledFill", 0xb4bccb, 0x2c323d},
    RoleColour{ColourRole::DisabledLine, u"disabledLine", 0xa0abbd, 0x3c4452},
    RoleColour{ColourRole::OnAccent, u"onAccent", 0xffffff, 0xffffff},
    RoleColour{ColourRole::Link, u"link", 0x2a5caa, 0x8cb4ff},
    RoleColour{ColourRole::Selection, u"selection", 0x1a3260, 0x2c4f86},
    RoleColour{ColourRole::Screen, u"screen", 0x1f3a68, 0x0b0f16},
    // Tints of the program's blue; in the dark set its pale text blue, as the deep one would
    // not show on the dark grounds.
    RoleColour{ColourRole::TintHover, u"tintHover", 0x2a5caa, 0x8cb4ff, 30},
    RoleColour{ColourRole::TintPressed, u"tintPressed", 0x2a5caa, 0x8cb4ff, 60},
    RoleColour{ColourRole::TintChosen, u"tintChosen", 0x2a5caa, 0x8cb4ff, 40},
    RoleColour{ColourRole::PictureHover, u"pictureHover", 0xffffff, 0xffffff, 45},
    RoleColour{ColourRole::StripDivider, u"stripDivider", 0xffffff, 0xffffff, 70},
};

ThemeSet g_current = ThemeSet::Light;

// Exact and case-sensitive: "ink" is found, "Ink" is not. nullptr lets replaceRoles() leave the
// text alone.
const RoleColour* entryNamed(QStringView name) {
    for (const RoleColour& entry : kPalette) {
        if (name == QStringView(entry.name)) {
            return &entry;
        }
    }
    return nullptr;
}

QColor colourOf(const RoleColour& entry, ThemeSet set) {
    QColor colour(set == ThemeSet::Dark ? entry.dark : entry.light);
    // QColor(QRgb) ignores the alpha bits and gives an opaque colour, so the role's own alpha goes
    // in afterwards.
    colour.setAlpha(entry.alpha);
    return colour;
}

// "#rrggbb", or "#aarrggbb" for a translucent role, with the role's name after it.
QString colourText(const RoleColour& entry) {
    // In the light set `ink` is written as "#1f3a68"; `tintHover`, with alpha 30 (hex 1e), as
    // "#1e2a5caa".
    const QColor colour = colourOf(entry, g_current);
    return colour.name(entry.alpha == 255 ? QColor::HexRgb : QColor::HexArgb) + u"/*@"_s +
           QStringView(entry.name) + u"*/"_s;
}

// ASCII letters only, unlike QChar::isLetter(): a digit, a hyphen or a space ends a role's name.
bool isLetter(QChar c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

bool isHexDigit(QChar c) {
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

// Where a colour written before the mark that ends at `at` begins ("#" and six or eight hex
// digits, then "/*"), or -1.
qsizetype markedColourStart(QStringView sheet, qsizetype at, qsizetype done) {
    if (at < 2 || sheet.sliced(at - 2, 2) != u"/*") {
        return -1;
    }
    for (const qsizetype digits : {6, 8}) {
        // With "@" at 9 and six digits, "#" is expected at 9 - 3 - 6 = 0. A colour of eight digits
        // fails the try for six, since a hex digit stands where "#" should be.
        const qsizetype start = at - 3 - digits;
        // `done` is the end of the text already used, so a match never reaches back into it; being
        // 0 or more, it also rules out a negative index.
        if (start >= done && sheet[start] == u'#' &&
            std::all_of(sheet.begin() + start + 1, sheet.begin() + at - 2, isHexDigit)) {
            return start;
        }
    }
    return -1;
}

// Replaces each role token by that role's colour in the current set: "@<role>" as written, or
// with `marked` a colour written before, "#rrggbb/*@<role>*/". Anything else, unknown names
// included, stays. Scanned by hand: a regular expression would load and set up its engine
// before the first window paints.
QString replaceRoles(QStringView sheet, bool marked) {
    QString result;
    // Input before `done` is already dealt with. A token left alone does not move it, so the next
    // replacement or the final return copies that text unchanged.
    qsizetype done = 0;
    for (qsizetype at = sheet.indexOf(u'@'); at >= 0; at = sheet.indexOf(u'@', at + 1)) {
        // Takes the whole run of letters, so "@inkSoft" is looked up as `inkSoft` and never as
        // `ink`.
        qsizetype end = at + 1;
        while (end < sheet.size() && isLetter(sheet[end])) {
            ++end;
        }
        const RoleColour* entry = entryNamed(sheet.sliced(at + 1, end - at - 1));
        qsizetype start = at;
        if (marked) {
            start = markedColourStart(sheet, at, done);
            // The mark must be closed right after the name; a bare "@ink" is left as it is.
            if (start < 0 || !sheet.sliced(end).startsWith(u"*/")) {
                continue;
            }
            // Takes in the mark's end, because colourText() writes a whole mark again; otherwise
            // the old ending would stay behind.
            end += 2;
        }
        // Going from light to dark, `ink` changes from "#1f3a68" to "#d3def0" and gets the same
        // mark, so the sheet can be switched again.
        if (entry != nullptr) {
            result += sheet.sliced(done, start - done) + colourText(*entry);
            done = end;
        }
    }
    return result + sheet.sliced(done);
}

}  // namespace

ThemeSet currentThemeSet() {
    return g_current;
}

void setCurrentThemeSet(ThemeSet set) {
    g_current = set;
}

QColor themeColour(ColourRole role) {
    return themeColour(role, g_current);
}

QColor themeColour(ColourRole role, ThemeSet set) {
    for (const RoleColour& entry : kPalette) {
        if (entry.role == role) {
            return colourOf(entry, set);
        }
    }
    // A role without a row in kPalette ends here: a new ColourRole needs its row to show its own
    // colour.
    return QColor(Qt::black);
}

// For sheets with plain tokens only. A sheet already themed has "@ink" inside its mark, and
// replacing that would put a second mark inside the first; such sheets go to rethemed().
QString themed(const QString& sheet) {
    return replaceRoles(sheet, false);
}

QString rethemed(const QString& sheet) {
    return replaceRoles(sheet, true);
}

QPalette themePalette(ThemeSet set) {
    const auto colour = [set](ColourRole role) { return themeColour(role, set); };
    QPalette palette;
    palette.setColor(QPalette::Window, colour(ColourRole::Panel));
    palette.setColor(QPalette::WindowText, colour(ColourRole::Ink));
    palette.setColor(QPalette::Base, colour(ColourRole::Surface));
    palette.setColor(QPalette::AlternateBase, colour(ColourRole::SurfaceTint));
    palette.setColor(QPalette::Text, colour(ColourRole::Ink));
    palette.setColor(QPalette::PlaceholderText, colour(ColourRole::InkSoft));
    palette.setColor(QPalette::Button, colour(ColourRole::PanelAlt));
    palette.setColor(QPalette::ButtonText, colour(ColourRole::Ink));
    palette.setColor(QPalette::BrightText, colour(ColourRole::OnAccent));
    palette.setColor(QPalette::Highlight, colour(ColourRole::Selection));
    palette.setColor(QPalette::HighlightedText, colour(ColourRole::OnAccent));
    palette.setColor(QPalette::ToolTipBase, colour(ColourRole::SurfaceTint));
    palette.setColor(QPalette::ToolTipText, colour(ColourRole::Ink));
    palette.setColor(QPalette::Link, colour(ColourRole::Link));
    palette.setColor(QPalette::LinkVisited, colour(ColourRole::Link));
    // Light to Shadow are QPalette's edge shades and have nothing to do with ThemeSet; both sets
    // fill them.
    palette.setColor(QPalette::Light, colour(ColourRole::SurfaceTint));
    palette.setColor(QPalette::Midlight, colour(ColourRole::Line));
    palette.setColor(QPalette::Mid, colour(ColourRole::LineStrong));
    palette.setColor(QPalette::Dark, colour(ColourRole::DisabledLine));
    palette.setColor(QPalette::Shadow, colour(ColourRole::InkSoft));
    // setColor() without a group fills Active, Inactive and Disabled alike, so the disabled
    // colours must come after the general ones.
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        palette.setColor(QPalette::Disabled, role, colour(ColourRole::InkDisabled));
    }
    palette.setColor(QPalette::Disabled, QPalette::Base, colour(ColourRole::DisabledFill));
    return palette;
}

}  // namespace zr
