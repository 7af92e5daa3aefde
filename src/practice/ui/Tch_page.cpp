#include "Tch_page.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QTextEdit>
#include <QTimer>
#include <algorithm>

#include "AnswerJudge.h"
#include "Beep.h"
#include "Dialogs.h"
#include "MarkDisplay.h"
#include "Pictures.h"
#include "TchAnswerBox.h"
#include "TchOptionArea.h"
#include "TchQuestionPicker.h"
#include "TchSideBar.h"

using namespace Qt::StringLiterals;

namespace zr {

namespace {

const QString kDefaultCaption = u"章节练习"_s;
const QString kConfirmCaption = u"确认"_s;
constexpr int kTickMs = 1000;
constexpr int kSideWidth = 240;
constexpr int kMargin = 12;

QColor colourOf(TextColour colour) {
    switch (colour) {
        case TextColour::Red:
            return QColor(0xd0, 0x10, 0x10);
        case TextColour::White:
            return Qt::white;
        case TextColour::Black:
            break;
    }
    return Qt::black;
}

void showMark(QLabel* state, QPushButton* button, const MarkView& view) {
    state->setText(view.stateText);
    QPalette palette = state->palette();
    palette.setColor(QPalette::WindowText, colourOf(view.colour));
    state->setPalette(palette);
    button->setText(view.buttonCaption);
}

void setPointSize(QWidget* widget, int points) {
    QFont font = widget->font();
    font.setPointSize(points);
    widget->setFont(font);
}

// The question box: the skin picture of the question area under the question and options.
class PictureFrame : public QFrame {
public:
    PictureFrame(const QPixmap& picture, QWidget* parent) : QFrame(parent), m_picture(picture) {}

protected:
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

}  // namespace

Tch_page* Tch_page::open(MainState& state, const PracticeOpening& opening, QWidget* mainWindow) {
    if (QObject* old = state.practice_window.data()) {
        // Asked once the caller's work is done and the event loop runs again; the old window
        // may still put its own question while the new one is already open.
        QMetaObject::invokeMethod(
            old, [old] { qobject_cast<QWidget*>(old)->close(); }, Qt::QueuedConnection);
    }
    auto* window = new Tch_page(state, mainWindow);
    window->applyOpening(opening);
    state.practice_window = window;
    state.current_page_id = opening.pageId;
    state.attempt_kind = opening.attemptKind;
    // Filling the screen first keeps the window full-size where no window manager maximises.
    if (const QScreen* screen = mainWindow ? mainWindow->screen() : window->screen()) {
        window->setGeometry(screen->availableGeometry());
    }
    window->showMaximized();
    return window;
}

Tch_page::Tch_page(MainState& state, QWidget* mainWindow)
    : QWidget(mainWindow, Qt::Window), m_state(state), m_mainWindow(mainWindow) {
    setObjectName(u"Tch_page"_s);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(kDefaultCaption);
    QFont base(u"SimSun"_s);
    base.setFamilies({u"SimSun"_s, u"WenQuanYi Micro Hei"_s});
    base.setPixelSize(14);
    setFont(base);
    m_beep = [] { beep(); };
    m_questionBackground = load_picture(state.file(u"skin/bg15.bmp"_s));
    buildControls();
    // The size it has until the platform maximises it, and the least that still fits.
    setMinimumSize(800, 560);
    resize(1024, 720);

    m_timer1 = new QTimer(this);
    m_timer1->setObjectName(u"Timer1"_s);
    m_timer1->setInterval(kTickMs);
    connect(m_timer1, &QTimer::timeout, this, &Tch_page::Timer1Timer);
    m_timer2 = new QTimer(this);
    m_timer2->setObjectName(u"Timer2"_s);
    m_timer2->setInterval(kTickMs);
    connect(m_timer2, &QTimer::timeout, this, &Tch_page::Timer2Timer);
    m_timer2->start();
}

Tch_page::~Tch_page() {
    // A caller may already have made a newer window current; that one stays.
    if (m_state.practice_window.data() == this) {
        m_state.practice_window.clear();
    }
}

void Tch_page::buildControls() {
    setStyleSheet(
        u"QWidget#Panel3 { background: #e9eff8; }"
        u"QPushButton { color: white; border: 1px solid #1f4f96; border-radius: 5px;"
        u" padding: 6px 10px; min-width: 76px; background: qlineargradient(x1:0, y1:0, x2:0,"
        u" y2:1, stop:0 #5b90dc, stop:1 #2a5caa); }"
        u"QPushButton:hover { background: qlineargradient(x1:0, y1:0, x2:0, y2:1,"
        u" stop:0 #71a2e8, stop:1 #3569b8); }"
        u"QPushButton:pressed { background: #23508f; }"
        u"QPushButton:disabled { color: #eef2f8; background: #aab7cc; border-color: #9aa7bc; }"
        u"QPushButton[accent=\"true\"] { border-color: #a63b14; background: qlineargradient("
        u"x1:0, y1:0, x2:0, y2:1, stop:0 #ec8650, stop:1 #c8501f); }"
        u"QPushButton[accent=\"true\"]:hover { background: #e0703a; }"
        u"QLabel#DBText10 { color: #123a7a; font-weight: bold; }"
        u"QLabel#DBText11 { color: #3d5a88; }"
        u"QLabel#Label39 { color: #123a7a; font-weight: bold; }"
        u"QLabel#DBText8 { color: white; background: #2a5caa; border-radius: 4px;"
        u" padding: 2px 10px; }"
        u"QFrame#QuestionBox { border: 1px solid #b9c8e4; border-radius: 0; }"
        u"QFrame#QuestionRule { background: #c9d6ec; border: none; }"
        u"QTextEdit#DBtext15 { background: transparent; border: none; color: #1b1b1b; }"_s);

    m_page = new QWidget(this);
    m_page->setObjectName(u"Panel3"_s);
    m_page->setAttribute(Qt::WA_StyledBackground);

    auto* header = new QWidget(m_page);
    header->setObjectName(u"QuestionHeader"_s);
    m_header = header;
    auto* headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(4, 0, 4, 0);
    headerRow->setSpacing(10);
    m_course = new QLabel(header);
    m_course->setObjectName(u"DBText10"_s);
    m_chapter = new QLabel(header);
    m_chapter->setObjectName(u"DBText11"_s);
    m_kindPicture = new QLabel(header);
    m_kindPicture->setObjectName(u"Image1"_s);
    m_kindPicture->hide();
    m_position = new QLabel(header);
    m_position->setObjectName(u"Label39"_s);
    m_type = new QLabel(header);
    m_type->setObjectName(u"DBText8"_s);
    QFont headerFont = font();
    headerFont.setPixelSize(16);
    for (QLabel* label : {m_course, m_chapter, m_position, m_type}) {
        label->setFont(headerFont);
        label->setTextFormat(Qt::PlainText);
    }
    headerRow->addWidget(m_course);
    headerRow->addWidget(m_chapter, 1);
    headerRow->addWidget(m_kindPicture);
    headerRow->addWidget(m_position);
    headerRow->addWidget(m_type);

    m_questionBox = new PictureFrame(m_questionBackground, m_page);
    m_questionBox->setObjectName(u"QuestionBox"_s);
    m_question = new QTextEdit(m_questionBox);
    m_question->setObjectName(u"DBtext15"_s);
    m_question->setReadOnly(true);
    m_question->setFrameShape(QFrame::NoFrame);
    m_question->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_question->viewport()->setAutoFillBackground(false);
    m_rule = new QFrame(m_questionBox);
    m_rule->setObjectName(u"QuestionRule"_s);
    m_rule->setAttribute(Qt::WA_StyledBackground);
    m_options = new TchOptionArea(m_questionBox);
    connect(m_options, &TchOptionArea::optionClicked, this, [this](int option) {
        static constexpr void (Tch_page::*kHandlers[kOptionCount])() = {
            &Tch_page::da1Click, &Tch_page::db1Click, &Tch_page::dc1Click,
            &Tch_page::dd1Click, &Tch_page::de1Click, &Tch_page::df1Click};
        (this->*kHandlers[option])();
    });

    m_answerBox = new TchAnswerBox(m_page);
    m_buttonRow = buildButtonRow(m_page);

    m_picker = new TchQuestionPicker(m_page);
    connect(m_picker, &TchQuestionPicker::rowPicked, this, &Tch_page::DBGrid1RowPicked);
    connect(m_picker->grid(), &QTableWidget::cellDoubleClicked, this, &Tch_page::DBGrid1DblClick);
    connect(m_picker->backButton(), &QPushButton::clicked, this, &Tch_page::SpeedButton11Click);

    m_side = new TchSideBar(load_picture(m_state.file(u"skin/bg16.bmp"_s)), this);
    connect(m_side->fields().showAll, &QPushButton::clicked, this, &Tch_page::SpeedButton6Click);
    connect(m_side->fields().finish, &QPushButton::clicked, this, &Tch_page::SpeedButton5Click);

    // The other operations run this; it has no place on screen.
    m_checkAnswer = new QPushButton(this);
    m_checkAnswer->setObjectName(u"check_answer"_s);
    m_checkAnswer->hide();
    connect(m_checkAnswer, &QPushButton::clicked, this, &Tch_page::check_answerClick);
}

QWidget* Tch_page::buildButtonRow(QWidget* parent) {
    auto* row = new QWidget(parent);
    row->setObjectName(u"ButtonRow"_s);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    m_showAnswer = button(u"SpeedButton9"_s, u"显示答案"_s, row);
    m_mark = button(u"SpeedButton1"_s, u"标记本题"_s, row);
    m_essence = button(u"SpeedButton4"_s, u"设为精华题目"_s, row);
    m_previous = button(u"SpeedButton2"_s, u"上一题"_s, row);
    m_next = button(u"SpeedButton3"_s, u"下一题"_s, row);
    m_choose = button(u"SpeedButton10"_s, u"选  题"_s, row);
    layout->addStretch(1);
    for (QPushButton* b : {m_showAnswer, m_mark, m_essence}) {
        layout->addWidget(b);
    }
    layout->addSpacing(24);
    for (QPushButton* b : {m_previous, m_next, m_choose}) {
        layout->addWidget(b);
    }
    layout->addStretch(1);
    connect(m_showAnswer, &QPushButton::clicked, this, &Tch_page::SpeedButton9Click);
    connect(m_mark, &QPushButton::clicked, this, &Tch_page::SpeedButton1Click);
    connect(m_essence, &QPushButton::clicked, this, &Tch_page::SpeedButton4Click);
    connect(m_previous, &QPushButton::clicked, this, &Tch_page::SpeedButton2Click);
    connect(m_next, &QPushButton::clicked, this, &Tch_page::SpeedButton3Click);
    connect(m_choose, &QPushButton::clicked, this, &Tch_page::SpeedButton10Click);
    return row;
}

void Tch_page::applyOpening(const PracticeOpening& opening) {
    const TchSideBar::Fields& side = m_side->fields();
    m_attemptKind = opening.attemptKind;
    setWindowTitle(opening.windowCaption.isEmpty() ? kDefaultCaption : opening.windowCaption);
    side.countdown->setText(opening.countdownText);
    side.questionCount->setText(opening.questionCountText);
    side.startTime->setText(opening.startTimeText);
    m_questionTotal = opening.questionTotal;
    m_pace = ForcedPace(opening.paceSeconds, opening.paceTimerOn, m_state.settings.beep == u"1"_s);
    if (m_pace.running()) {
        m_timer1->start();
    } else {
        m_timer1->stop();
    }
    if (!opening.clockTimerOn) {
        m_timer2->stop();
        m_clock.stop();
    }
    side.typeNumber->setText(opening.typeNumberText);
    m_answerPanel = AnswerPanel(opening.answerPanelVisible);
    m_answerBox->setCovered(!opening.coverHidden);
    m_showAnswer->setEnabled(opening.showAnswerEnabled);
    m_fontSize = opening.fontSize;
    m_set = std::make_unique<QuestionSet>(m_state.bank(), opening.questionSet);
    showAnswerPanelState();
}

void Tch_page::setKindPicture(const QPixmap& picture) {
    m_kindPicture->setPixmap(picture);
    m_kindPicture->setVisible(!picture.isNull());
}

void Tch_page::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!m_shownOnce) {
        m_shownOnce = true;
        FormShow();
    }
}

