/*
 * Shows a small frameless window with a picture, a title over it and a status line while the
 * program starts. The constructor builds and centres it; runMainWindow then shows it and calls
 * setStatus between the steps of the start.
 */
#include "shell/ui/Tflash.h"

#include <QLabel>
#include <QPixmap>
#include <QScreen>
#include <QVBoxLayout>

#include "platform/ui/Fonts.h"
#include "platform/ui/Pictures.h"
#include "platform/ui/Theme.h"

using namespace Qt::StringLiterals;

namespace zr {

Tflash::Tflash(const QString& programFolder)
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint) {
    setObjectName(u"flash"_s);
    setFixedSize(454, 245);

    auto* picture = new QLabel(this);
    picture->setObjectName(u"Image1"_s);
    // 205 for the picture and 40 for the status line fill the window's 245.
    picture->setFixedHeight(205);
    picture->setScaledContents(true);
    picture->setPixmap(loadPicture(programFolder + u"/skin/bg11.bmp"_s));

    auto* title = new QLabel(u"ruz考试软件"_s, picture);
    title->setObjectName(u"Label1"_s);
    title->setFont(headingFont(40, true));
    // The picture is light where the title sits; a dark band under it keeps it readable.
    QColor band = themeColour(ColourRole::AccentPressed);
    band.setAlpha(170);
    QPalette colours = title->palette();
    colours.setColor(QPalette::Window, band);
    colours.setColor(QPalette::WindowText, themeColour(ColourRole::OnAccent));
    title->setPalette(colours);
    title->setAutoFillBackground(true);
    title->setAlignment(Qt::AlignCenter);
    // Placed by hand, as the title is a child of the picture and in no layout.
    title->setGeometry(0, 60, 454, 70);

    m_status = new QLabel(u"请稍等,正在启动程序..."_s, this);
    m_status->setObjectName(u"Label4"_s);
    m_status->setFixedHeight(40);
    m_status->setIndent(14);
    m_status->setStyleSheet(themed(u"background: @surfaceTint; color: @ink;"_s));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(picture);
    layout->addWidget(m_status);
    setStyleSheet(themed(u"QWidget#flash { border: 1px solid @ink; }"_s));

    if (const QScreen* screen = this->screen()) {
        // On a free area of 1920 by 1080 at the origin this gives 959 - 226 = 733 and 539 - 122 =
        // 417.
        move(screen->availableGeometry().center() - rect().center());
    }
}

void Tflash::setStatus(const QString& text) {
    m_status->setText(text);
    // Paints at once: the event loop is not running yet during the start, so a queued update would
    // wait.
    m_status->repaint();
}

}  // namespace zr
