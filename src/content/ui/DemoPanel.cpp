/*
 * Builds a column of two buttons beside a video player and plays one of two local videos. The
 * constructor creates and wires the widgets but loads no pictures; SpeedButton2Click does that
 * each time it brings the panel forward. Both demo buttons go through play(), a playback failure
 * comes back as a signal and ends in a dialog, and hiding the panel stops the player.
 */
#include "content/ui/DemoPanel.h"

#include <QHBoxLayout>
#include <QHideEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include "content/ContentAddress.h"
#include "content/ui/ReadingPanelStyle.h"
#include "platform/Dialogs.h"
#include "platform/ui/MediaPlayer.h"
#include "platform/ui/PictureGroupBox.h"
#include "platform/ui/Pictures.h"
#include "platform/ui/Theme.h"
#include "shell/MainState.h"
#include "shell/host/MainWindowHost.h"

using namespace Qt::StringLiterals;

namespace zr {

DemoPanel::DemoPanel(MainWindowHost& window)
    : QWidget(window.panelHost()), m_window(window), m_state(window.state()) {
    // The name has to be set before setStyleSheet() below, which reads it back to build the
    // selector for this panel's background.
    setObjectName(u"Panel14"_s);
    // Without this attribute a QWidget subclass does not paint the background its style sheet
    // gives it.
    setAttribute(Qt::WA_StyledBackground);

    m_group = new PictureGroupBox(u"Image19"_s, u"  操作演示  "_s, this);
    m_group->setFixedWidth(200);
    m_install = new QPushButton(u"  安装演示"_s, m_group);
    m_install->setObjectName(u"SpeedButton47"_s);
    m_usage = new QPushButton(u"  使用演示"_s, m_group);
    m_usage->setObjectName(u"SpeedButton49"_s);
    auto* buttons = new QVBoxLayout(m_group);
    buttons->setContentsMargins(16, 34, 16, 16);
    buttons->setSpacing(10);
    for (QPushButton* button : {m_install, m_usage}) {
        // readingPanelStyle() selects the flat button look by this property, so a button without
        // it would keep the default look.
        button->setProperty("entry", true);
        button->setMinimumHeight(34);
        button->setIconSize(QSize(13, 13));
        buttons->addWidget(button);
    }
    // The stretch takes the spare height, which keeps the buttons together at the top.
    buttons->addStretch(1);

    auto* frame = new QWidget(this);
    frame->setObjectName(u"Panel21"_s);
    frame->setAttribute(Qt::WA_StyledBackground);
    m_player = new MediaPlayer(frame);
    m_player->setObjectName(u"mp1"_s);
    auto* frameLayout = new QVBoxLayout(frame);
    frameLayout->setContentsMargins(6, 6, 6, 6);
    frameLayout->addWidget(m_player);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(4);
    layout->addWidget(m_group);
    layout->addWidget(frame, 1);
    setStyleSheet(readingPanelStyle(objectName()) +
                  themed(u"QWidget#Panel21 { background: @screen; border-radius: 3px; }"_s));

    connect(m_install, &QPushButton::clicked, this, &DemoPanel::SpeedButton47Click);
    connect(m_usage, &QPushButton::clicked, this, &DemoPanel::SpeedButton49Click);
    connect(m_player, &MediaPlayer::failed, this, &DemoPanel::mp1Failed);
}

void DemoPanel::SpeedButton2Click() {
    m_window.bringToFront(this);
    m_group->loadPicture(m_state.file(u"skin/bg16.bmp"_s));
    m_install->setIcon(QIcon(loadMaskedPicture(m_state.file(u"skin/reg.bmp"_s))));
    m_usage->setIcon(QIcon(loadMaskedPicture(m_state.file(u"skin/reg2.bmp"_s))));
}

void DemoPanel::SpeedButton47Click() {
    play(u"data/mpg/1.wmv"_s);
}

void DemoPanel::SpeedButton49Click() {
    play(u"data/mpg/3.wmv"_s);
}

void DemoPanel::play(const QString& relative) {
    // From the program folder, whatever the working folder is.
    m_player->setMedium(*fileInFolder(m_state.programFolder, relative));
    m_player->play();
}

void DemoPanel::mp1Failed(const QString& text) {
    m_state.dialogs->inform(u"演示视频无法播放.\n"_s + text, m_state.app_title, Severity::Error);
}

void DemoPanel::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // A spontaneous hide comes from the window system, for instance on minimising, and leaves the
    // video running.
    if (!event->spontaneous()) {
        m_player->stop();
    }
}

}  // namespace zr
