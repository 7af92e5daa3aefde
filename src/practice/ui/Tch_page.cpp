/*
 * Drives one practice window: signals from the page, the side bar, the picker and two timers reach
 * handlers that change the question set or a small state object, then redraw from it. The order is
 * fixed: applyOpening() creates the set, and the first show event opens it and paints the
 * question. Ticks stay in the option boxes until check_answerClick() records them; moving, opening
 * the picker and finishing call it first. DataSource4DataChange() is the common refresh after a
 * change to the current row. Closing runs finish() unless that has already succeeded.
 */
#include "practice/ui/Tch_page.h"
#include "practice/AnswerRecording.h"
#include "practice/PracticeResume.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QTimer>
#include <utility>

#include <QCheckBox>
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/ui/AnswerShortcuts.h"
#include "platform/ui/Beep.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Pictures.h"
#include "platform/ui/Theme.h"
#include "practice/ui/PracticeRoomState.h"
#include "practice/ui/TchAnswerBox.h"
#include "practice/ui/TchQuestionPage.h"
#include "practice/ui/TchQuestionPicker.h"
#include "practice/ui/TchSideBar.h"
#include "quiz/AnswerJudge.h"
#include "quiz/MarkDisplay.h"
#include "quiz/ui/OptionArea.h"

using namespace Qt::StringLiterals;

