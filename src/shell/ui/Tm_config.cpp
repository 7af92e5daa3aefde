/*
 * Lets the user switch the login on or off, set its name and password, and pick the colours. The
 * constructor fills the tick from the settings held in the shared state, and each showing reads
 * the name from the bank. The login fields are written only when the apply button is pressed,
 * whereas the colour row acts at once. While a message box is open, both ways of closing are
 * blocked.
 */
#include "shell/ui/Tm_config.h"

#include <QCloseEvent>

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "platform/Dialogs.h"
#include "platform/ui/Pictures.h"
#include "platform/ui/Theme.h"
#include "shell/Credentials.h"
#include "shell/MainState.h"
#include "shell/ui/LoginFields.h"
#include "shell/ui/ThemeSetting.h"

using namespace Qt::StringLiterals;

namespace zr {

Tm_config::Tm_config(MainState& state, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowStaysOnTopHint),
      m_state(state) {
    setObjectName(u"m_config"_s);
    // Closing destroys the object, so it has to be created with new, and pointers to it are dead
    // afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(u"系统设置"_s);
    setFixedSize(409, 264);
    m_background = loadPicture(m_state.file(u"skin/bg20.bmp"_s));
    reloadOnThemeChange(this, [this] {
        m_background = loadPicture(m_state.file(u"skin/bg20.bmp"_s));
        update();
    });

    auto* note1 = new QLabel(u"注意：此设置为了防止别人恶意登陆，扰乱您的正常学习评估，"_s, this);
    auto* note2 = new QLabel(u"但若密码丢失，则无法找回，请谨慎设置！"_s, this);
    for (QLabel* note : {note1, note2}) {
        note->setStyleSheet(themed(u"color: @danger; background: transparent;"_s));
    }
    m_enabled = new QCheckBox(u"设置用户登陆"_s, this);
    m_enabled->setObjectName(u"CheckBox1"_s);
    // Only a local helper: the pointers copied from it are what the later methods use, and its
    // layout is placed further down.
    const LoginFields login(this);
    m_name = login.name;
    m_password = login.password;
    auto* apply = new QPushButton(u"应用"_s, this);
    apply->setObjectName(u"Button2"_s);
    auto* leave = new QPushButton(u"退出"_s, this);
    leave->setObjectName(u"Button1"_s);
    // Keeps Enter in a text field from pressing this button; the apply button keeps the dialog's
    // automatic default and takes it.
    leave->setAutoDefault(false);
    connect(m_enabled, &QCheckBox::toggled, this, &Tm_config::CheckBox1Click);
    connect(apply, &QPushButton::clicked, this, &Tm_config::Button2Click);
    connect(leave, &QPushButton::clicked, this, &Tm_config::close);
    setStyleSheet(themed(
        u"QLineEdit { background: @surface; } QLineEdit:disabled { background: @disabledFill; }"
        u"QCheckBox, QLabel { background: transparent; }"_s));

    QGridLayout* fields = login.layout;
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(apply);
    buttons->addWidget(leave);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 14, 20, 14);
    layout->addWidget(note1);
    layout->addWidget(note2);
    layout->addSpacing(6);
    layout->addWidget(m_enabled);
    layout->addLayout(fields);
    layout->addLayout(themeChoiceRow(settingsPath(m_state.programFolder), this));
    layout->addStretch(1);
    layout->addLayout(buttons);
    // The colour choice is made after the buttons; Tab still goes down the window.
    if (auto* choice = findChild<QWidget*>(u"ThemeChoice"_s)) {
        setTabOrder(m_password, choice);
        setTabOrder(choice, apply);
        setTabOrder(apply, leave);
    }

    // Only "F" counts as off, so any other value the run started with shows the box ticked.
    m_enabled->setChecked(m_state.settings.user_logon != u"F"_s);
    // A new check box starts unticked, so setting it to off emits no toggled signal. Without this
    // direct call the name and password would stay enabled when the login is off.
    CheckBox1Click();
    if (const QScreen* screen = this->screen()) {
        // move() sets the top left corner, hence the subtraction of the window's own centre. On a
        // free area of 1920 by 1040 at the origin that is (959, 519) - (204, 131) = (755, 388).
        move(screen->availableGeometry().center() - rect().center());
    }
}

void Tm_config::CheckBox1Click() {
    const bool on = m_enabled->isChecked();
    m_name->setEnabled(on);
    m_password->setEnabled(on);
}

void Tm_config::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The password field starts empty at each showing, so a stored password is not displayed; the
    // name is filled in only while the box is ticked.
    m_password->clear();
    m_name->setText(m_enabled->isChecked() ? storedLoginName(m_state.bank()) : QString());
}

void Tm_config::closeEvent(QCloseEvent* event) {
    // Closing deletes the window, and with it a message box it may still be showing.
    if (m_state.dialogs->isShowing()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

// Escape calls this directly without a close event, so the check in closeEvent has to be repeated
// here.
void Tm_config::reject() {
    if (!m_state.dialogs->isShowing()) {
        QDialog::reject();
    }
}

void Tm_config::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), themeColour(ColourRole::Paper));
    painter.drawPixmap(rect(), m_background);
}

// The tick is stored together with both texts, even when the fields are disabled. The window stays
// open, and the message appears only once the store call has returned.
void Tm_config::Button2Click() {
    storeLoginSettings(m_state.bank(), settingsPath(m_state.programFolder), m_enabled->isChecked(),
                       m_name->text(), m_password->text());
    m_state.dialogs->inform(u"            成功修改...             "_s, u"信息提示"_s);
}

}  // namespace zr