void Tch_page::FormShow() {
    const std::array<QString, 3> counts = QuestionSet::typeCountTexts(m_state.bank());
    for (int i = 0; i < 3; ++i) {
        m_side->fields().typeCounts[i]->setText(counts[i]);
    }
    if (m_fontSize == 0) {
        m_fontSize = 12;
    }
    setPointSize(m_question, m_fontSize);
    m_options->setTextPointSize(m_fontSize);
    m_answerBox->setTextPointSize(m_fontSize);
    if (m_set) {
        m_set->open();
        DataSource4DataChange(true);
    }
}

void Tch_page::DataSource4DataChange(bool rowChanged) {
    const TchSideBar::Fields& side = m_side->fields();
    const std::optional<QuestionView> view = m_set ? m_set->refresh() : std::nullopt;
    if (!view) {
        m_question->setPlainText(u"本次练习没有题目。"_s);
        m_options->showOptions({}, {});
        m_options->setTicks({});
        return;
    }
    m_course->setText(view->courseName);
    m_chapter->setText(view->chapterName);
    side.courseName->setText(view->courseName);
    side.chapterName->setText(view->chapterName);
    m_position->setText(view->positionText);
    m_type->setText(view->typeText);
    m_type->setVisible(!view->typeText.isEmpty());
    if (view->typeLabelText) {
        side.typeText->setText(*view->typeLabelText);
    }
    if (view->typeNumberText) {
        side.typeNumber->setText(*view->typeNumberText);
    }
    if (rowChanged) {
        m_question->setPlainText(view->questionText);
        m_options->showOptions(view->optionTexts, view->optionVisible);
        m_options->setTicks(view->ticks);
    }
    m_answerBox->showAnswer(view->correctAnswerText, view->explanation, view->yourAnswer,
                            view->firstAnswer);
    showMark(side.markState, m_mark, view->mark);
    showMark(side.essenceState, m_essence, view->essence);
    if (m_picker->isVisible()) {
        showPickerRows();
    }
}

