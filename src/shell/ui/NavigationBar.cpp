/*
 * Builds the row of navigation buttons from one table and gives them their keys. The constructor
 * walks kEntries from left to right, and a row's position there decides both the button's place
 * and its Alt key. No button pointers are kept: button() goes from the enum value to the row's
 * object name and finds the child by it. Buttons start disabled, and code outside the bar fetches
 * them through button() to enable and connect them.
 */
#include "shell/ui/NavigationBar.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QShortcut>
#include <QToolButton>

#include "platform/ui/ArrowKeyGroup.h"
#include "platform/ui/Pictures.h"
#include "platform/ui/Theme.h"

using namespace Qt::StringLiterals;

namespace zr {

namespace {

// The name becomes the button's object name and is what button() searches by, so it has to be
// unique among the rows.
struct NavEntry {
    NavButton button;
    const char16_t* name;
    const char16_t* caption;
    const char16_t* picture;
};

// Left to right, as the user reads them. "首页" is ours: the home panel's lines (the day's
// review) change during a run, and only the start showed them.
constexpr NavEntry kEntries[] = {
    {NavButton::Home, u"homeButton", u"首页", u"bg0.bmp"},
    {NavButton::LoginSettings, u"SpeedButton1", u"登陆设置", u"bg1.bmp"},
    {NavButton::Demos, u"SpeedButton2", u"操作演示", u"bg2.bmp"},
    {NavButton::OnlineCourses, u"SpeedButton5", u"网络课程", u"bg6.bmp"},
    {NavButton::Practice, u"SpeedButton3", u"章节练习", u"bg3.bmp"},
    {NavButton::MockExam, u"SpeedButton4", u"模拟考场", u"bg4.bmp"},
    {NavButton::ExamGuide, u"SpeedButton6", u"考试指南", u"bg5.bmp"},
    {NavButton::AnswerBoard, u"SpeedButton8", u"答疑板 ", u"bg7.bmp"},
    {NavButton::Records, u"SpeedButton9", u"学习进阶", u"bg8.bmp"},
    {NavButton::HelpCentre, u"SpeedButton7", u"帮助中心", u"bg9.bmp"},
};

}  // namespace

NavigationBar::NavigationBar(const QString& programFolder, QWidget* parent) : QWidget(parent) {
    setObjectName(u"Panel1"_s);
    // Margins of 4 above and below plus a button's 73 make exactly 81.
    setFixedHeight(81);
    const QString skin = programFolder + u"/skin/"_s;

    m_background = loadPicture(skin + u"top.bmp"_s);
    // The folder is captured by value because the callback runs after the constructor's locals are
    // gone.
    reloadOnThemeChange(this, [this, skin] {
        m_background = loadPicture(skin + u"top.bmp"_s);
        update();
    });

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 4, 8, 4);
    layout->setSpacing(2);
    QList<QWidget*> buttons;
    for (const NavEntry& entry : kEntries) {
        auto* button = new QToolButton(this);
        button->setObjectName(QString::fromUtf16(entry.name));
        button->setText(QString::fromUtf16(entry.caption));
        const QPixmap picture = loadMaskedPicture(skin + QString::fromUtf16(entry.picture));
        button->setIcon(QIcon(picture));
        // Width and height are capped separately and never enlarged: a 60 by 40 picture gives an
        // icon size of 48 by 40.
        button->setIconSize(picture.size().boundedTo(QSize(48, 44)));
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        button->setAutoRaise(true);
        button->setFixedSize(81, 73);
        button->setEnabled(false);  // each function switches its own button on
        layout->addWidget(button);
        // Alt and the button's place, as tabs are reached in many programs: 1 to 9, then 0.
        const qsizetype place = buttons.size();
        // Place 0 gets Alt+1, place 8 Alt+9 and place 9 Alt+0; an eleventh row would get no key.
        if (place < 10) {
            const int digit = place < 9 ? int(Qt::Key_1) + int(place) : int(Qt::Key_0);
            const QKeySequence key(Qt::ALT | Qt::Key(digit));
            clickOnKey(button, key);
            // Trimmed because a caption may end in a space, which would double the one before the
            // bracket.
            button->setToolTip(button->text().trimmed() + u" ("_s +
                               key.toString(QKeySequence::NativeText) + u')');
        }
        buttons.append(button);
    }
    (new ArrowKeyGroup(this))->setMembers(buttons);
    // Help's own key on every desktop.
    clickOnKey(button(NavButton::HelpCentre), QKeySequence(Qt::Key_F1));
    layout->addStretch(1);
    setStyleSheet(
        themed(u"QToolButton { color: @ink; border: none; border-radius: 6px; }"
               u"QToolButton:hover { background: @tintHover; }"
               u"QToolButton:pressed { background: @tintPressed; }"
               u"QToolButton:disabled { color: @inkDisabled; }"_s));
}

// The shortcut belongs to the bar, so disabling the button does not switch it off; the handler
// therefore tests the button at each press. A button can have several keys, as Help has Alt+0 and
// F1.
void NavigationBar::clickOnKey(QToolButton* button, const QKeySequence& key) {
    auto* shortcut = new QShortcut(key, this);
    shortcut->setContext(Qt::WindowShortcut);
    connect(shortcut, &QShortcut::activated, button, [button] {
        if (button->isEnabled()) {
            button->click();
        }
    });
}

void NavigationBar::paintEvent(QPaintEvent*) {
    QPainter(this).drawPixmap(rect(), m_background);
}

// Works only once the loop in the constructor has named the buttons, which is why F1 is bound
// after it.
QToolButton* NavigationBar::button(NavButton button) const {
    for (const NavEntry& entry : kEntries) {
        if (entry.button == button) {
            return findChild<QToolButton*>(QString::fromUtf16(entry.name),
                                           Qt::FindDirectChildrenOnly);
        }
    }
    return nullptr;
}

}  // namespace zr
