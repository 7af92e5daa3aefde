#pragma once

#include <QObject>

#include "platform/ui/Theme.h"

namespace zr {

/// What the user chose in the login settings: the desktop's colour scheme, or one set always.
enum class ThemeChoice { FollowDesktop, Light, Dark };

/// The one place that decides the set the windows are drawn in, from the user's choice and the
/// desktop's colour scheme, and redraws every window when it changes: the application palette,
/// every style sheet made by themed(), and a signal for whatever paints with the roles or
/// shows a picture of the skin.
class ThemeSwitch : public QObject {
    Q_OBJECT
public:
    static ThemeSwitch& instance();

    ThemeChoice choice() const { return m_choice; }
    /// Takes the user's choice and applies the set it leads to.
    void setChoice(ThemeChoice choice);
    /// Takes the desktop's scheme; it counts while the choice is to follow the desktop.
    void setDesktopPrefersDark(bool dark);

    /// Applies the set of the current choice even when it did not change: the start of the
    /// program sets the application palette this way.
    void apply();

Q_SIGNALS:
    /// The windows were redrawn in `set`; widgets that paint with roles or hold pictures of the
    /// skin take theirs again.
    void changed(zr::ThemeSet set);

private:
    ThemeSwitch() = default;
    ThemeSet wantedSet() const;
    void switchTo(ThemeSet set);

    ThemeChoice m_choice = ThemeChoice::FollowDesktop;
    bool m_desktopPrefersDark = false;
};

}  // namespace zr