void Tch_page::optionClick(int option) {
    // The box has already flipped; the tick rules start from the state before the click.
    OptionTicks before = m_options->ticks();
    before[option] = !before[option];
    m_options->setTicks(AnswerJudge::afterClick(m_type->text(), before, option));
}

void Tch_page::da1Click() {
    optionClick(0);
}
void Tch_page::db1Click() {
    optionClick(1);
}
void Tch_page::dc1Click() {
    optionClick(2);
}
void Tch_page::dd1Click() {
    optionClick(3);
}
void Tch_page::de1Click() {
    optionClick(4);
}
void Tch_page::df1Click() {
    optionClick(5);
}

void Tch_page::check_answerClick() {
    if (!m_set) {
        return;
    }
    AnswerJudge::record(*m_set, m_options->ticks());
    DataSource4DataChange(false);
}

void Tch_page::move(MoveOutcome (QuestionSet::*step)()) {
    if (!m_set) {
        return;
    }
    check_answerClick();
    m_answerPanel.beforeMove();
    showAnswerPanelState();
    const MoveOutcome outcome = (m_set.get()->*step)();
    if (outcome.moved) {
        DataSource4DataChange(true);
    } else if (outcome.message) {
        m_state.dialogs->inform(outcome.message->text, outcome.message->caption,
                                outcome.message->severity);
    }
    // Every attempted move gives the question the whole pace again, a refused one too.
    m_pace.restart();
    m_side->fields().countdown->setText(m_pace.countdownText());
}

