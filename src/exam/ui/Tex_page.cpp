/*
 * Runs the exam window from opening to closing. open() builds the window, applyOpening() loads the
 * records and any resume point, and the first show event fills the view and starts the elapsed
 * clock. Every move then follows one path: judge the ticks on screen, cover the answer, change the
 * record, refresh. The ticks on screen belong to the record set's current question, so they must
 * be judged before the position changes and replaced before the resume point is saved.
 */
#include "exam/ui/Tex_page.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QPainter>
#include <QRadioButton>
#include <QScreen>
#include <QTimer>

#include "exam/ExamResume.h"
#include "exam/ui/CalculatorWindow.h"
#include "exam/ui/ExamRoomState.h"
#include "exam/ui/TexAnswerBox.h"
#include "exam/ui/TexAnswerSheet.h"
#include "exam/ui/TexBottomBar.h"
#include "exam/ui/TexCandidateCard.h"
#include "exam/ui/TexInformationBox.h"
#include "exam/ui/TexQuestionArea.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Pictures.h"
#include "quiz/AnswerJudge.h"
#include "quiz/ui/OptionArea.h"

using namespace Qt::StringLiterals;

namespace zr {

namespace {

constexpr int kTickMs = 1000;

}  // namespace

Tex_page* Tex_page::open(MainState& state, ExamRoomState& room, const ExamOpening& opening,
                         QWidget* mainWindow) {
    if (Tex_page* old = room.window.data()) {
        // The old window ends as if "取消" was pressed; its teardown leaves the new one alone.
        old->close();
    }
    auto* window = new Tex_page(state, mainWindow);
    room.window = window;
    state.addAttemptWindow(window);
    state.current_page_id = opening.pageId;
    state.attempt_kind = opening.attemptKind;
    // Must come before the window is shown: the first show event reads the record set and font
    // size stored here.
    window->applyOpening(opening);
    // A resumed attempt already has its resume point, so only a fresh one starts a new entry.
    if (!opening.resumeAt) {
        startExamResume(state.bank(), opening, state.clock->now());
    }
    if (const QScreen* screen = mainWindow ? mainWindow->screen() : window->screen()) {
        // Puts the window on the main window's screen first, so that it is maximised there.
        window->setGeometry(screen->availableGeometry());
    }
    window->showMaximized();
    return window;
}

Tex_page::Tex_page(MainState& state, QWidget* mainWindow)
    : QWidget(mainWindow, Qt::Window | Qt::FramelessWindowHint),
      m_state(state),
      m_mainWindow(mainWindow) {
    setObjectName(u"Tex_page"_s);
    // close() also deletes the window, so pointers kept elsewhere must notice its end, and code
    // that can run past a close has to check that the window is still alive.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(u"模拟考试"_s);
    setFont(textFont(14));
    m_background = loadPicture(m_state.file(u"skin/bg13.bmp"_s));
    reloadOnThemeChange(this, [this] {
        m_background = loadPicture(m_state.file(u"skin/bg13.bmp"_s));
        update();
    });
    buildControls();
    setMinimumSize(900, 600);
    resize(1024, 740);

    m_timer1 = new QTimer(this);
    m_timer1->setObjectName(u"Timer1"_s);
    m_timer1->setInterval(kTickMs);
    connect(m_timer1, &QTimer::timeout, this, &Tex_page::Timer1Timer);
    m_timer2 = new QTimer(this);
    m_timer2->setObjectName(u"Timer2"_s);
    m_timer2->setInterval(kTickMs);
    connect(m_timer2, &QTimer::timeout, this, &Tex_page::Timer2Timer);
}

Tex_page::~Tex_page() = default;

// The order matters: the opening's own status, time and countdown are set first, then
// takeUpResumePoint() replaces them where a resumed attempt has its own values. That call needs
// the record set open, as it moves to the saved position.
void Tex_page::applyOpening(const ExamOpening& opening) {
    m_pageId = opening.pageId;
    m_attemptKind = opening.attemptKind;
    m_questionTotal = opening.questionTotal;
    m_wholeScore = opening.wholeScore;
    m_fontSize = opening.fontSize;
    m_info->setStartTime(opening.startTimeText);
    m_question->setStatus(opening.statusLine);
    m_info->setRemaining(opening.remainingText);
    m_countdown = Countdown(opening.remainingMinutes);
    m_timed = opening.countdownOn;
    if (opening.countdownOn) {
        m_timer1->start();
    }
    m_set = std::make_unique<ExamRecordSet>(m_state.bank(), m_pageId, opening.records);
    m_set->open();
    m_resumeAt = opening.resumeAt;
    takeUpResumePoint();
    m_info->showMark(!m_set->isEmpty() && m_set->current().marked);
    // A review opens on the stored ticks of its first record, as every move does.
    if (!m_set->isEmpty() && m_set->current().answered) {
        m_question->options()->setTicks(m_set->current().ticks);
    }
    // A resumed exam shows the ticks that were on screen, judged or not.
    if (m_resumeAt && m_resumeAt->ticks && !m_set->isEmpty()) {
        // Set after the stored ticks so that it wins. The later FormShow() fills in texts only and
        // leaves these ticks alone.
        m_question->options()->setTicks(*m_resumeAt->ticks);
    }
    m_question->answerBox()->setVisible(opening.answerPanelShown);
    m_question->answerBox()->setCovered(opening.coverShown);
    m_bottom->controls().choice->setEnabled(opening.answerChoiceEnabled);
    m_question->setBanner(opening.banner.isEmpty() ? QPixmap()
                                                   : loadPicture(m_state.file(opening.banner)));
}

CalculatorWindow* Tex_page::calculator() const {
    return m_calculator.data();
}

bool Tex_page::countdownRunning() const {
    return m_timer1->isActive();
}

bool Tex_page::clockRunning() const {
    return m_timer2->isActive();
}

void Tex_page::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Show events can come again, for example after the window was hidden; a second FormShow()
    // would start the elapsed clock anew.
    if (!m_shownOnce) {
        m_shownOnce = true;
        FormShow();
    }
}