namespace zr {

namespace {

const QString kDefaultCaption = u"章节练习"_s;
const QString kConfirmCaption = u"确认"_s;
// Shared by both timers, so a change here alters how often the countdown and the elapsed time are
// both refreshed.
constexpr int kTickMs = 1000;
constexpr int kSideWidth = 240;
constexpr int kMargin = 12;

}  // namespace

Tch_page* Tch_page::open(MainState& state, PracticeRoomState& room, const PracticeOpening& opening,
                         QWidget* mainWindow) {
    auto* window = new Tch_page(state, mainWindow);
    // The old window is the context object of the queued call, so Qt drops the call if that window
    // is destroyed first. The new one needs its own QPointer, since it may be closed and deleted
    // while the old one still waits for an answer.
    if (QObject* old = room.window.data()) {
        // Asked once the caller's work is done and the event loop runs again; the old window
        // may still put its own question while the new one is already open. Whether it stays
        // or closes, its question or its closing hands the front to another window: the new
        // one takes it back.
        QMetaObject::invokeMethod(
            old,
            [old, newer = QPointer<Tch_page>(window)] {
                if (auto* widget = qobject_cast<QWidget*>(old)) {
                    widget->close();
                }
                if (newer && newer->isVisible()) {
                    newer->raise();
                    newer->activateWindow();
                }
            },
            Qt::QueuedConnection);
    }
    window->applyOpening(opening);
    // Skipped when the opening carries a resume point, because that attempt began earlier and its
    // point is still to be taken up at the first showing.
    if (!opening.resumeAt) {
        startPracticeResume(state.bank(), opening, state.clock->now());
    }
    room.window = window;
    state.addAttemptWindow(window);
    state.current_page_id = opening.pageId;
    state.attempt_kind = opening.attemptKind;
    // Filling the screen first keeps the window full-size where no window manager maximises.
    if (const QScreen* screen = mainWindow ? mainWindow->screen() : window->screen()) {
        window->setGeometry(screen->availableGeometry());
    }
    // This delivers the first show event and so runs FormShow(); whatever FormShow() reads must be
    // in place by now.
    window->showMaximized();
    return window;
}

// Qt::Window keeps this a top-level window although it has a parent, and the parent still deletes
// it when destroyed. `state` is held by reference and must outlive the window.
Tch_page::Tch_page(MainState& state, QWidget* mainWindow)
    : QWidget(mainWindow, Qt::Window), m_state(state), m_mainWindow(mainWindow) {
    setObjectName(u"Tch_page"_s);
    // An accepted close leads to deletion, so the code that lets events run in the middle of a
    // handler holds a QPointer to the window.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(kDefaultCaption);
    setFont(textFont(14));
    m_beep = [] { beep(); };
    // resizeEvent() uses m_side and m_page without a test, so both must exist before a resize is
    // delivered.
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
    // Runs by default, and applyOpening() stops it for an opening without a clock. Timer1 stays
    // idle until applyOpening() knows the pace.
    m_timer2->start();
}

Tch_page::~Tch_page() = default;

void Tch_page::buildControls() {
    // One look for every button of the window, the side panel's included.
    setStyleSheet(themed(
        u"QPushButton { color: @onAccent; border: 1px solid @accentBorder; border-radius: 5px;"
        u" padding: 6px 10px; min-width: 76px; background: qlineargradient(x1:0, y1:0, x2:0,"
        u" y2:1, stop:0 @accentLight, stop:1 @accent); }"
        u"QPushButton:hover { background: qlineargradient(x1:0, y1:0, x2:0, y2:1,"
        u" stop:0 @accentLight, stop:1 @accentHover); }"
        u"QPushButton:pressed { background: @accentPressed; }"
        u"QPushButton:disabled { color: @onAccent; background: @disabledFill; border-color: "
        u"@disabledLine; }"
        u"QPushButton[accent=\"true\"] { border-color: @warmBorder; background: qlineargradient("
        u"x1:0, y1:0, x2:0, y2:1, stop:0 @warmLight, stop:1 @warm); }"
        u"QPushButton[accent=\"true\"]:hover { background: @warmHover; }"_s));

    m_page = new TchQuestionPage(loadPicture(m_state.file(u"skin/bg15.bmp"_s)), this);
    const TchQuestionPage::Controls& c = m_page->controls();
    m_type = c.type;
    m_kindPicture = c.kindPicture;
    m_options = c.options;
    m_picker = c.picker;
    m_showAnswer = c.showAnswer;
    m_mark = c.mark;
    m_essence = c.essence;
    connect(m_options, &OptionArea::optionClicked, this, [this](int option) {
        // The clicked option is the index, so the handlers must stand in option order: 0 runs
        // da1Click, 5 runs df1Click.
        static constexpr void (Tch_page::*kHandlers[kOptionCount])() = {
            &Tch_page::da1Click, &Tch_page::db1Click, &Tch_page::dc1Click,
            &Tch_page::dd1Click, &Tch_page::de1Click, &Tch_page::df1Click};
        (this->*kHandlers[option])();
    });
    connect(c.showAnswer, &QPushButton::clicked, this, &Tch_page::SpeedButton9Click);
    connect(c.mark, &QPushButton::clicked, this, &Tch_page::SpeedButton1Click);
    connect(c.essence, &QPushButton::clicked, this, &Tch_page::SpeedButton4Click);
    connect(c.previous, &QPushButton::clicked, this, &Tch_page::SpeedButton2Click);
    connect(c.next, &QPushButton::clicked, this, &Tch_page::SpeedButton3Click);
    connect(c.choose, &QPushButton::clicked, this, &Tch_page::SpeedButton10Click);
    // Picking a row moves to that question and leaves the list open; a double click, like the back
    // button, closes the list.
    connect(m_picker, &TchQuestionPicker::rowPicked, this, &Tch_page::DBGrid1RowPicked);
    connect(m_picker->grid(), &QTableWidget::cellDoubleClicked, this, &Tch_page::DBGrid1DblClick);
    connect(m_picker->backButton(), &QPushButton::clicked, this, &Tch_page::SpeedButton11Click);

    AnswerButtons keys{{}, c.next, c.previous, c.mark, c.showAnswer};
    for (int option = 0; option < kOptionCount; ++option) {
        keys.options.append(m_options->box(option));
    }
    installAnswerShortcuts(this, keys);

    m_side = new TchSideBar(loadPicture(m_state.file(u"skin/bg16.bmp"_s)), this);
    reloadOnThemeChange(this, [this] {
        m_page->setBackground(loadPicture(m_state.file(u"skin/bg15.bmp"_s)));
        m_side->setBackground(loadPicture(m_state.file(u"skin/bg16.bmp"_s)));
    });
    connect(m_side->fields().showAll, &QPushButton::clicked, this, &Tch_page::SpeedButton6Click);
    connect(m_side->fields().finish, &QPushButton::clicked, this, &Tch_page::SpeedButton5Click);

    // The other operations run this; it has no place on screen.
    m_checkAnswer = new QPushButton(this);
    // Code in this class calls check_answerClick() directly; the named button offers the same step
    // through its clicked signal.
    m_checkAnswer->setObjectName(u"check_answer"_s);
    m_checkAnswer->hide();
    connect(m_checkAnswer, &QPushButton::clicked, this, &Tch_page::check_answerClick);
}

// Has to run before the window is first shown, because FormShow() opens the set that is created
// here and counts the types by its key.
void Tch_page::applyOpening(const PracticeOpening& opening) {
    const TchSideBar::Fields& side = m_side->fields();
    m_attemptKind = opening.attemptKind;
    m_setName = opening.setName;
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
    // The opening says whether the cover is hidden, the box asks whether it is covered, hence the
    // negation.
    m_page->controls().answerBox->setCovered(!opening.coverHidden);
    m_showAnswer->setEnabled(opening.showAnswerEnabled);
    m_fontSize = opening.fontSize;
    m_resumeAt = opening.resumeAt;
    // The set is only constructed here. FormShow() opens it and then takes up the resume point
    // stored just above.
    m_set = std::make_unique<QuestionSet>(m_state.bank(), opening.questionSet);
    showAnswerPanelState();
}

// A null picture hides the label, so passing an empty QPixmap takes an earlier picture away again.
void Tch_page::setKindPicture(const QPixmap& picture) {
    m_kindPicture->setPixmap(picture);
    m_kindPicture->setVisible(!picture.isNull());
}

void Tch_page::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Show events also come when a minimised window is restored, and the set must not be opened
    // again then. The flag is set before the call so that a show event arriving during FormShow()
    // cannot enter it twice.
    if (!m_shownOnce) {
        m_shownOnce = true;
        FormShow();
    }
}

