#include "notices/Notice.h"

#include <QFileInfo>

#include "storage/IniFile.h"

using namespace Qt::StringLiterals;

namespace zr {

namespace {

constexpr int kCountdown = 20;

}  // namespace

std::optional<Notice> readNotice(const QString& path) {
    if (!QFileInfo(path).isFile()) {
        return std::nullopt;
    }
    const IniFile file(path);
    Notice notice{file.value(u"main"_s, u"alter_con"_s), file.value(u"main"_s, u"alter_url"_s)};
    if (notice.text.isEmpty()) {
        return std::nullopt;
    }
    return notice;
}

bool noticeTickDue(int& ticks) {
    if (ticks != 5) {
        ++ticks;
        return false;
    }
    return true;
}

QPoint popUpStart(const QRect& screen, const QSize& size) {
    return {screen.right() + 1 - size.width() - 10, screen.bottom() + 1 - 50};
}

std::optional<QPoint> popUpSlide(const QPoint& at, const QRect& screen, const QSize& size) {
    if (at.y() < screen.bottom() + 1 - size.height() - 40) {
        return std::nullopt;
    }
    return at - QPoint(0, 3);
}

std::optional<QString> countdownCaption(int& ticks) {
    if (ticks == kCountdown) {
        return std::nullopt;
    }
    const QString caption = u"信息提示窗("_s + QString::number(kCountdown - ticks) + u')';
    ++ticks;
    return caption;
}

}  // namespace zr
