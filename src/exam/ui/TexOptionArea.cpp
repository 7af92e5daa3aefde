/*
 * Lays out the answer options as a scrolling column, each a check box with its wrapped text beside
 * it. showOptions() fills in the texts and setTextPointSize() changes the fonts; both end in
 * relayout(), as does a resize, because each can change how many lines a text takes. Ticks travel
 * apart from the texts through setTicks() and ticks(), so new texts leave the boxes as they were.
 * A user's click only goes out as optionClicked(), after the box has flipped.
 */
#include "exam/ui/TexOptionArea.h"

#include <QCheckBox>
#include <QLabel>
#include <QScrollBar>
#include <QTextLayout>

using namespace Qt::StringLiterals;

namespace zr {

namespace {

constexpr int kBoxLeft = 12;
constexpr int kLabelLeft = 60;
constexpr int kRightMargin = 10;

}  // namespace

TexOptionArea::TexOptionArea(QWidget* parent) : QScrollArea(parent) {
    setObjectName(u"ScrollBox1"_s);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The content keeps the size relayout() gives it; a resizable widget would be fitted to the
    // viewport by the scroll area instead.
    setWidgetResizable(false);
    viewport()->setAutoFillBackground(false);
    setStyleSheet(
        u"QScrollArea#ScrollBox1, QWidget#ScrollBox1Contents"
        u" { background: transparent; }"_s);
    m_content = new QWidget;
    m_content->setObjectName(u"ScrollBox1Contents"_s);
    for (int i = 0; i < kOptionCount; ++i) {
        const QChar letter(char16_t(u'A' + i));
        auto* box = new QCheckBox(QString(letter) + u"、"_s, m_content);
        box->setObjectName(u"cb%1"_s.arg(i + 2));
        // clicked comes from the user and not from setChecked(), so setTicks() raises no
        // optionClicked().
        connect(box, &QCheckBox::clicked, this, [this, i] { Q_EMIT optionClicked(i); });
        m_boxes[std::size_t(i)] = box;
        auto* label = new QLabel(m_content);
        label->setObjectName(u"Label%1"_s.arg(31 + i));
        // Plain text keeps characters such as "<" in an option from being read as markup.
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        m_labels[std::size_t(i)] = label;
    }
    setWidget(m_content);
}

void TexOptionArea::showOptions(const std::array<QString, kOptionCount>& texts) {
    for (int i = 0; i < kOptionCount; ++i) {
        const bool shown = texts[std::size_t(i)] != u"-"_s;
        m_labels[std::size_t(i)]->setText(texts[std::size_t(i)]);
        m_boxes[std::size_t(i)]->setVisible(shown);
        m_labels[std::size_t(i)]->setVisible(shown);
    }
    // Heights depend on the new texts, so they are measured before the scroll bar goes back to the
    // top.
    relayout();
    verticalScrollBar()->setValue(0);
}

void TexOptionArea::setTicks(const OptionTicks& ticks) {
    for (int i = 0; i < kOptionCount; ++i) {
        m_boxes[std::size_t(i)]->setChecked(ticks[std::size_t(i)]);
    }
}

OptionTicks TexOptionArea::ticks() const {
    OptionTicks ticks{};
    for (int i = 0; i < kOptionCount; ++i) {
        ticks[std::size_t(i)] = m_boxes[std::size_t(i)]->isChecked();
    }
    return ticks;
}

void TexOptionArea::setTextPointSize(int points) {
    QFont font = m_content->font();
    font.setPointSize(points);
    for (int i = 0; i < kOptionCount; ++i) {
        m_boxes[std::size_t(i)]->setFont(font);
        m_labels[std::size_t(i)]->setFont(font);
    }
    relayout();
}

// Counts by laying the text out: each createLine() takes the characters that fit the width until
// none are left. QTextLayout does not break at '\n' by itself, so paragraphs are measured one by
// one, and an empty one still counts as a line: "a\n\nb" gives 3 at a wide width.
int TexOptionArea::lineCount(const QFont& font, const QString& text, int width) {
    int lines = 0;
    for (const QString& paragraph : text.split(u'\n')) {
        QTextLayout layout(paragraph, font);
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        int here = 0;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(qMax(1, width));
            ++here;
        }
        layout.endLayout();
        lines += qMax(1, here);
    }
    return qMax(1, lines);
}

void TexOptionArea::resizeEvent(QResizeEvent* event) {
    QScrollArea::resizeEvent(event);
    relayout();
}

void TexOptionArea::relayout() {
    const int width = viewport()->width();
    // A viewport 500 wide leaves 500 - 60 - 10 = 430 for the label; the floor of 40 keeps a very
    // narrow area from giving a zero or negative width.
    const int labelWidth = qMax(40, width - kLabelLeft - kRightMargin);
    int top = kFirstTop;
    for (int i = 0; i < kOptionCount; ++i) {
        QLabel* label = m_labels[std::size_t(i)];
        // A label's height comes from its line count, with a floor of the font's own line
        // spacing so large fonts do not clip; hidden options keep their place.
        const int lineHeight = qMax(kLineHeight, label->fontMetrics().lineSpacing());
        const int height = lineHeight * lineCount(label->font(), label->text(), labelWidth);
        label->setGeometry(kLabelLeft, top, labelWidth, height);
        QCheckBox* box = m_boxes[std::size_t(i)];
        box->setGeometry(kBoxLeft, top, kLabelLeft - kBoxLeft, qMin(height, lineHeight));
        top += height + kGap;
    }
    m_content->resize(width, top);
}

}  // namespace zr