void Tch_page::FormShow() {
    const PerType<QString> counts =
        QuestionSet::typeCountTexts(m_state.bank(), m_set ? m_set->attemptKey() : QString());
    for (QuestionType type : kQuestionTypes) {
        m_side->fields().typeCounts[typeIndex(type)]->setText(counts[type]);
    }
    // Zero stands for an opening without a font size of its own; 12 points is then used.
    if (m_fontSize == 0) {
        m_fontSize = 12;
    }
    m_page->setTextPointSize(m_fontSize);
    if (m_set) {
        m_set->open();
        // Comes after open(), which makes the rows available, and before the refresh, so that the
        // first question painted is the one the attempt stopped at.
        takeUpResumePoint();
        DataSource4DataChange(true);
    }
}

void Tch_page::DataSource4DataChange(bool rowChanged) {
    const std::optional<QuestionView> view = m_set ? m_set->refresh() : std::nullopt;
    if (!view) {
        m_page->showNoQuestion();
        return;
    }
    m_page->showQuestion(*view, rowChanged);
    // The resumed boxes go on after showQuestion() has set the stored ticks. The exchange empties
    // the member at once, so a later refresh does not bring them back.
    if (m_resumedTicks) {
        m_options->setTicks(*std::exchange(m_resumedTicks, std::nullopt));
    }
    m_side->showQuestion(*view);
    if (m_picker->isVisible()) {
        showPickerRows();
    }
    // Last, so that the point is taken from the boxes as they finally stand, resumed ticks
    // included.
    saveResumePoint();
}

