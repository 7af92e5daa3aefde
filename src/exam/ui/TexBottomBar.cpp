/*
 * Lays out the answer choice on the left and five buttons on the right, then hands them out
 * through controls(). The bar connects no signals itself, so a click has no effect beyond the
 * radio buttons' own state until the owner connects them.
 */
#include "exam/ui/TexBottomBar.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>

#include "exam/ui/NamedControls.h"

using namespace Qt::StringLiterals;

namespace zr {

TexBottomBar::TexBottomBar(QWidget* parent) : QWidget(parent) {
    setObjectName(u"Panel1"_s);
    setAttribute(Qt::WA_StyledBackground);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 2, 8, 2);
    // An alias of the member, so each assignment below fills the struct that controls() returns.
    Controls& c = m_controls;
    c.choice = new QGroupBox(this);
    c.choice->setObjectName(u"GroupBox1"_s);
    auto* choiceLayout = new QHBoxLayout(c.choice);
    choiceLayout->setContentsMargins(6, 2, 6, 2);
    c.hideAnswer = new QRadioButton(u"不显示答案"_s, c.choice);
    c.hideAnswer->setObjectName(u"RadioButton1"_s);
    // Sharing the group box as parent makes the two radio buttons exclusive; checking this one
    // starts the bar with answers hidden.
    c.hideAnswer->setChecked(true);
    c.showAnswer = new QRadioButton(u"显示答案"_s, c.choice);
    c.showAnswer->setObjectName(u"RadioButton2"_s);
    choiceLayout->addWidget(c.hideAnswer);
    choiceLayout->addWidget(c.showAnswer);
    layout->addWidget(c.choice);
    layout->addStretch(1);
    c.mark = namedButton(u"Button2"_s, u"标记本题"_s, this);
    c.calculator = namedButton(u"Button3"_s, u"计算器"_s, this);
    c.previous = namedButton(u"Button4"_s, u"上一题"_s, this);
    c.choose = namedButton(u"Button5"_s, u"选题"_s, this);
    c.next = namedButton(u"Button6"_s, u"下一题"_s, this);
    // The list order is the order from left to right.
    for (QPushButton* b : {c.mark, c.calculator, c.previous, c.choose, c.next}) {
        layout->addWidget(b);
    }
}

}  // namespace zr