void Tex_page::FormShow() {
    m_info->setUsed(m_elapsed.text());
    m_timer2->start();
    if (m_fontSize == 0) {
        m_fontSize = 12;
    }
    m_question->setTextPointSize(m_fontSize);
    DataSource3DataChange();
}

// Refreshes what belongs to the question: text, options, answers and names. It does not touch the
// ticks; DataSource4DataChange() handles mark and status.
void Tex_page::DataSource3DataChange() {
    if (!m_set || m_set->isEmpty()) {
        m_question->showNoRecord();
        return;
    }
    const ExamRecord& r = m_set->current();
    m_question->showRecord(r);
    m_info->setNames(r.courseName, r.paperName);
}

void Tex_page::DataSource4DataChange() {
    if (!m_set) {
        return;
    }
    m_info->showMark(!m_set->isEmpty() && m_set->current().marked);
    m_question->setStatus(
        examStatusLine(m_set->count(), QString::number(m_wholeScore), m_set->position()));
    // Saves the ticks on screen together with the current question, so both must already match
    // when this runs.
    saveResumePoint();
}

void Tex_page::optionClick(int option) {
    // The box has flipped already; the rules start from the state before the click.
    OptionArea* options = m_question->options();
    OptionTicks before = options->ticks();
    // With A ticked and B clicked, the boxes read A and B; flipping B back gives A alone, the
    // state the rules expect along with option 1.
    before[std::size_t(option)] = !before[std::size_t(option)];
    options->setTicks(AnswerJudge::afterClick(m_question->typeText(), before, option));
    saveResumePoint();
}

void Tex_page::check_answerClick() {
    if (m_set) {
        m_set->judge(m_question->options()->ticks());
    }
}

// Shared by both directions; the step is passed as a member function. Its result is not used, so a
// step that changes nothing still judges and refreshes. The name hides QWidget::move() inside this
// class.
void Tex_page::move(bool (ExamRecordSet::*step)()) {
    if (!m_set) {
        return;
    }
    check_answerClick();
    if (QRadioButton* hide = m_bottom->controls().hideAnswer; !hide->isChecked()) {
        hide->setChecked(true);
        // setChecked() does not emit clicked, so the answer box has to be hidden by this direct
        // call.
        RadioButton1Click();
    }
    (m_set.get()->*step)();
    afterMove();
}

