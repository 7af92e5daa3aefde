#include "quiz/ui/OptionArea.h"

#include <QCheckBox>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTextLayout>
#include <algorithm>

#include "platform/ui/ArrowKeyGroup.h"

using namespace Qt::StringLiterals;

namespace zr {

OptionArea::OptionArea(const OptionAreaLook& look, QWidget* parent)
    : QScrollArea(parent), m_look(look) {
    setObjectName(u"ScrollBox1"_s);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWidgetResizable(false);
    // The picture of the question box shows through the area and its contents.
    viewport()->setAutoFillBackground(false);
    // The options take the focus, not the area around them: a screen reader names the group
    // and then the option the focus is on.
    setFocusPolicy(Qt::NoFocus);
    setAccessibleName(u"选项"_s);
    setAutoFillBackground(false);
    setStyleSheet(
        u"QScrollArea#ScrollBox1, QWidget#ScrollBox1Contents"
        u" { background: transparent; }"_s);

    m_content = new QWidget;
    m_content->setObjectName(u"ScrollBox1Contents"_s);
    m_content->setAutoFillBackground(false);
    for (int i = 0; i < kOptionCount; ++i) {
        const QChar letter(char16_t(u'A' + i));
        auto* box = new QCheckBox(QString(letter) + u"、"_s, m_content);
        box->setObjectName(look.boxNames[std::size_t(i)]);
        box->setCursor(Qt::PointingHandCursor);
        connect(box, &QCheckBox::clicked, this, [this, i] { Q_EMIT optionClicked(i); });
        m_boxes[std::size_t(i)] = box;

        auto* label = new QLabel(m_content);
        label->setObjectName(look.labelNames[std::size_t(i)]);
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setCursor(Qt::PointingHandCursor);
        label->installEventFilter(this);
        m_labels[std::size_t(i)] = label;
    }
    setWidget(m_content);
    (new ArrowKeyGroup(this))->setMembers({m_boxes.begin(), m_boxes.end()});
}

void OptionArea::showOptions(const std::array<QString, kOptionCount>& texts,
                             const std::array<bool, kOptionCount>& visible) {
    for (std::size_t i = 0; i < kOptionCount; ++i) {
        m_labels[i]->setText(texts[i]);
        // The box shows only its letter; the reader says the option's text with it.
        m_boxes[i]->setAccessibleName(m_boxes[i]->text() + texts[i]);
        m_boxes[i]->setVisible(visible[i]);
        m_labels[i]->setVisible(visible[i]);
    }
    relayout();
    verticalScrollBar()->setValue(0);
    m_content->update();
}

void OptionArea::setTicks(const OptionTicks& ticks) {
    for (std::size_t i = 0; i < kOptionCount; ++i) {
        m_boxes[i]->setChecked(ticks[i]);
    }
}

OptionTicks OptionArea::ticks() const {
    OptionTicks ticks{};
    for (std::size_t i = 0; i < kOptionCount; ++i) {
        ticks[i] = m_boxes[i]->isChecked();
    }
    return ticks;
}

void OptionArea::setTextPointSize(int points) {
    QFont font = m_content->font();
    font.setPointSize(points);
    for (std::size_t i = 0; i < kOptionCount; ++i) {
        m_boxes[i]->setFont(font);
        m_labels[i]->setFont(font);
    }
    relayout();
}

int OptionArea::measureWidth() const {
    return m_look.measureWidth > 0 ? m_look.measureWidth : labelWidth();
}

int OptionArea::lineCount(const QFont& font, const QString& text, int width) {
    if (text.isEmpty()) {
        return 0;
    }
    QString wrapped = text;
    // Line breaks inside an option end a line, as they do on screen.
    wrapped.replace(u"\r\n"_s, QString(QChar::LineSeparator));
    wrapped.replace(u'\n', QChar::LineSeparator);
    QTextLayout layout(wrapped, font);
    QTextOption option;
    // The same wrapping as the word-wrapped labels that show the texts.
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    int lines = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(std::max(1, width));
        ++lines;
    }
    layout.endLayout();
    return lines;
}

int OptionArea::lineHeight(const QFont& font) {
    return std::max(kLineHeight, QFontMetrics(font).lineSpacing());
}

int OptionArea::labelWidth() const {
    return std::max(40, viewport()->width() - m_look.rightMargin - m_look.labelLeft);
}

void OptionArea::relayout() {
    const int width = viewport()->width();
    const int measured = measureWidth();
    int top = m_look.firstTop;
    for (std::size_t i = 0; i < kOptionCount; ++i) {
        QLabel* label = m_labels[i];
        // A hidden option is still measured, so the options after it keep their places.
        const int line = lineHeight(label->font());
        const int height = lineCount(label->font(), label->text(), measured) * line;
        label->setGeometry(m_look.labelLeft, top, labelWidth(), height);
        // The first line of text sits in the middle of its line height, level with the
        // caption of the box beside it.
        label->setContentsMargins(0, (line - QFontMetrics(label->font()).lineSpacing()) / 2, 0, 0);
        m_boxes[i]->setGeometry(m_look.boxLeft, top, m_look.labelLeft - m_look.boxLeft, line);
        top += height + kGap;
    }
    m_content->resize(width, top);
}

void OptionArea::resizeEvent(QResizeEvent* event) {
    QScrollArea::resizeEvent(event);
    relayout();
}

bool OptionArea::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        for (std::size_t i = 0; i < kOptionCount; ++i) {
            if (watched == m_labels[i] && mouse->button() == Qt::LeftButton &&
                m_boxes[i]->isEnabled() &&
                m_labels[i]->rect().contains(mouse->position().toPoint())) {
                m_boxes[i]->click();
                return true;
            }
        }
    }
    return QScrollArea::eventFilter(watched, event);
}

}  // namespace zr
