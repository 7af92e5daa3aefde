/*
 * Reads a notice from an ini file and does the arithmetic of the pop-up that shows it. Nothing
 * here touches a widget or keeps state: callers own the tick counters and pass them in by
 * reference, and a nullopt tells them that the step is over or has nothing to show.
 */
#include "notices/Notice.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QTemporaryFile>

#include "storage/IniFile.h"

using namespace Qt::StringLiterals;

namespace zr {

namespace {

constexpr int kCountdown = 20;

}  // namespace

std::optional<Notice> readNotice(const QString& path) {
    QFile raw(path);
    if (!QFileInfo(path).isFile() || !raw.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    // Authors on the desktop save in its code page as often as in UTF-8; the settings reader
    // takes UTF-8 only, so such a file is read through a converted copy.
    QTemporaryFile converted;
    QString readable = path;
    const QByteArray bytes = raw.readAll();
    // Stateless makes a multi-byte character cut off at the end an error too, instead of leaving
    // it pending.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString asUtf8 = utf8.decode(bytes);
    if (utf8.hasError()) {
        QStringDecoder gb18030("GB18030");
        const QString text = gb18030.decode(bytes);
        if (converted.open()) {
            converted.write(text.toUtf8());
            // Closing flushes the copy before IniFile opens it by name; converted must outlive
            // that read, as its destructor deletes the file.
            converted.close();
            readable = converted.fileName();
        }
    }
    const IniFile file(readable);
    Notice notice{file.value(u"main"_s, u"alter_con"_s), file.value(u"main"_s, u"alter_url"_s)};
    if (notice.text.isEmpty()) {
        return std::nullopt;
    }
    return notice;
}

// The counter stays at five, so further calls keep returning true until the caller resets it.
bool noticeTickDue(int& ticks) {
    if (ticks != 5) {
        ++ticks;
        return false;
    }
    return true;
}

QPoint popUpStart(const QRect& screen, const QSize& size) {
    // QRect::right() and bottom() are one less than the true edge, hence the + 1. On a 1920x1080
    // screen a 258x184 window starts at (1652, 1030).
    return {screen.right() + 1 - size.width() - 10, screen.bottom() + 1 - 50};
}

std::optional<QPoint> popUpSlide(const QPoint& at, const QRect& screen, const QSize& size) {
    // With that screen and a height of 184 the limit is 856: the window climbs from 1030 to 853 in
    // 59 steps, and the next call ends the slide.
    if (at.y() < screen.bottom() + 1 - size.height() - 40) {
        return std::nullopt;
    }
    return at - QPoint(0, 3);
}

std::optional<QString> countdownCaption(int& ticks) {
    if (ticks == kCountdown) {
        return std::nullopt;
    }
    // Tick 0 gives 20 and tick 19 gives 1; the 21st call returns nullopt.
    const QString caption = u"信息提示窗("_s + QString::number(kCountdown - ticks) + u')';
    ++ticks;
    return caption;
}

}  // namespace zr