void Tch_page::optionClick(int option) {
    // The box has already flipped; the tick rules start from the state before the click.
    OptionTicks before = m_options->ticks();
    before[option] = !before[option];
    // afterClick() flips the option itself, so it needs the earlier state. Single choice with A
    // ticked, user clicks C: the boxes read A and C, the undo above leaves A, and afterClick()
    // ticks C and clears A.
    m_options->setTicks(AnswerJudge::afterClick(m_type->text(), before, option));
    saveResumePoint();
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

// Records the boxes as they stand against the current question. The refresh gets false because the
// boxes already show what was just recorded.
void Tch_page::check_answerClick() {
    if (!m_set) {
        return;
    }
    recordAnswer(*m_set, m_options->ticks());
    DataSource4DataChange(false);
}

// Next and previous differ only in `step`, which is called on the set through the member pointer.
void Tch_page::move(MoveOutcome (QuestionSet::*step)()) {
    if (!m_set) {
        return;
    }
    // The ticks belong to the question being left, so they are recorded before the step changes
    // the current row.
    check_answerClick();
    m_answerPanel.beforeMove();
    showAnswerPanelState();
    const MoveOutcome outcome = (m_set.get()->*step)();
    // A refused move leaves the row alone and shows the message if there is one; without a message
    // nothing is said.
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

// Brings box, captions and layout in line with m_answerPanel, so it must follow each change to
// that object. The relayout comes last to work with the box's new visibility.
void Tch_page::showAnswerPanelState() {
    m_page->controls().answerBox->setVisible(m_answerPanel.visible());
    m_showAnswer->setText(m_answerPanel.oneCaption());
    m_side->fields().showAll->setText(m_answerPanel.allCaption());
    m_page->relayout();
}

void Tch_page::SpeedButton10Click() {
    check_answerClick();
    // Called directly because the refresh inside check_answerClick() fills the rows only while the
    // picker is visible, and here it is usually still hidden. Recording first lets the rows
    // include the answer just given.
    showPickerRows();
    // While the list is open the user picks a question; the ticks wait until it closes.
    m_options->setEnabled(false);
    m_page->showPicker();
    m_picker->grid()->setFocus();
}

void Tch_page::showPickerRows() {
    if (!m_set) {
        return;
    }
    // An empty set has no current question, so its text is replaced by an empty string instead of
    // calling current().
    m_picker->showRows(m_set->gridRows(), m_set->position(),
                       m_set->isEmpty() ? QString() : m_set->current().text);
}

void Tch_page::DBGrid1RowPicked(int position) {
    // Positions run from 1 to count(). A pick of the current question is ignored, since a refresh
    // for a changed row would replace the boxes with the stored ticks. No answer is recorded here:
    // SpeedButton10Click() did that before it disabled the boxes.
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
    // The button's caption serves as the current state: the new mark is worked out from the text
    // now shown. Changing the caption elsewhere therefore changes what the next click stores.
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
    // `alive` is tested first because the other two read members. m_closed covers a window that is
    // closed but not yet deleted, and the pace may have been stopped by the input just handled.
    if (!alive || m_closed || !m_pace.running()) {
        return;
    }
    // Without a set the window counts as standing on the last question, as there is nowhere to
    // move.
    const bool onLast = !m_set || m_set->isLast();
    // The pace can go to the next question through this callback. move() then calls restart()
    // while tick() is still running, so the countdown text is read only after tick() has returned.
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
    // Saved here as well as on question changes, because the elapsed time moves on without input
    // from the user.
    saveResumePoint();
}

// Stops the pace and the clock along with their timers: a tick that is just handling waiting
// events tests running() afterwards and then ends without counting.
void Tch_page::stopClocks() {
    m_timer1->stop();
    m_timer2->stop();
    m_pace.stop();
    m_clock.stop();
}

// The answer is recorded before the counting so that the last question is included, and the clocks
// stop before the question so that the time does not run on while the user decides. A no returns
// before the summary is written or the resume point forgotten.
bool Tch_page::finish() {
    check_answerClick();
    stopClocks();
    const TchSideBar::Fields& side = m_side->fields();
    Database& db = m_state.bank();
    const QString key = m_set ? m_set->attemptKey() : QString();
    const AttemptFigures figures = countAttempt(db, key);
    if (!m_state.dialogs->askYesNo(PracticeSummary::finishQuestion(), kConfirmCaption)) {
        return false;
    }
    writeSummary(db, key, figures, side.elapsed->text(), m_attemptKind);
    forgetAttemptResume(db, key);
    // For a named set the course names are looked up by attempt key; otherwise the label on the
    // page supplies the course.
    const QString course = m_setName.isEmpty() ? m_page->controls().course->text()
                                               : PracticeSummary::courseNames(db, key);
    ResultTexts texts = PracticeSummary::panelTexts(
        figures,
        {course, m_page->controls().chapter->text(), side.startTime->text(), side.elapsed->text(),
         side.questionCount->text()},
        m_setName);
    texts.pageId = key;
    texts.attemptKind = m_attemptKind;
    // Set before the signal, so a receiver that closes this window meets no further question in
    // closeEvent().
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
    // An open dialog runs its own event loop while its caller, perhaps a method of this window,
    // waits for the result. The request is dropped, including the one open() queues for an older
    // window.
    if (m_state.dialogs->isShowing()) {
        event->ignore();
        return;
    }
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
    if (m_mainWindow) {
        m_mainWindow->show();
        m_mainWindow->raise();
        m_mainWindow->activateWindow();
    }
}

void Tch_page::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // At the initial 1024 by 720 the side bar starts at 1024 - 240 - 12 = 772 and is 720 - 24 =
    // 696 high; the page gets the 772 pixels to its left at full height.
    const int sideLeft = width() - kSideWidth - kMargin;
    m_side->setGeometry(sideLeft, kMargin, kSideWidth, height() - 2 * kMargin);
    m_page->setGeometry(0, 0, sideLeft, height());
}

}  // namespace zr
