/*
 * Builds the question page and lays it out by hand: the page itself has no layout, so relayout()
 * computes the rectangles from the page's size. The constructor creates the controls once and
 * keeps them in m_controls, through which the other methods fill, restyle and place them. Text
 * flows in through showQuestion() or showNoQuestion(). A resize or showPicker() leads to
 * relayout(), which may call arrangeButtons() to break the button row in two. The helper classes
 * at the top draw the skin picture and share out the header's width between two names.
 */
#include "practice/ui/TchQuestionPage.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QTextEdit>
#include <algorithm>

#include "platform/ui/Theme.h"
#include "practice/ui/TchAnswerBox.h"
#include "practice/ui/TchQuestionPicker.h"
#include "quiz/ui/OptionArea.h"

using namespace Qt::StringLiterals;

namespace zr {

namespace {

constexpr int kLeft = 15;
constexpr int kHeaderHeight = 40;
constexpr int kButtonRowHeight = 44;
constexpr int kBottomMargin = 12;
constexpr int kSpacing = 10;

// The option boxes da1 … df1 with their texts Label59 … Label64. Every text is measured at
// one width, so an option takes the same lines at every window size.
OptionAreaLook optionLook() {
    OptionAreaLook look;
    for (int i = 0; i < kOptionCount; ++i) {
        // For i = 0 this gives "da1" and "Label59", for i = 5 "df1" and "Label64". The sum u'a' +
        // i is an int, hence the cast back to a character.
        look.boxNames[std::size_t(i)] = u"d"_s + QChar(char16_t(u'a' + i)) + u'1';
        look.labelNames[std::size_t(i)] = u"Label%1"_s.arg(59 + i);
    }
    look.measureWidth = 665;
    return look;
}

// The question box: the skin picture of the question area under the question and options.
class QuestionBackdrop : public QFrame {
public:
    QuestionBackdrop(const QPixmap& picture, QWidget* parent)
        : QFrame(parent), m_picture(picture) {}

    void setPicture(const QPixmap& picture) {
        m_picture = picture;
        update();
    }

protected:
    // The picture is stretched over the whole box, then the base class draws the style sheet's
    // border over it. The inner block ends the first painter before the base class opens its own,
    // as a widget may have only one active painter.
    void paintEvent(QPaintEvent* event) override {
        {
            QPainter painter(this);
            painter.drawPixmap(rect(), m_picture);
        }
        QFrame::paintEvent(event);
    }

private:
    QPixmap m_picture;
};

QPushButton* button(const QString& name, const QString& caption, QWidget* parent) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

// A name that may be cut: it ends in "…" where its room ends.
class NameLabel : public QLabel {
public:
    using QLabel::QLabel;

protected:
    // Only the drawn string is cut. text() stays whole, so sizeHint() still asks for the full
    // width and the name reappears uncut once there is room.
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const QRect room = contentsRect();
        const QString shown = fontMetrics().elidedText(text(), Qt::ElideRight, room.width());
        style()->drawItemText(&painter, room, int(alignment()), palette(), isEnabled(), shown,
                              foregroundRole());
    }
};

// The course and chapter names side by side. On a narrow window they give way to the review
// picture and the figures beside them: the course yields first, down to two fifths of the
// room, and a cut name keeps its whole text as its tooltip.
class HeaderNames : public QWidget {
public:
    HeaderNames(QLabel* course, QLabel* chapter, QWidget* parent)
        : QWidget(parent), m_course(course), m_chapter(chapter) {
        // The labels come in as children of the header. They are moved under this widget because
        // place() sets their geometry in its coordinates.
        course->setParent(this);
        chapter->setParent(this);
    }

    QSize sizeHint() const override {
        return {m_course->sizeHint().width() + kGap + m_chapter->sizeHint().width(),
                std::max(m_course->sizeHint().height(), m_chapter->sizeHint().height())};
    }
    // A minimum width of 0 lets the header row squeeze the names rather than the fixed parts
    // beside them, while the height stays that of the taller name.
    QSize minimumSizeHint() const override { return {0, sizeHint().height()}; }

protected:
    bool event(QEvent* event) override {
        // A new name asks for room here, as the labels lie in no layout.
        if (event->type() == QEvent::LayoutRequest) {
            updateGeometry();
            // A new name does not always change this widget's size, so no resize event can be
            // relied on to share out the room again.
            place();
        }
        return QWidget::event(event);
    }
    void resizeEvent(QResizeEvent*) override { place(); }

private:
    static constexpr int kGap = 10;

