#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <optional>

namespace zr {

/// A notice as the notice server's alter.ini carries it.
struct Notice {
    QString text;  ///< alter_con
    QString url;   ///< alter_url; the pop-up's button is disabled when empty
};

/// Reads [main] alter_con and alter_url of the notice file at `path`, in UTF-8 or else in
/// GB18030; nullopt when there is no notice text (no file, no section, no key, or an empty
/// text).
std::optional<Notice> readNotice(const QString& path);

/// The wait before the notice check, one call per second: counts the ticks in `ticks` and
/// is true on the sixth, the one that finds five counted.
bool noticeTickDue(int& ticks);

/// Where the pop-up of `size` first stands: at the right of `screen`, 10 pixels in, almost
/// entirely below its bottom.
QPoint popUpStart(const QRect& screen, const QSize& size);

/// One slide step of the pop-up at `at`: 3 pixels up, or nullopt once its top is above its
/// resting place (its bottom a little more than 40 pixels above the bottom of `screen`).
/// `at` and `size` are both of the window's frame, its title bar included.
std::optional<QPoint> popUpSlide(const QPoint& at, const QRect& screen, const QSize& size);

/// One countdown tick: the caption "信息提示窗(20)" down to "信息提示窗(1)", counting
/// `ticks` on; nullopt on the tick that closes the window.
std::optional<QString> countdownCaption(int& ticks);

}  // namespace zr
