#pragma once

#include <QProxyStyle>

namespace zr {

/// The program's widget style: the same on every desktop, with the marks a user reads as
/// controls (the boxes of check boxes, the circles of radio buttons, the arrows of buttons
/// and fields) drawn in the theme's roles. The base style derives their edges from the
/// window's ground, which left them dark on dark and faint on light.
class ThemeStyle : public QProxyStyle {
    Q_OBJECT
public:
    ThemeStyle();

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
};

/// Makes ThemeStyle the application's style unless it is already.
void useThemeStyle();

}  // namespace zr