    void place() {
        const int room = std::max(0, width() - kGap);
        // With a width of 510 the room is 500. Wishes of 300 and 350 give the course max(200, 150)
        // = 200 and the chapter 300, so both are cut. Wishes of 300 and 150 give the course
        // min(300, 350) = 300, and both show whole.
        const int course = std::min(m_course->sizeHint().width(),
                                    std::max(room * 2 / 5, room - m_chapter->sizeHint().width()));
        m_course->setGeometry(0, 0, course, height());
        m_chapter->setGeometry(course + kGap, 0, room - course, height());
        m_course->setToolTip(m_course->text());
        m_chapter->setToolTip(m_chapter->text());
    }

    QLabel* m_course;
    QLabel* m_chapter;
};

QLabel* headerLabel(const QString& name, QWidget* parent, bool shrinks = false) {
    auto* label = shrinks ? new NameLabel(parent) : new QLabel(parent);
    label->setObjectName(name);
    // Plain text keeps a name that contains markup characters from being read as rich text.
    label->setTextFormat(Qt::PlainText);
    QFont font = label->font();
    font.setPixelSize(16);
    label->setFont(font);
    return label;
}

}  // namespace

void TchQuestionPage::setBackground(const QPixmap& background) {
    // The cast is unchecked and relies on the constructor, which makes m_questionBox a
    // QuestionBackdrop. The member is a plain QWidget because that class is local to this source
    // file.
    static_cast<QuestionBackdrop*>(m_questionBox)->setPicture(background);
}

TchQuestionPage::TchQuestionPage(const QPixmap& background, QWidget* parent) : QWidget(parent) {
    setObjectName(u"Panel3"_s);
    // A plain QWidget subclass does not paint a style sheet background without this attribute. The
    // rules below find their widgets by object name, so a renamed control loses its look.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(
        themed(u"QWidget#Panel3 { background: @panelAlt; }"
               u"QLabel#DBText10 { color: @heading; font-weight: bold; }"
               u"QLabel#DBText11 { color: @inkSoft; }"
               u"QLabel#Label39 { color: @heading; font-weight: bold; }"
               u"QLabel#DBText8 { color: @onAccent; background: @accent; border-radius: 4px;"
               u" padding: 2px 10px; }"
               u"QFrame#QuestionBox { border: 1px solid @line; }"
               u"QFrame#QuestionRule { background: @line; border: none; }"
               u"QTextEdit#DBtext15 { background: transparent; border: none; color: @body; }"_s));
    Controls& c = m_controls;

    m_header = new QWidget(this);
    auto* headerRow = new QHBoxLayout(m_header);
    headerRow->setContentsMargins(4, 0, 4, 0);
    headerRow->setSpacing(10);
    c.course = headerLabel(u"DBText10"_s, m_header, true);
    c.chapter = headerLabel(u"DBText11"_s, m_header, true);
    auto* names = new HeaderNames(c.course, c.chapter, m_header);
    c.kindPicture = new QLabel(m_header);
    c.kindPicture->setObjectName(u"Image1"_s);
    c.kindPicture->hide();
    c.position = headerLabel(u"Label39"_s, m_header);
    c.type = headerLabel(u"DBText8"_s, m_header);
    // The names alone have a stretch, so they take what the picture, position and type leave over.
    headerRow->addWidget(names, 1);
    headerRow->addWidget(c.kindPicture);
    headerRow->addWidget(c.position);
    headerRow->addWidget(c.type);

    m_questionBox = new QuestionBackdrop(background, this);
    m_questionBox->setObjectName(u"QuestionBox"_s);
    c.question = new QTextEdit(m_questionBox);
    c.question->setObjectName(u"DBtext15"_s);
    c.question->setAccessibleName(u"题目"_s);
    c.question->setReadOnly(true);
    c.question->setFrameShape(QFrame::NoFrame);
    // A bar that is always there keeps the wrapping width the same whether or not the question
    // overflows.
    c.question->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Without its own fill the viewport lets the skin picture behind the question show through.
    c.question->viewport()->setAutoFillBackground(false);
    m_rule = new QFrame(m_questionBox);
    m_rule->setObjectName(u"QuestionRule"_s);
    m_rule->setAttribute(Qt::WA_StyledBackground);
    c.options = new OptionArea(optionLook(), m_questionBox);

    c.answerBox = new TchAnswerBox(this);
    m_buttonRow = buildButtonRow();
    c.picker = new TchQuestionPicker(this);
}