void Tch_page::SpeedButton3Click() {
    move(&QuestionSet::next);
}
void Tch_page::SpeedButton2Click() {
    move(&QuestionSet::previous);
}

void Tch_page::SpeedButton9Click() {
    m_answerPanel.toggleOne();
    showAnswerPanelState();
}

void Tch_page::SpeedButton6Click() {
    m_answerPanel.toggleAll();
    showAnswerPanelState();
}

void Tch_page::showAnswerPanelState() {
    m_answerBox->setVisible(m_answerPanel.visible());
    m_showAnswer->setText(m_answerPanel.oneCaption());
    m_side->fields().showAll->setText(m_answerPanel.allCaption());
    layoutQuestionPage();
}

void Tch_page::SpeedButton10Click() {
    check_answerClick();
    showPickerRows();
    m_picker->move((m_page->width() - m_picker->width()) / 2,
                   (m_page->height() - m_picker->height()) / 2);
    // While the list is open the user picks a question; the ticks wait until it closes.
    m_options->setEnabled(false);
    m_picker->show();
    m_picker->raise();
    m_picker->grid()->setFocus();
}

void Tch_page::showPickerRows() {
    if (!m_set) {
        return;
    }
    m_picker->showRows(m_set->gridRows(), m_set->position(),
                       m_set->isEmpty() ? QString() : m_set->current().text);
}

void Tch_page::DBGrid1RowPicked(int position) {
    if (!m_set || position < 1 || position > m_set->count() || position == m_set->position()) {
        return;
    }
    m_set->moveTo(position);
    DataSource4DataChange(true);
}

void Tch_page::DBGrid1DblClick() {
    SpeedButton11Click();
}

void Tch_page::SpeedButton11Click() {
    m_picker->hide();
    m_options->setEnabled(true);
}

void Tch_page::SpeedButton1Click() {
    if (!m_set) {
        return;
    }
    m_set->setMark(MarkDisplay::plainAfterClick(m_mark->text()));
    DataSource4DataChange(false);
}

void Tch_page::SpeedButton4Click() {
    if (!m_set) {
        return;
    }
    m_set->setEssence(MarkDisplay::essenceAfterClick(m_essence->text()));
    DataSource4DataChange(false);
}

