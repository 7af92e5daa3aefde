// The controls of the exam window and where they sit; answering is in Tex_page.cpp, the
// clocks and the end of an exam in TexPageTiming.cpp.
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTableWidget>

#include "exam/ui/CalculatorWindow.h"
#include "exam/ui/NamedControls.h"
#include "exam/ui/TexAnswerSheet.h"
#include "exam/ui/TexBottomBar.h"
#include "exam/ui/TexCandidateCard.h"
#include "exam/ui/TexInformationBox.h"
#include "exam/ui/TexQuestionArea.h"
#include "exam/ui/Tex_page.h"
#include "platform/ui/AnswerShortcuts.h"
#include "platform/ui/Pictures.h"
#include "platform/ui/Theme.h"
#include "quiz/ui/OptionArea.h"

using namespace Qt::StringLiterals;

namespace zr {

namespace {

constexpr int kMargin = 10;
constexpr int kTopHeight = 48;
constexpr int kInfoWidth = 240;
constexpr int kBottomHeight = 56;

}  // namespace

// Creates every control as a child of the window, which therefore deletes them, and connects them
// to the handlers. It has to finish before the first resizeEvent(), which uses these pointers
// without checking them.
void Tex_page::buildControls() {
    // Rules with "#" match object names, so renaming a control drops its look. They also outrank
    // the plain type rules: the buttons in Panel1 get a minimum width of 56 instead of 64.
    setStyleSheet(themed(
        u"QPushButton { color: @onAccent; border: 1px solid @accentBorder; border-radius: 5px;"
        u" padding: 5px 10px; min-width: 64px; background: qlineargradient(x1:0, y1:0, x2:0,"
        u" y2:1, stop:0 @accentLight, stop:1 @accent); }"
        u"QPushButton:hover { background: @accentHover; }"
        u"QPushButton:pressed { background: @accentPressed; }"
        u"QPushButton#Button1 { border-color: @warmBorder; background: qlineargradient("
        u"x1:0, y1:0, x2:0, y2:1, stop:0 @warmLight, stop:1 @warm); }"
        u"QLabel { color: @ink; background: transparent; }"
        u"QLabel#Label1 { color: @onAccent; font-weight: bold; font-size: 20px; }"
        u"QLabel#Label3 { color: @onAccent; font-weight: bold; }"
        u"QLabel#Label5 { color: @onAccent; }"
        u"QWidget#Panel6, QWidget#Panel3 { background: @surfaceTint; border: 1px solid "
        u"@lineStrong; border-radius: 4px; }"
        u"QWidget#Panel1 { background: @panelAlt; border: 1px solid @lineStrong;"
        u" border-radius: 4px; }"
        // Narrow enough that the whole show/hide choice fits beside them at the least size.
        u"QWidget#Panel1 QPushButton { min-width: 56px; }"
        u"QWidget#Panel5 { background: @paper; border-top: 1px solid @paperBorder; }"
        u"QWidget#Panel5 QLabel { color: @paperInk; }"
        u"QWidget#Panel2 { background: @paper; }"
        u"QGroupBox { color: @ink; font-weight: bold; border: 1px solid @lineStrong;"
        u" border-radius: 5px; margin-top: 10px; background: @surfaceTint; }"
        u"QGroupBox::title { subcontrol-origin: margin; left: 10px; padding: 0 4px; }"
        u"QGroupBox#GroupBox2 { background: @accent; }"
        u"QGroupBox#GroupBox2 QLabel, QGroupBox#GroupBox2::title { color: @onAccent; }"
        u"QTextEdit { background: @surface; color: @body; border: 1px solid @line; }"_s));

    m_candidate = namedButton(u"SpeedButton2"_s, u"考生信息"_s, this);
    m_candidate->setIcon(loadMaskedPicture(m_state.file(u"skin/man.bmp"_s)));
    connect(m_candidate, &QPushButton::clicked, this, &Tex_page::SpeedButton2Click);

    m_question = new TexQuestionArea(this);
    // The boxes flip themselves on a click; optionClick() then replaces the ticks by what the
    // question type allows.
    connect(m_question->options(), &OptionArea::optionClicked, this, &Tex_page::optionClick);

    m_bottom = new TexBottomBar(this);
    const TexBottomBar::Controls& bar = m_bottom->controls();
    // clicked does not fire when code calls setChecked(), which is why the moves call
    // RadioButton1Click() themselves after switching the choice back to hidden.
    connect(bar.hideAnswer, &QRadioButton::clicked, this, &Tex_page::RadioButton1Click);
    connect(bar.showAnswer, &QRadioButton::clicked, this, &Tex_page::RadioButton2Click);
    connect(bar.mark, &QPushButton::clicked, this, &Tex_page::Button2Click);
    connect(bar.calculator, &QPushButton::clicked, this, &Tex_page::Button3Click);
    connect(bar.previous, &QPushButton::clicked, this, &Tex_page::Button4Click);
    connect(bar.choose, &QPushButton::clicked, this, &Tex_page::Button5Click);
    connect(bar.next, &QPushButton::clicked, this, &Tex_page::Button6Click);

    m_info = new TexInformationBox(this);
    m_handIn = namedButton(u"Button1"_s, u"交卷"_s, this);
    connect(m_handIn, &QPushButton::clicked, this, &Tex_page::Button1Click);
    m_cancel = namedButton(u"Button7"_s, u"取消"_s, this);
    connect(m_cancel, &QPushButton::clicked, this, &Tex_page::Button7Click);
    // The information column stands beside the question, above the bottom bar.
    setTabOrder(m_question->options()->box(kOptionCount - 1), m_handIn);
    // setTabOrder() places its second widget right after its first, so these calls in this order
    // chain the last option box, hand-in and cancel.
    setTabOrder(m_handIn, m_cancel);
    m_hint = namedLabel(u"Label5"_s,
                        u"建议您全部做完后点击\"交卷\"后再查看相应得分，答案，解析等信息"_s, this);
    m_hint->setWordWrap(true);

    // The sheet and the card are made after the panels they cover, since later siblings stack on
    // top.
    m_sheet = new TexAnswerSheet(this);
    // The size is fixed here; resizeEvent() only centres the sheet. In a window of 1024 by 740 it
    // lands at (232, 160).
    m_sheet->resize(560, 420);
    m_sheet->hide();
    connect(m_sheet, &TexAnswerSheet::rowPicked, this, &Tex_page::DBGrid1RowPicked);
    connect(m_sheet->closeButton(), &QPushButton::clicked, this, &Tex_page::SpeedButton1Click);
    connect(m_sheet->grid(), &QAbstractItemView::doubleClicked, this, &Tex_page::SpeedButton1Click);

    m_card = new TexCandidateCard(this);
    m_card->hide();

    // Never shown; a click on it judges the shown question.
    QPushButton* checkAnswer = namedButton(u"check_answer"_s, QString(), this);
    checkAnswer->hide();
    connect(checkAnswer, &QPushButton::clicked, this, &Tex_page::check_answerClick);

    // The shortcuts work on the same buttons as the mouse, so both take the same path through the
    // handlers. The empty first member is the option list, filled below from A onward, so its
    // index is the option number.
    AnswerButtons keys{{}, bar.next, bar.previous, bar.mark, bar.showAnswer};
    for (int option = 0; option < kOptionCount; ++option) {
        keys.options.append(m_question->options()->box(option));
    }
    installAnswerShortcuts(this, keys);
}

// Button3Click() calls this once for a newly made calculator, after adjustSize(), because the
// place depends on its size. All rectangles here are in screen coordinates.
void Tex_page::placeCalculator() {
    // Beside this window where the screen has room; otherwise at its lower right, over the
    // free end of the information column, and above the bottom bar when it would reach the
    // show/hide choice or the moves. Always inside the screen's free area.
    const QRect available = screen()->availableGeometry();
    const QRect window = frameGeometry();
    // Only the part of the window on the screen counts, so a window hanging over the edge does not
    // drag the calculator out with it.
    const QRect shown = window & available;
    QRect place(QPoint(0, 0), m_calculator->frameGeometry().size());
    // With the window's right edge at 1023, a calculator 300 wide and the screen ending at 1919,
    // 1023 + 10 + 300 = 1333 fits. For a window filling that screen the sum is 2229, and the other
    // branch is taken.
    if (window.right() + kMargin + place.width() <= available.right()) {
        place.moveBottomLeft(QPoint(window.right() + kMargin, shown.bottom()));
    } else {
        place.moveBottomRight(shown.bottomRight() - QPoint(kMargin, kMargin));
        // The bar's own position is relative to this window, so it is mapped to the screen before
        // the two are compared.
        const QRect bar(m_bottom->mapToGlobal(QPoint(0, 0)), m_bottom->size());
        if (place.intersects(bar)) {
            place.moveBottom(bar.top() - kMargin);
        }
    }
    // The top and left limits come last and win: a calculator too tall or wide for the screen
    // keeps its upper left corner in view.
    place.moveTop(qMax(place.top(), available.top()));
    place.moveLeft(qMax(place.left(), available.left()));
    m_calculator->move(place.topLeft());
}

// Places everything by hand, as the window has no layout. At 1024 by 740 the information column
// starts at 1024 - 240 - 10 = 774, the main part is 754 wide and the bottom bar starts at 740 - 56
// - 10 = 674.
void Tex_page::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const int w = width();
    const int h = height();
    const int infoLeft = w - kInfoWidth - kMargin;
    m_info->setGeometry(infoLeft, kTopHeight + kMargin, kInfoWidth, 280);
    // Each control in this column is placed from the one above, so the order matters.
    // QRect::bottom() is top + height - 1, here 58 + 280 - 1 = 337, which puts the button at 353.
    m_handIn->setGeometry(infoLeft + 8, m_info->geometry().bottom() + 16, 80, 32);
    m_cancel->setGeometry(infoLeft + 8 + 88, m_handIn->y(), 80, 32);
    m_candidate->setGeometry(infoLeft, 8, kInfoWidth, 32);
    m_hint->setGeometry(infoLeft, m_handIn->geometry().bottom() + 16, kInfoWidth, 60);

    const int left = kMargin;
    const int mainWidth = infoLeft - 10 - left;
    const int questionTop = kTopHeight + kMargin;
    const int bottomTop = h - kBottomHeight - kMargin;
    // The area starts at the window's top because it holds the heading line too; this also makes
    // questionTop the same number in both coordinate systems.
    m_question->setGeometry(left, 0, mainWidth, bottomTop - kMargin);
    // arrange() reads the area's own width and height, so it must follow setGeometry(). At a
    // height of 740 the question box gets (740 - 58) / 4 = 170.
    m_question->arrange(questionTop, qMax(120, (h - questionTop) / 4));
    m_bottom->setGeometry(left, bottomTop, mainWidth, kBottomHeight);

    m_sheet->move((w - m_sheet->width()) / 2, qMax(0, (h - m_sheet->height()) / 2));
    m_card->move((w - m_card->width()) / 2, qMax(0, (h - m_card->height()) / 2));
}

}  // namespace zr
