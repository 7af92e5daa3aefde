#include "platform/ui/Theme.h"

#include <QRegularExpression>
#include <array>

using namespace Qt::StringLiterals;

namespace zr {

namespace {

struct RoleColour {
    ColourRole role;
    const char16_t* name;
    QRgb rgb;
};

// One family of blues for the frame and the controls, a warm paper for answers, one red.
constexpr std::array kPalette{
    RoleColour{ColourRole::Ink, u"ink", 0x1f3a68},
    RoleColour{ColourRole::InkStrong, u"inkStrong", 0x0d2b5c},
    RoleColour{ColourRole::Heading, u"heading", 0x123a7a},
    RoleColour{ColourRole::InkSoft, u"inkSoft", 0x4a5f80},
    RoleColour{ColourRole::InkDisabled, u"inkDisabled", 0x8a94a6},
    RoleColour{ColourRole::Body, u"body", 0x202020},
    RoleColour{ColourRole::Accent, u"accent", 0x2a5caa},
    RoleColour{ColourRole::AccentLight, u"accentLight", 0x5b90dc},
    RoleColour{ColourRole::AccentHover, u"accentHover", 0x3d78d0},
    RoleColour{ColourRole::AccentPressed, u"accentPressed", 0x23508f},
    RoleColour{ColourRole::AccentBorder, u"accentBorder", 0x1f4f96},
    RoleColour{ColourRole::Warm, u"warm", 0xc8501f},
    RoleColour{ColourRole::WarmLight, u"warmLight", 0xec8650},
    RoleColour{ColourRole::WarmHover, u"warmHover", 0xe0703a},
    RoleColour{ColourRole::WarmBorder, u"warmBorder", 0xa63b14},
    RoleColour{ColourRole::Danger, u"danger", 0xd01010},
    RoleColour{ColourRole::DangerLight, u"dangerLight", 0xff6b6b},
    RoleColour{ColourRole::Paper, u"paper", 0xfffcf2},
    RoleColour{ColourRole::PaperBorder, u"paperBorder", 0xd9c48a},
    RoleColour{ColourRole::PaperInk, u"paperInk", 0x7a5a12},
    RoleColour{ColourRole::Surface, u"surface", 0xffffff},
    RoleColour{ColourRole::SurfaceTint, u"surfaceTint", 0xf5f8fc},
    RoleColour{ColourRole::Panel, u"panel", 0xdbe5f3},
    RoleColour{ColourRole::PanelAlt, u"panelAlt", 0xe9eff8},
    RoleColour{ColourRole::Line, u"line", 0xc8d4ea},
    RoleColour{ColourRole::LineStrong, u"lineStrong", 0x9fb3d4},
    RoleColour{ColourRole::DisabledFill, u"disabledFill", 0xb4bccb},
    RoleColour{ColourRole::DisabledLine, u"disabledLine", 0xa0abbd},
    RoleColour{ColourRole::OnAccent, u"onAccent", 0xffffff},
};

}  // namespace

QColor themeColour(ColourRole role) {
    for (const RoleColour& entry : kPalette) {
        if (entry.role == role) {
            return QColor(entry.rgb);
        }
    }
    return QColor(Qt::black);
}

QString themed(const QString& sheet) {
    static const QRegularExpression token(u"@([A-Za-z]+)"_s);
    QString result;
    qsizetype done = 0;
    for (auto it = token.globalMatch(sheet); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        result += QStringView(sheet).mid(done, match.capturedStart() - done);
        QString replacement = match.captured(0);
        for (const RoleColour& entry : kPalette) {
            if (match.capturedView(1) == QStringView(entry.name)) {
                replacement = QColor(entry.rgb).name();
                break;
            }
        }
        result += replacement;
        done = match.capturedEnd();
    }
    return result + QStringView(sheet).mid(done);
}

}  // namespace zr
