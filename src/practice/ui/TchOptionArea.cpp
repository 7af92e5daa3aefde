#include "practice/ui/TchOptionArea.h"

#include <QCheckBox>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTextLayout>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace zr {

namespace {

constexpr int kBoxLeft = 14;
constexpr int kLabelLeft = 64;
// The option labels stop this far before the right edge of the area.
constexpr int kRightMargin = 20;

}  // namespace

TchOptionArea::TchOptionArea(QWidget* parent) : QScrollArea(parent) {
    setObjectName(u"ScrollBox1"_s);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWidgetResizable(false);
    // The picture of the question box shows through the area and its contents.
    viewport()->setAutoFillBackground(false);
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
        box->setObjectName(u"d"_s + letter.toLower() + u'1');
        box->setCursor(Qt::PointingHandCursor);
        connect(box, &QCheckBox::clicked, this, [this, i] { Q_EMIT optionClicked(i); });
        m_boxes[i] = box;

        auto* label = new QLabel(m_content);
        label->setObjectName(u"Label%1"_s.arg(59 + i));
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setCursor(Qt::PointingHandCursor);
        // A click on the text ticks as a click on the box does.
        label->installEventFilter(this);
        m_labels[i] = label;
    }
    setWidget(m_content);
}

void TchOptionArea::showOptions(const std::array<QString, kOptionCount>& texts,
                                const std::array<bool, kOptionCount>& visible) {
    for (int i = 0; i < kOptionCount; ++i) {
        m_labels[i]->setText(texts[i]);
        m_boxes[i]->setVisible(visible[i]);
        m_labels[i]->setVisible(visible[i]);
    }
    relayout();
    verticalScrollBar()->setValue(0);
    m_content->update();
}

void TchOptionArea::setTicks(const OptionTicks& ticks) {
    for (int i = 0; i < kOptionCount; ++i) {
        m_boxes[i]->setChecked(ticks[i]);
    }
}

OptionTicks TchOptionArea::ticks() const {
    OptionTicks ticks{};
    for (int i = 0; i < kOptionCount; ++i) {
        ticks[i] = m_boxes[i]->isChecked();
    }
    return ticks;
}

void TchOptionArea::setTextPointSize(int points) {
    QFont font = m_content->font();
    font.setPointSize(points);
    for (int i = 0; i < kOptionCount; ++i) {
        m_boxes[i]->setFont(font);
        m_labels[i]->setFont(font);
    }
    relayout();
}

int TchOptionArea::lineCount(const QFont& font, const QString& text) {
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
        line.setLineWidth(kMeasureWidth);
        ++lines;
    }
    layout.endLayout();
    return lines;
}

int TchOptionArea::lineHeight(const QFont& font) {
    return std::max(kLineHeight, QFontMetrics(font).lineSpacing());
}

void TchOptionArea::relayout() {
    const int width = viewport()->width();
    const int labelWidth = std::max(40, width - kRightMargin - kLabelLeft);
    int top = kFirstTop;
    for (int i = 0; i < kOptionCount; ++i) {
        QLabel* label = m_labels[i];
        // A hidden option is still measured, so the options after it keep their places.
        const int line = lineHeight(label->font());
        const int height = lineCount(label->font(), label->text()) * line;
        label->setGeometry(kLabelLeft, top, labelWidth, height);
        // The first line of text sits in the middle of its line height, level with the
        // caption of the box beside it.
        label->setContentsMargins(0, (line - QFontMetrics(label->font()).lineSpacing()) / 2, 0, 0);
        m_boxes[i]->setGeometry(kBoxLeft, top, kLabelLeft - kBoxLeft, line);
        top += height + kGap;
    }
    m_content->resize(width, top);
}

void TchOptionArea::resizeEvent(QResizeEvent* event) {
    QScrollArea::resizeEvent(event);
    relayout();
}

bool TchOptionArea::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        for (int i = 0; i < kOptionCount; ++i) {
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