QWidget* TchQuestionPage::buildButtonRow() {
    Controls& c = m_controls;
    auto* row = new QWidget(this);
    auto* layout = new QGridLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setHorizontalSpacing(10);
    layout->setVerticalSpacing(8);
    c.showAnswer = button(u"SpeedButton9"_s, u"显示答案"_s, row);
    c.mark = button(u"SpeedButton1"_s, u"标记本题"_s, row);
    c.essence = button(u"SpeedButton4"_s, u"设为精华题目"_s, row);
    c.previous = button(u"SpeedButton2"_s, u"上一题"_s, row);
    c.next = button(u"SpeedButton3"_s, u"下一题"_s, row);
    c.choose = button(u"SpeedButton10"_s, u"选  题"_s, row);
    // The row is handed over as an argument because m_buttonRow is assigned only after this method
    // returns.
    arrangeButtons(row, false);
    return row;
}

void TchQuestionPage::arrangeButtons(QWidget* row, bool twoLines) {
    const Controls& c = m_controls;
    auto* layout = static_cast<QGridLayout*>(row->layout());
    // Taking an item out frees only its place in the grid. The buttons remain children of the row
    // and are added again below.
    while (QLayoutItem* item = layout->takeAt(0)) {
        delete item;
    }
    QPushButton* const onQuestion[] = {c.showAnswer, c.mark, c.essence};
    QPushButton* const moves[] = {c.previous, c.next, c.choose};
    // One line: the moves stand apart from the buttons that act on the question itself. Two
    // lines when the window is too narrow for one, rather than buttons drawn over each other.
    const int movesRow = twoLines ? 1 : 0;
    // On one line the buttons fill columns 1 to 3 and 5 to 7, with column 4 as the gap and columns
    // 0 and 8 stretching to centre them. On two lines both groups share columns 1 to 3, between
    // the stretching columns 0 and 4.
    const int movesStart = twoLines ? 1 : 5;
    layout->setColumnMinimumWidth(4, twoLines ? 0 : 14);
    for (int i = 0; i < 3; ++i) {
        layout->addWidget(onQuestion[i], 0, 1 + i);
        layout->addWidget(moves[i], movesRow, movesStart + i);
    }
    layout->setColumnStretch(0, 1);
    layout->setColumnStretch(twoLines ? 4 : 8, 1);
    // Emptying the grid does not reset column stretches, so the one left by the other arrangement
    // is cleared here.
    layout->setColumnStretch(twoLines ? 8 : 4, 0);
    m_buttonsOnTwoLines = twoLines;
}

void TchQuestionPage::showQuestion(const QuestionView& view, bool rowChanged) {
    const Controls& c = m_controls;
    c.course->setText(view.courseName);
    c.chapter->setText(view.chapterName);
    c.position->setText(view.positionText);
    c.type->setText(view.typeText);
    // An empty type would otherwise leave a bare coloured badge, since the label has its own
    // background and padding.
    c.type->setVisible(!view.typeText.isEmpty());
    if (rowChanged) {
        c.question->setPlainText(view.questionText);
        c.options->showOptions(view.optionTexts, view.optionVisible);
        c.options->setTicks(view.ticks);
    }
    // The answers and the two captions are renewed on every call, because they can change while
    // the same question stays on show.
    c.answerBox->showAnswer(view.correctAnswerText, view.explanation, view.yourAnswer,
                            view.firstAnswer);
    c.mark->setText(view.mark.buttonCaption);
    c.essence->setText(view.essence.buttonCaption);
}

