/*
 * Asks for a name and password and checks them against the bank. A match accepts the dialog; a
 * mismatch shows a warning and leaves it open for another try, with no limit on attempts.
 * Cancelling goes through one question, and only a yes rejects the dialog, so the caller can tell
 * the two outcomes apart by the dialog's result.
 */
#include "shell/ui/Tuser_lo.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/Dialogs.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Pictures.h"
#include "platform/ui/Theme.h"
#include "shell/Credentials.h"
#include "shell/MainState.h"
#include "shell/ui/LoginFields.h"

using namespace Qt::StringLiterals;

namespace zr {

Tuser_lo::Tuser_lo(MainState& state, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_state(state) {
    setObjectName(u"user_lo"_s);
    setWindowTitle(u"登陆窗口"_s);
    setFixedSize(513, 390);
    setModal(true);
    setStyleSheet(themed(u"QDialog#user_lo { background: @paper; }"_s));

    auto* picture = new QLabel(this);
    picture->setObjectName(u"Image1"_s);
    picture->setFixedWidth(161);
    picture->setAlignment(Qt::AlignCenter);
    const QString portrait = m_state.file(u"skin/man1.bmp"_s);
    picture->setPixmap(loadPicture(portrait));
    reloadOnThemeChange(picture,
                        [picture, portrait] { picture->setPixmap(loadPicture(portrait)); });
    picture->setStyleSheet(themed(
        u"background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 @accent, stop:1 @accentPressed);"_s));

    auto* title = new QLabel(m_state.app_title, this);
    title->setObjectName(u"Label1"_s);
    title->setAlignment(Qt::AlignCenter);
    title->setFont(textFont(27));
    title->setStyleSheet(themed(u"color: @heading;"_s));

    const LoginFields entry(this);
    m_name = entry.name;
    m_password = entry.password;
    auto* login = new QPushButton(u"登陆"_s, this);
    login->setObjectName(u"SpeedButton1"_s);
    // Enter in either text field therefore tries the login, while the cancel button below gives up
    // the automatic default so that it cannot take that key.
    login->setDefault(true);
    auto* cancel = new QPushButton(u"取消"_s, this);
    cancel->setObjectName(u"SpeedButton2"_s);
    cancel->setAutoDefault(false);
    connect(login, &QPushButton::clicked, this, &Tuser_lo::SpeedButton1Click);
    connect(cancel, &QPushButton::clicked, this, &Tuser_lo::SpeedButton2Click);

    QGridLayout* fields = entry.layout;
    fields->setVerticalSpacing(14);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(login);
    buttons->addWidget(cancel);

    auto* right = new QVBoxLayout;
    right->setContentsMargins(24, 30, 30, 30);
    right->addWidget(title);
    // Spare height is shared 1 to 2 with the stretch at the end: of 90 spare pixels, 30 go above
    // the fields and 60 below the buttons.
    right->addStretch(1);
    right->addLayout(fields);
    right->addSpacing(24);
    right->addLayout(buttons);
    right->addStretch(2);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(picture);
    layout->addLayout(right, 1);
}

// Clears both fields at each showing, so nothing typed earlier is left when the same window is
// shown again.
void Tuser_lo::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    m_name->clear();
    m_password->clear();
    m_name->setFocus();
}

void Tuser_lo::SpeedButton1Click() {
    if (checkLogin(m_state.bank(), m_name->text(), m_password->text())) {
        accept();
        return;
    }
    m_state.dialogs->inform(
        u"错误用户名或是密码,请重新输入...\r\n\n如果您是本机使用用户,请勿操作,以免影响该机学习计划"_s,
        u"警告信息"_s, Severity::Warning);
    // Selecting the name lets the next typing replace it; the password is left as typed, so a slip
    // in the name alone is quickly mended.
    m_name->selectAll();
    m_name->setFocus();
}

void Tuser_lo::SpeedButton2Click() {
    if (m_state.dialogs->askYesNo(u"确定退出程序吗..."_s, u"提示信息"_s)) {
        // The base class is named on purpose: a plain reject() would run the override below, which
        // calls this method again and would ask without end.
        QDialog::reject();
    }
}

// QDialog's close handling calls reject() and ignores the close if the window is still visible, so
// answering no keeps it open.
void Tuser_lo::reject() {
    SpeedButton2Click();
}

}  // namespace zr
