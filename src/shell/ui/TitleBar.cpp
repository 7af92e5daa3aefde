/*
 * Paints the strip along the window's top and turns clicks on its three picture buttons into
 * signals; the window itself is neither resized nor closed here. Whoever handles the signals
 * reports the result through showMaximised, which picks the middle button's picture and name. That
 * state is remembered because a theme change loads the pictures again and must choose the right
 * one of two.
 */
#include "shell/ui/TitleBar.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QShortcut>
#include <QToolButton>

#include "platform/ui/ArrowKeyGroup.h"
#include "platform/ui/DragHandle.h"
#include "platform/ui/Pictures.h"
#include "platform/ui/Theme.h"

using namespace Qt::StringLiterals;

namespace zr {

TitleBar::TitleBar(const QString& programFolder, QWidget* parent)
    : QWidget(parent), m_skin(programFolder + u"/skin/"_s) {
    setObjectName(u"Panel4"_s);
    setFixedHeight(33);

    auto* picture = new DragHandle(this);
    picture->setObjectName(u"Image2"_s);
    picture->setMinimumWidth(1);
    m_background = loadPicture(m_skin + u"copy.bmp"_s);
    // Passing the remembered state back in loads the middle button's icon again without changing
    // which of the two it shows.
    reloadOnThemeChange(this, [this] {
        m_background = loadPicture(m_skin + u"copy.bmp"_s);
        showMaximised(m_maximised);
        update();
    });

    QToolButton* minimise = frameButton(u"SpeedButton12"_s, u"缩小程序到任务栏"_s, u"spm.bmp"_s);
    m_maximise = frameButton(u"SpeedButton46"_s, u"程序最大化"_s, u"spx.bmp"_s);
    QToolButton* close = frameButton(u"SpeedButton11"_s, u"关闭程序"_s, u"spc.bmp"_s);
    // Pictures only: the screen reader speaks these names, the hints are its descriptions.
    minimise->setAccessibleName(u"最小化"_s);
    m_maximise->setAccessibleName(u"最大化"_s);
    close->setAccessibleName(u"关闭"_s);
    connect(minimise, &QToolButton::clicked, this, &TitleBar::minimiseClicked);
    connect(m_maximise, &QToolButton::clicked, this, &TitleBar::maximiseClicked);
    connect(close, &QToolButton::clicked, this, &TitleBar::closeClicked);
    (new ArrowKeyGroup(this))->setMembers({minimise, m_maximise, close});
    // The keys desktops give leaving a program and using the whole screen; written out, as
    // not every platform names them.
    for (const auto& [key, button] : {std::pair{QKeySequence(Qt::CTRL | Qt::Key_Q), close},
                                      std::pair{QKeySequence(Qt::Key_F11), m_maximise}}) {
        // The shortcut clicks the button, so a key sends the same signal as the mouse. The window
        // context lets it work wherever in the window the focus is.
        auto* shortcut = new QShortcut(key, this);
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, button, &QToolButton::click);
    }

    // The picture spans the bar; the buttons sit over its right end, close 5 pixels from
    // the edge as the frame's own buttons would.
    auto* layout = new QHBoxLayout(this);
    // With no spacing, the buttons and the margin take 3 * 57 + 5 = 176 pixels; in a bar 1000
    // pixels wide the picture gets the other 824.
    layout->setContentsMargins(0, 0, 5, 0);
    layout->setSpacing(0);
    layout->addWidget(picture, 1);
    layout->addWidget(minimise);
    layout->addWidget(m_maximise);
    layout->addWidget(close);
}

QToolButton* TitleBar::frameButton(const QString& name, const QString& hint,
                                   const QString& picture) {
    auto* button = new QToolButton(this);
    button->setObjectName(name);
    button->setToolTip(hint);
    button->setAutoRaise(true);
    button->setFixedSize(57, 33);
    button->setIconSize(QSize(57, 33));
    button->setIcon(QIcon(loadPicture(m_skin + picture)));
    // The maximise button is left out because its picture depends on the window's state: reloading
    // the name captured here would bring back the maximise picture while the window is maximised.
    // showMaximised reloads it instead.
    if (picture != u"spx.bmp"_s) {
        reloadOnThemeChange(button, [this, button, picture] {
            button->setIcon(QIcon(loadPicture(m_skin + picture)));
        });
    }
    button->setStyleSheet(
        themed(u"QToolButton { border: none; padding: 0; }"
               u"QToolButton:hover { background: @pictureHover; }"_s));
    return button;
}

void TitleBar::paintEvent(QPaintEvent*) {
    QPainter(this).drawPixmap(rect(), m_background);
}

void TitleBar::showMaximised(bool maximised) {
    m_maximised = maximised;
    m_maximise->setIcon(QIcon(loadPicture(m_skin + (maximised ? u"spx1.bmp"_s : u"spx.bmp"_s))));
    m_maximise->setAccessibleName(maximised ? u"还原"_s : u"最大化"_s);
}

}  // namespace zr