void TchQuestionPage::showNoQuestion() {
    const Controls& c = m_controls;
    c.question->setPlainText(u"本次练习没有题目。"_s);
    c.type->hide();
    // Empty arrays give six blank texts with every option invisible. The type label hidden above
    // comes back with the next showQuestion() that has a type.
    c.options->showOptions({}, {});
    c.options->setTicks({});
}

void TchQuestionPage::setTextPointSize(int points) {
    QFont font = m_controls.question->font();
    font.setPointSize(points);
    m_controls.question->setFont(font);
    m_controls.options->setTextPointSize(points);
    m_controls.answerBox->setTextPointSize(points);
}

// Works inwards from the header at the top and the button row at the bottom, leaving the rest to
// the question box. Showing or hiding the answer box does not resize the page, so that change
// needs a call of its own.
void TchQuestionPage::relayout() {
    const Controls& c = m_controls;
    // The question box is as wide as the side panel's left edge (this page's width) minus 30.
    const int boxWidth = width() - 2 * kLeft;
    m_header->setGeometry(kLeft, kSpacing, boxWidth, kHeaderHeight);
    // The buttons need their own widths plus 64: with widths adding up to 600, a box of 663 pixels
    // already breaks the row in two.
    int oneLine = 14 + 5 * 10;
    for (const QPushButton* b : {c.showAnswer, c.mark, c.essence, c.previous, c.next, c.choose}) {
        oneLine += b->sizeHint().width();
    }
    const bool twoLines = boxWidth < oneLine;
    // The grid is rebuilt only when the number of lines changes, not on each step of a resize.
    if (twoLines != m_buttonsOnTwoLines) {
        arrangeButtons(m_buttonRow, twoLines);
    }
    const int rowHeight = twoLines ? 2 * kButtonRowHeight - 8 : kButtonRowHeight;
    const int rowTop = height() - kBottomMargin - rowHeight;
    m_buttonRow->setGeometry(kLeft, rowTop, boxWidth, rowHeight);
    int bottom = rowTop - kSpacing;
    // isVisibleTo() also holds while the page itself is not yet on screen, where isVisible() would
    // be false and the answer box would get no room.
    if (c.answerBox->isVisibleTo(this)) {
        // About a quarter of the page within limits: a height of 700 gives 182, 500 gives 150 and
        // 1000 gives 240.
        const int answerHeight = std::clamp(height() * 26 / 100, 150, 240);
        c.answerBox->setGeometry(kLeft, bottom - answerHeight, boxWidth, answerHeight);
        bottom -= answerHeight + kSpacing;
    }
    const int boxTop = kSpacing + kHeaderHeight + kSpacing;
    // At height 700 with the answer box shown and one button line, rowTop is 644 and bottom falls
    // from 634 to 442, so the box is 442 - 60 = 382 high. The question then gets 114, the rule
    // lies at 128 and the options run from 134 for 240 pixels.
    m_questionBox->setGeometry(kLeft, boxTop, boxWidth, std::max(120, bottom - boxTop));

    // Question text and options end 20 pixels before the right edge of their box.
    const int innerLeft = 12;
    const int innerWidth = boxWidth - innerLeft - 20;
    const int boxHeight = m_questionBox->height();
    const int questionHeight = std::clamp(boxHeight * 30 / 100, 70, 220);
    c.question->setGeometry(innerLeft, 10, innerWidth, questionHeight);
    m_rule->setGeometry(innerLeft, 10 + questionHeight + 4, innerWidth, 1);
    const int optionsTop = 10 + questionHeight + 10;
    c.options->setGeometry(innerLeft, optionsTop, innerWidth,
                           std::max(40, boxHeight - optionsTop - 8));

    // The panel keeps 20 pixels free on each side: a page 500 wide gives 460 at x = 20, one 1000
    // wide gives the full 600 at x = 200.
    c.picker->resize(std::min(600, width() - 40), std::min(440, height() - 40));
    c.picker->move((width() - c.picker->width()) / 2, (height() - c.picker->height()) / 2);
}

void TchQuestionPage::showPicker() {
    relayout();
    m_controls.picker->show();
    // The panel overlaps its siblings, so it has to be brought to the front of them.
    m_controls.picker->raise();
}

void TchQuestionPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    relayout();
}

}  // namespace zr