void Tex_page::afterMove() {
    if (!m_set->isEmpty()) {
        const ExamRecord& r = m_set->current();
        // Ticks are replaced before DataSource4DataChange() saves them; otherwise the former
        // question's ticks would be stored under the new one. An unanswered record starts with no
        // ticks.
        m_question->options()->setTicks(r.answered ? r.ticks : OptionTicks{});
    }
    DataSource3DataChange();
    DataSource4DataChange();
    // An open answer sheet follows the move, including the result just judged.
    if (m_sheet->isVisible()) {
        m_sheet->showRows(m_set->sheetRows(), m_set->position(),
                          m_set->isEmpty() ? QString() : m_set->current().text);
    }
}

void Tex_page::Button4Click() {
    move(&ExamRecordSet::previous);
}

// Hand-in and time-out call this too, so that the question on screen is judged before the figures
// are taken.
void Tex_page::Button6Click() {
    move(&ExamRecordSet::next);
}

void Tex_page::Button2Click() {
    if (!m_set || m_set->isEmpty()) {
        return;
    }
    m_set->mark();
    DataSource4DataChange();
}

void Tex_page::Button3Click() {
    // A calculator of our own: a desktop one is not on every machine candidates use.
    if (!m_calculator) {
        m_calculator = new CalculatorWindow(this);
        m_calculator->adjustSize();
        placeCalculator();
    }
    m_calculator->show();
    m_calculator->raise();
    m_calculator->activateWindow();
    // Typing goes to the calculator, not to the answering keys of this window.
    m_calculator->setFocus();
}

void Tex_page::Button5Click() {
    m_sheet->setPicture(loadPicture(m_state.file(u"skin/choice.bmp"_s)));
    // Only the horizontal place is centred again; the height stays as resizeEvent() set it.
    m_sheet->move((width() - m_sheet->width()) / 2, m_sheet->y());
    m_sheet->showRows(m_set->sheetRows(), m_set->position(),
                      m_set->isEmpty() ? QString() : m_set->current().text);
    m_sheet->show();
    m_sheet->raise();
}

void Tex_page::DBGrid1RowPicked(int position) {
    // Picking the question already shown changes nothing, so it is neither judged nor refreshed.
    if (!m_set || position == m_set->position()) {
        return;
    }
    // A pick on the sheet is a move: the shown question is judged before the record changes.
    check_answerClick();
    if (QRadioButton* hide = m_bottom->controls().hideAnswer; !hide->isChecked()) {
        hide->setChecked(true);
        RadioButton1Click();
    }
    m_set->moveTo(position);
    afterMove();
}

void Tex_page::SpeedButton1Click() {
    m_sheet->hide();
}

void Tex_page::RadioButton1Click() {
    m_question->answerBox()->hide();
}

void Tex_page::RadioButton2Click() {
    m_question->answerBox()->show();
}

void Tex_page::SpeedButton2Click() {
    m_card->showWith(loadPicture(m_state.file(u"skin/man1.bmp"_s)));
}

// Leaves without a result being written; the last saved resume point stays, so the attempt can be
// taken up again.
void Tex_page::Button7Click() {
    close();
}

// Every way out ends here, including endExam() and a new exam replacing this one. A refused close
// leaves the clocks and flags untouched, so the exam simply goes on.
void Tex_page::closeEvent(QCloseEvent* event) {
    // A box of this window may be up; destroying the window under it ends the program.
    if (m_state.dialogs->isShowing()) {
        event->ignore();
        return;
    }
    // A tick that is still processing events checks this flag afterwards and stops, and
    // saveResumePoint() writes nothing more.
    m_closed = true;
    stopClocks();
    if (m_calculator) {
        m_calculator->close();
    }
    event->accept();
    if (m_mainWindow) {
        m_mainWindow->raise();
        m_mainWindow->activateWindow();
    }
}

void Tex_page::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    QPainter painter(this);
    // Drawing into rect() stretches the picture to the whole window, whatever its own size.
    painter.drawPixmap(rect(), m_background);
}

}  // namespace zr