void Tch_page::Timer1Timer() {
    if (!m_pace.running()) {
        return;
    }
    // A click that waits (on "下一题", say) goes first; the tick then works on whatever
    // question is current, and stops if that input closed the window.
    const QPointer<Tch_page> alive(this);
    QCoreApplication::processEvents();
    if (!alive || m_closed || !m_pace.running()) {
        return;
    }
    const bool onLast = !m_set || m_set->isLast();
    const PaceTick tick = m_pace.tick(onLast, [this] { SpeedButton3Click(); });
    m_side->fields().countdown->setText(m_pace.countdownText());
    if (tick.beep && m_beep) {
        m_beep();
    }
}

void Tch_page::Timer2Timer() {
    if (!m_clock.running()) {
        return;
    }
    const QPointer<Tch_page> alive(this);
    QCoreApplication::processEvents();
    if (!alive || m_closed || !m_clock.running()) {
        return;
    }
    m_side->fields().elapsed->setText(m_clock.tick());
}

void Tch_page::stopClocks() {
    m_timer1->stop();
    m_timer2->stop();
    m_pace.stop();
    m_clock.stop();
}

bool Tch_page::finish() {
    check_answerClick();
    stopClocks();
    const TchSideBar::Fields& side = m_side->fields();
    Database& db = m_state.bank();
    const QString key = m_set ? m_set->attemptKey() : QString();
    const AttemptFigures figures = PracticeSummary::figures(db, key);
    if (!m_state.dialogs->askYesNo(PracticeSummary::finishQuestion(), kConfirmCaption)) {
        return false;
    }
    PracticeSummary::write(db, key, figures, side.elapsed->text(), m_attemptKind);
    const ResultPanelTexts texts = PracticeSummary::panelTexts(
        figures, {m_course->text(), m_chapter->text(), side.startTime->text(), side.elapsed->text(),
                  side.questionCount->text()});
    m_finished = true;
    Q_EMIT finished(texts);
    return true;
}

void Tch_page::SpeedButton5Click() {
    if (finish()) {
        close();
    }
}

void Tch_page::closeEvent(QCloseEvent* event) {
    if (!m_finished) {
        if (!m_state.dialogs->askYesNo(PracticeSummary::closeQuestion(), kConfirmCaption)) {
            event->ignore();
            return;
        }
        // The window closes whatever finishing comes to, also when its own question is
        // declined; the attempt then simply has no new summary.
        finish();
    }
    m_closed = true;
    stopClocks();
    event->accept();
    // A window that a newer one replaced leaves that one in front.
    if (m_mainWindow && m_state.practice_window.data() == this) {
        m_mainWindow->show();
        m_mainWindow->raise();
        m_mainWindow->activateWindow();
    }
}

void Tch_page::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutQuestionPage();
}

void Tch_page::layoutQuestionPage() {
    const int sideLeft = width() - kSideWidth - kMargin;
    m_side->setGeometry(sideLeft, kMargin, kSideWidth, height() - 2 * kMargin);
    m_page->setGeometry(0, 0, sideLeft, height());

    // The question box is as wide as the side panel's left edge minus 30 pixels.
    const int left = 15;
    const int boxWidth = sideLeft - 30;
    const int headerHeight = 40;
    const int rowHeight = 44;
    m_header->setGeometry(left, 10, boxWidth, headerHeight);
    const int rowTop = height() - kMargin - rowHeight;
    m_buttonRow->setGeometry(left, rowTop, boxWidth, rowHeight);
    int bottom = rowTop - 10;
    if (m_answerBox->isVisibleTo(this)) {
        const int answerHeight = std::clamp(height() * 26 / 100, 150, 240);
        m_answerBox->setGeometry(left, bottom - answerHeight, boxWidth, answerHeight);
        bottom -= answerHeight + 10;
    }
    const int boxTop = 10 + headerHeight + 10;
    m_questionBox->setGeometry(left, boxTop, boxWidth, std::max(120, bottom - boxTop));

    // Question text and options end 20 pixels before the right edge of their box.
    const int innerWidth = boxWidth - 12 - 20;
    const int boxHeight = m_questionBox->height();
    const int questionHeight = std::clamp(boxHeight * 30 / 100, 70, 220);
    m_question->setGeometry(12, 10, innerWidth, questionHeight);
    m_rule->setGeometry(12, 10 + questionHeight + 4, innerWidth, 1);
    const int optionsTop = 10 + questionHeight + 10;
    m_options->setGeometry(12, optionsTop, innerWidth, std::max(40, boxHeight - optionsTop - 8));

    m_picker->resize(std::min(600, m_page->width() - 40), std::min(440, height() - 40));
    if (m_picker->isVisibleTo(this)) {
        m_picker->move((m_page->width() - m_picker->width()) / 2,
                       (m_page->height() - m_picker->height()) / 2);
    }
}

}  // namespace zr
