/*
 * Builds a three-row grid once in the constructor and afterwards changes just its texts, font size
 * and cover. showAnswer fills all three values together, including the user's own, whether or not
 * the cover is up. The cover therefore hides the answer by lying on it, not by holding it back,
 * and setCovered can reveal it without a new showAnswer call.
 */
#include "exam/ui/TexAnswerBox.h"

#include <QGridLayout>
#include <QHBoxLayout>

#include "exam/ui/NamedControls.h"

using namespace Qt::StringLiterals;

namespace zr {

TexAnswerBox::TexAnswerBox(QWidget* parent) : QWidget(parent) {
    setObjectName(u"Panel5"_s);
    setAttribute(Qt::WA_StyledBackground);
    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(u"【正确答案】"_s, this), 0, 0);
    m_correct = namedLabel(u"DBText1"_s, QString(), this);
    grid->addWidget(m_correct, 0, 1);
    grid->addWidget(new QLabel(u"【答案解析】"_s, this), 1, 0, Qt::AlignTop);
    m_explanation = namedMemo(u"DBMemo2"_s, this);
    m_explanation->setAccessibleName(u"答案解析"_s);
    m_explanation->setFixedHeight(80);
    grid->addWidget(m_explanation, 1, 1);
    // The user's own answer sits under a plain cover during an exam.
    auto* own = new QWidget(this);
    auto* ownLayout = new QHBoxLayout(own);
    ownLayout->setContentsMargins(0, 0, 0, 0);
    ownLayout->addWidget(new QLabel(u"【您的答案】"_s, own));
    m_yours = namedLabel(u"DBText9"_s, QString(), own);
    ownLayout->addWidget(m_yours, 1);
    grid->addWidget(own, 2, 0, 1, 2);
    // Shares row 2 and both columns with the user's answer; as the later sibling it stacks on top,
    // so the creation order matters. It starts uncalled for by setCovered, yet appears with the
    // box.
    m_cover = new QWidget(this);
    m_cover->setObjectName(u"Panel2"_s);
    m_cover->setAttribute(Qt::WA_StyledBackground);
    grid->addWidget(m_cover, 2, 0, 1, 2);
    grid->setColumnStretch(1, 1);
    hide();
}

void TexAnswerBox::showAnswer(const QString& correct, const QString& explanation,
                              const QString& yours) {
    m_correct->setText(correct);
    m_explanation->setPlainText(explanation);
    m_yours->setText(yours);
}

// Starts from the box's own font, so family and style carry over and the captions keep their size.
// QFont needs a value above zero.
void TexAnswerBox::setTextPointSize(int points) {
    QFont text = font();
    text.setPointSize(points);
    for (QWidget* w : std::initializer_list<QWidget*>{m_explanation, m_yours, m_correct}) {
        w->setFont(text);
    }
}

void TexAnswerBox::setCovered(bool covered) {
    m_cover->setVisible(covered);
}

}  // namespace zr
