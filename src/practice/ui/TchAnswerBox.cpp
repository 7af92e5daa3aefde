/*
 * Lays out the answer panel of the practice window and fills it with the texts of a question. The
 * correct answer and the explanation are always readable while the panel is shown; the user's two
 * answers share a row of their own, which an opaque frame can hide. That frame is in no layout, so
 * an event filter on the row keeps it at the row's size. Filling in texts and covering them are
 * independent: showAnswer leaves the cover as it is.
 */
#include "practice/ui/TchAnswerBox.h"
#include "platform/ui/Theme.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QTextEdit>

using namespace Qt::StringLiterals;

namespace zr {

namespace {

// All captions share one object name, so a single style rule covers them. Top alignment keeps a
// caption level with the first line of a tall neighbour.
QLabel* caption(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(u"AnswerCaption"_s);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

// Plain text format shows characters such as "<" as they are, where QLabel might otherwise take
// the text for markup.
QLabel* value(const QString& name, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

}  // namespace

TchAnswerBox::TchAnswerBox(QWidget* parent) : QFrame(parent) {
    setObjectName(u"Panel5"_s);
    setAttribute(Qt::WA_StyledBackground);
    // The rules select by object name, so a widget that is renamed loses its colours here.
    setStyleSheet(themed(
        u"QFrame#Panel5 { background: @paper; border: 1px solid @paperBorder; border-radius: 6px; }"
        u"QFrame#Panel1 { background: @paper; border: none; }"
        u"QLabel#AnswerCaption { color: @paperInk; font-weight: bold; }"
        u"QLabel#DBText1 { color: @danger; font-weight: bold; }"
        u"QLabel#DBText9, QLabel#DBText14 { color: @ink; }"
        u"QTextEdit#dbtext16 { background: transparent; border: none; color: @body; }"_s));

    auto* grid = new QGridLayout(this);
    // The explanation stops 20 pixels before the panel's right edge.
    grid->setContentsMargins(12, 10, 20, 8);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(6);

    m_correct = value(u"DBText1"_s, this);
    grid->addWidget(caption(u"【正确答案】"_s, this), 0, 0);
    grid->addWidget(m_correct, 0, 1);

    m_explanation = new QTextEdit(this);
    m_explanation->setObjectName(u"dbtext16"_s);
    m_explanation->setAccessibleName(u"答案解析"_s);
    m_explanation->setReadOnly(true);
    m_explanation->setFrameShape(QFrame::NoFrame);
    m_explanation->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    grid->addWidget(caption(u"【答案解析】"_s, this), 1, 0);
    grid->addWidget(m_explanation, 1, 1);

    // A widget rather than a bare layout, because the cover needs a parent with exactly this row's
    // area.
    m_yoursRow = new QWidget(this);
    auto* row = new QHBoxLayout(m_yoursRow);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    m_yours = value(u"DBText9"_s, m_yoursRow);
    m_first = value(u"DBText14"_s, m_yoursRow);
    row->addWidget(caption(u"【您的答案】"_s, m_yoursRow));
    row->addWidget(m_yours);
    row->addSpacing(40);
    row->addWidget(caption(u"【您以前做过的答案】"_s, m_yoursRow));
    row->addWidget(m_first);
    row->addStretch(1);
    grid->addWidget(m_yoursRow, 2, 0, 1, 2);
    grid->setColumnStretch(1, 1);
    // The explanation row takes the spare height; longer texts scroll inside it.
    grid->setRowStretch(1, 1);

    // Created after the labels and raised, so it lies above them. It is not hidden here, so the
    // row appears covered until setCovered(false).
    m_cover = new QFrame(m_yoursRow);
    m_cover->setObjectName(u"Panel1"_s);
    m_cover->setAttribute(Qt::WA_StyledBackground);
    m_cover->raise();
    m_yoursRow->installEventFilter(this);
    hide();
}

void TchAnswerBox::showAnswer(const QString& correct, const QString& explanation,
                              const QString& yours, const QString& first) {
    m_correct->setText(correct);
    m_explanation->setPlainText(explanation);
    m_yours->setText(yours);
    m_first->setText(first);
}

void TchAnswerBox::setTextPointSize(int points) {
    // The casts give the list one element type, since labels and the text edit differ. The size
    // must be greater than zero, as QFont requires.
    for (QWidget* widget : {static_cast<QWidget*>(m_correct), static_cast<QWidget*>(m_yours),
                            static_cast<QWidget*>(m_explanation)}) {
        QFont font = widget->font();
        font.setPointSize(points);
        widget->setFont(font);
    }
}

void TchAnswerBox::setCovered(bool covered) {
    m_cover->setVisible(covered);
}

// The row already has its new size when the event arrives: resized to 600 by 24, its rect gives
// the cover 0, 0, 600, 24. The event is passed on, so the row still handles it.
bool TchAnswerBox::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_yoursRow && event->type() == QEvent::Resize) {
        m_cover->setGeometry(m_yoursRow->rect());
    }
    return QFrame::eventFilter(watched, event);
}

}  // namespace zr
