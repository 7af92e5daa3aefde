// The controls of the exam window and where they sit; answering is in Tex_page.cpp, the
// clocks and the end of an exam in TexPageTiming.cpp.
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTableWidget>
#include <QTextEdit>
#include <QVBoxLayout>

#include "exam/ui/CalculatorWindow.h"
#include "exam/ui/TexAnswerSheet.h"
#include "exam/ui/Tex_page.h"
#include "platform/ui/AnswerShortcuts.h"
#include "platform/ui/Pictures.h"
#include "platform/ui/Theme.h"
#include "quiz/ui/OptionArea.h"

using namespace Qt::StringLiterals;

namespace zr {

namespace {

// The option boxes cb2 … cb7 with their texts Label31 … Label36, measured at their own width.
OptionAreaLook optionLook() {
    OptionAreaLook look;
    for (int i = 0; i < kOptionCount; ++i) {
        look.boxNames[std::size_t(i)] = u"cb%1"_s.arg(i + 2);
        look.labelNames[std::size_t(i)] = u"Label%1"_s.arg(31 + i);
    }
    look.boxLeft = 12;
    look.labelLeft = 60;
    look.rightMargin = 10;
    look.firstTop = 8;
    return look;
}

constexpr int kMargin = 10;
constexpr int kTopHeight = 48;
constexpr int kInfoWidth = 240;
constexpr int kBottomHeight = 56;

QLabel* named(const QString& name, const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

QPushButton* button(const QString& name, const QString& text, QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    return b;
}

QTextEdit* memo(const QString& name, QWidget* parent) {
    auto* m = new QTextEdit(parent);
    m->setObjectName(name);
    m->setReadOnly(true);
    m->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    return m;
}

}  // namespace

void Tex_page::buildControls() {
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

    m_type = named(u"Label1"_s, QString(), this);
    m_status = named(u"Label3"_s, QString(), this);
    m_banner = named(u"Image3"_s, QString(), this);
    m_candidate = button(u"SpeedButton2"_s, u"考生信息"_s, this);
    m_candidate->setIcon(loadMaskedPicture(m_state.file(u"skin/man.bmp"_s)));
    connect(m_candidate, &QPushButton::clicked, this, &Tex_page::SpeedButton2Click);

    m_questionPanel = new QWidget(this);
    m_questionPanel->setObjectName(u"Panel6"_s);
    m_questionPanel->setAttribute(Qt::WA_StyledBackground);
    auto* questionLayout = new QVBoxLayout(m_questionPanel);
    questionLayout->addWidget(named(u"Label2"_s, u"题干:"_s, m_questionPanel));
    m_question = memo(u"DBMemo1"_s, m_questionPanel);
    questionLayout->addWidget(m_question);

    m_optionsPanel = new QWidget(this);
    m_optionsPanel->setObjectName(u"Panel3"_s);
    m_optionsPanel->setAttribute(Qt::WA_StyledBackground);
    auto* optionsLayout = new QVBoxLayout(m_optionsPanel);
    optionsLayout->addWidget(named(u"Label4"_s, u"备选答案"_s, m_optionsPanel));
    m_options = new OptionArea(optionLook(), m_optionsPanel);
    connect(m_options, &OptionArea::optionClicked, this, &Tex_page::optionClick);
    optionsLayout->addWidget(m_options, 1);
    optionsLayout->addWidget(buildAnswerPanel());

    m_bottom = buildBottomBar();
    m_info = qobject_cast<QGroupBox*>(buildInformation());
    m_handIn = button(u"Button1"_s, u"交卷"_s, this);
    connect(m_handIn, &QPushButton::clicked, this, &Tex_page::Button1Click);
    m_cancel = button(u"Button7"_s, u"取消"_s, this);
    connect(m_cancel, &QPushButton::clicked, this, &Tex_page::Button7Click);
    m_hint = named(u"Label5"_s, u"建议您全部做完后点击\"交卷\"后再查看相应得分，答案，解析等信息"_s,
                   this);
    m_hint->setWordWrap(true);

    m_sheet = new TexAnswerSheet(this);
    m_sheet->resize(560, 420);
    m_sheet->hide();
    connect(m_sheet, &TexAnswerSheet::rowPicked, this, &Tex_page::DBGrid1RowPicked);
    connect(m_sheet->closeButton(), &QPushButton::clicked, this, &Tex_page::SpeedButton1Click);
    connect(m_sheet->grid(), &QAbstractItemView::doubleClicked, this, &Tex_page::SpeedButton1Click);

    m_card = qobject_cast<QGroupBox*>(buildCandidateCard());
    m_card->hide();

    m_checkAnswer = button(u"check_answer"_s, QString(), this);
    m_checkAnswer->hide();
    connect(m_checkAnswer, &QPushButton::clicked, this, &Tex_page::check_answerClick);

    AnswerButtons keys{{},
                       findChild<QPushButton*>(u"Button6"_s),
                       findChild<QPushButton*>(u"Button4"_s),
                       findChild<QPushButton*>(u"Button2"_s),
                       m_showAnswer};
    for (int option = 0; option < kOptionCount; ++option) {
        keys.options.append(m_options->box(option));
    }
    installAnswerShortcuts(this, keys);
}

QWidget* Tex_page::buildAnswerPanel() {
    m_answerPanel = new QWidget(m_optionsPanel);
    m_answerPanel->setObjectName(u"Panel5"_s);
    m_answerPanel->setAttribute(Qt::WA_StyledBackground);
    auto* grid = new QGridLayout(m_answerPanel);
    grid->addWidget(new QLabel(u"【正确答案】"_s, m_answerPanel), 0, 0);
    m_correct = named(u"DBText1"_s, QString(), m_answerPanel);
    grid->addWidget(m_correct, 0, 1);
    grid->addWidget(new QLabel(u"【答案解析】"_s, m_answerPanel), 1, 0, Qt::AlignTop);
    m_explanation = memo(u"DBMemo2"_s, m_answerPanel);
    m_explanation->setFixedHeight(80);
    grid->addWidget(m_explanation, 1, 1);
    // The user's own answer sits under a plain cover during an exam.
    auto* own = new QWidget(m_answerPanel);
    auto* ownLayout = new QHBoxLayout(own);
    ownLayout->setContentsMargins(0, 0, 0, 0);
    ownLayout->addWidget(new QLabel(u"【您的答案】"_s, own));
    m_yourAnswer = named(u"DBText9"_s, QString(), own);
    ownLayout->addWidget(m_yourAnswer, 1);
    grid->addWidget(own, 2, 0, 1, 2);
    m_cover = new QWidget(m_answerPanel);
    m_cover->setObjectName(u"Panel2"_s);
    m_cover->setAttribute(Qt::WA_StyledBackground);
    grid->addWidget(m_cover, 2, 0, 1, 2);
    grid->setColumnStretch(1, 1);
    m_answerPanel->hide();
    return m_answerPanel;
}

QWidget* Tex_page::buildBottomBar() {
    auto* bar = new QWidget(this);
    bar->setObjectName(u"Panel1"_s);
    bar->setAttribute(Qt::WA_StyledBackground);
    auto* layout = new QHBoxLayout(bar);
    layout->setContentsMargins(8, 2, 8, 2);
    m_choice = new QGroupBox(bar);
    m_choice->setObjectName(u"GroupBox1"_s);
    auto* choiceLayout = new QHBoxLayout(m_choice);
    choiceLayout->setContentsMargins(6, 2, 6, 2);
    m_hideAnswer = new QRadioButton(u"不显示答案"_s, m_choice);
    m_hideAnswer->setObjectName(u"RadioButton1"_s);
    m_hideAnswer->setChecked(true);
    m_showAnswer = new QRadioButton(u"显示答案"_s, m_choice);
    m_showAnswer->setObjectName(u"RadioButton2"_s);
    connect(m_hideAnswer, &QRadioButton::clicked, this, &Tex_page::RadioButton1Click);
    connect(m_showAnswer, &QRadioButton::clicked, this, &Tex_page::RadioButton2Click);
    choiceLayout->addWidget(m_hideAnswer);
    choiceLayout->addWidget(m_showAnswer);
    layout->addWidget(m_choice);
    layout->addStretch(1);
    const std::pair<QString, QString> buttons[] = {{u"Button2"_s, u"标记本题"_s},
                                                   {u"Button3"_s, u"计算器"_s},
                                                   {u"Button4"_s, u"上一题"_s},
                                                   {u"Button5"_s, u"选题"_s},
                                                   {u"Button6"_s, u"下一题"_s}};
    void (Tex_page::*handlers[])() = {&Tex_page::Button2Click, &Tex_page::Button3Click,
                                      &Tex_page::Button4Click, &Tex_page::Button5Click,
                                      &Tex_page::Button6Click};
    for (std::size_t i = 0; i < std::size(buttons); ++i) {
        QPushButton* b = button(buttons[i].first, buttons[i].second, bar);
        connect(b, &QPushButton::clicked, this, handlers[i]);
        layout->addWidget(b);
    }
    return bar;
}

QWidget* Tex_page::buildInformation() {
    auto* box = new QGroupBox(u" 考试信息 "_s, this);
    box->setObjectName(u"GroupBox2"_s);
    auto* grid = new QGridLayout(box);
    grid->setVerticalSpacing(10);
    m_course = named(u"DBText8"_s, QString(), box);
    m_paper = named(u"DBText10"_s, QString(), box);
    m_startTime = named(u"Label8"_s, QString(), box);
    m_remaining = named(u"Label9"_s, QString(), box);
    m_used = named(u"Label12"_s, QString(), box);
    m_marked = named(u"Label14"_s, u"未标记"_s, box);
    const std::pair<QString, QLabel*> rows[] = {
        {u"考试科目:"_s, m_course},    {u"试卷名称:"_s, m_paper}, {u"开考时间:"_s, m_startTime},
        {u"剩余时间:"_s, m_remaining}, {u"已用时间:"_s, m_used},  {u"是否标记:"_s, m_marked}};
    int row = 0;
    for (const auto& [caption, value] : rows) {
        grid->addWidget(new QLabel(caption, box), row, 0, Qt::AlignTop);
        // Each value starts on its caption's line; a long one wraps below it.
        value->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        value->setWordWrap(value != m_marked);
        // The mark keeps its own width, so its tag is as wide as its word.
        grid->addWidget(value, row++, 1,
                        value == m_marked ? Qt::AlignLeft | Qt::AlignTop : Qt::Alignment());
    }
    grid->setColumnStretch(1, 1);
    return box;
}

QWidget* Tex_page::buildCandidateCard() {
    auto* card = new QGroupBox(u" 考生基本信息 "_s, this);
    card->setObjectName(u"gb88"_s);
    card->setFocusPolicy(Qt::StrongFocus);
    auto* grid = new QGridLayout(card);
    const std::pair<QString, QString> rows[] = {{u"姓名:"_s, u"***"_s},
                                                {u"性别:"_s, u"*"_s},
                                                {u"考试时间:"_s, u"****年**月**日"_s},
                                                {u"准考证号:"_s, QString(29, u'*')},
                                                {u"机号:"_s, QString(16, u'*')}};
    int row = 0;
    for (const auto& [caption, value] : rows) {
        grid->addWidget(new QLabel(caption, card), row, 0);
        grid->addWidget(new QLabel(value, card), row++, 1);
    }
    m_cardPicture = named(u"Image2"_s, QString(), card);
    m_cardPicture->setFixedSize(90, 110);
    m_cardPicture->setScaledContents(true);
    grid->addWidget(m_cardPicture, 0, 2, row, 1);
    grid->addWidget(new QLabel(u"学生须知:"_s, card), row, 0, Qt::AlignTop);
    auto* notice = new QLabel(
        u"    学业基础会考工作由省教育厅统一领导，省会考办公室（简称省会考办）及市、县（区）"
        u"会考办负责具体管理与实施工作。"_s,
        card);
    notice->setWordWrap(true);
    grid->addWidget(notice, row++, 1, 1, 2);
    QPushButton* close = button(u"Button8"_s, u"取消"_s, card);
    connect(close, &QPushButton::clicked, this, &Tex_page::Button8Click);
    grid->addWidget(close, row, 2);
    card->resize(480, 330);
    return card;
}

void Tex_page::placeCalculator() {
    // Beside this window where the screen has room; otherwise at its lower right, over the
    // free end of the information column, and above the bottom bar when it would reach the
    // show/hide choice or the moves. Always inside the screen's free area.
    const QRect available = screen()->availableGeometry();
    const QRect window = frameGeometry();
    const QRect shown = window & available;
    QRect place(QPoint(0, 0), m_calculator->frameGeometry().size());
    if (window.right() + kMargin + place.width() <= available.right()) {
        place.moveBottomLeft(QPoint(window.right() + kMargin, shown.bottom()));
    } else {
        place.moveBottomRight(shown.bottomRight() - QPoint(kMargin, kMargin));
        const QRect bar(m_bottom->mapToGlobal(QPoint(0, 0)), m_bottom->size());
        if (place.intersects(bar)) {
            place.moveBottom(bar.top() - kMargin);
        }
    }
    place.moveTop(qMax(place.top(), available.top()));
    place.moveLeft(qMax(place.left(), available.left()));
    m_calculator->move(place.topLeft());
}

void Tex_page::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const int w = width();
    const int h = height();
    const int infoLeft = w - kInfoWidth - kMargin;
    m_info->setGeometry(infoLeft, kTopHeight + kMargin, kInfoWidth, 280);
    m_handIn->setGeometry(infoLeft + 8, m_info->geometry().bottom() + 16, 80, 32);
    m_cancel->setGeometry(infoLeft + 8 + 88, m_handIn->y(), 80, 32);
    m_candidate->setGeometry(infoLeft, 8, kInfoWidth, 32);
    m_hint->setGeometry(infoLeft, m_handIn->geometry().bottom() + 16, kInfoWidth, 60);

    const int left = kMargin;
    const int mainWidth = infoLeft - 10 - left;
    m_type->setGeometry(left, 8, 120, 32);
    m_status->setGeometry(left + 130, 8, qMax(0, mainWidth - 130 - 160), 32);
    m_banner->setGeometry(left + mainWidth - 150, 4, 150, 40);
    const int questionTop = kTopHeight + kMargin;
    const int questionHeight = qMax(120, (h - questionTop) / 4);
    m_questionPanel->setGeometry(left, questionTop, mainWidth, questionHeight);
    const int bottomTop = h - kBottomHeight - kMargin;
    const int optionsTop = questionTop + questionHeight + kMargin;
    m_optionsPanel->setGeometry(left, optionsTop, mainWidth, bottomTop - kMargin - optionsTop);
    m_bottom->setGeometry(left, bottomTop, mainWidth, kBottomHeight);

    m_sheet->move((w - m_sheet->width()) / 2, qMax(0, (h - m_sheet->height()) / 2));
    m_card->move((w - m_card->width()) / 2, qMax(0, (h - m_card->height()) / 2));
}

}  // namespace zr
