/*
 * Runs the special-set box: opens it for a kind of set, counts the questions that match and starts
 * an attempt from them. The handlers put the user's choice into a SpecialCriteria, runSelection
 * counts it and passes the result to m_setup, and showFigures copies the state of m_setup into the
 * widgets. A set opened through openSelection brings its own query in m_selection instead. The
 * start handler reads the widgets once, builds the attempt through startAttempt and opens the
 * practice page. The attempt kind travels through the shared MainState, from showTexts to the
 * start.
 */
#include "practice/ui/SpecialSetController.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/WholeNumber.h"
#include "platform/ui/ClickableLabel.h"
#include "platform/ui/Pictures.h"
#include "practice/SpecialSetBuilder.h"
#include "practice/ui/ChapterListBox.h"
#include "practice/ui/ChapterPracticePanel.h"
#include "practice/ui/PracticeRoomState.h"
#include "practice/ui/SpecialSetBox.h"
#include "practice/ui/Tch_page.h"
#include "quiz/ui/StartRun.h"
#include "quiz/ui/UpDown.h"
#include "shell/MainState.h"
#include "shell/host/MainWindowHost.h"

using namespace Qt::StringLiterals;

namespace zr {

// The panel is the QObject parent and so deletes the controller. The window and its state are held
// by reference and have to outlive it.
SpecialSetController::SpecialSetController(MainWindowHost& window, ChapterPracticePanel& panel,
                                           std::function<QString()> courseId)
    : QObject(&panel),
      m_window(window),
      m_state(window.state()),
      m_panel(panel),
      m_courseId(std::move(courseId)),
      m_box(new SpecialSetBox(&panel)) {
    m_panel.addBox(m_box);
    connectControls();
}

// Called once, from the constructor; a second call would connect the handlers again and run them
// twice for each click.
void SpecialSetController::connectControls() {
    const SpecialSetControls& c = m_box->controls();
    ChapterListBox* list = m_panel.chapterList();
    connect(list->specialSetButton(SpecialKind::Essence), &QPushButton::clicked, this,
            &SpecialSetController::SpeedButton21Click);
    connect(list->specialSetButton(SpecialKind::Wrong), &QPushButton::clicked, this,
            &SpecialSetController::SpeedButton23Click);
    connect(list->specialSetButton(SpecialKind::Search), &QPushButton::clicked, this,
            &SpecialSetController::SpeedButton22Click);
    connect(c.periodOk, &QPushButton::clicked, this, &SpecialSetController::SpeedButton52Click);
    connect(c.periodCancel, &QPushButton::clicked, this, &SpecialSetController::SpeedButton53Click);
    // A click on a period's words selects it, as a click on its button does.
    for (std::size_t i = 0; i < c.periods.size(); ++i) {
        // The button pointer is captured by value, and the button is also the context object, so
        // the connection ends when the button is destroyed.
        QRadioButton* period = c.periods[i];
        connect(c.periodCaptions[i], &ClickableLabel::clicked, period,
                [period] { period->setChecked(true); });
    }
    connect(c.searchOk, &QPushButton::clicked, this, &SpecialSetController::SpeedButton31Click);
    connect(c.searchCancel, &QPushButton::clicked, this, &SpecialSetController::SpeedButton40Click);
    // Enter in the search field takes the same path as "确定", with the same checks.
    connect(c.searchText, &QLineEdit::returnPressed, this,
            &SpecialSetController::SpeedButton31Click);
    // textChanged also reports changes made by code, not just typing.
    connect(c.fontField, &QLineEdit::textChanged, this, &SpecialSetController::Edit7Change);
    connect(c.start, &QPushButton::clicked, this, &SpecialSetController::SpeedButton24Click);
}

void SpecialSetController::bringBoxToFront() {
    m_panel.bringBoxToFront(m_box);
}

// Opens the box for one of the three kinds without selecting anything yet. Dropping m_selection
// matters: a query left from openSelection would otherwise go into the next start and give that
// attempt the wrong caption.
void SpecialSetController::openPanel(SpecialKind kind) {
    showTexts(SpecialSetSetup::panelTexts(kind));
    m_selection.reset();
    m_setup.open(kind);
    showFigures();
}

// Counterpart of openPanel for a ready-made query, which is counted at once. The setup is opened
// as Essence whatever the set is; what the attempt is called comes from `texts`. m_criteria keeps
// its old value, and the start passes it along beside m_selection.
void SpecialSetController::openSelection(const SpecialPanelTexts& texts,
                                         const BoundQuery& selection) {
    showTexts(texts);
    m_selection = selection;
    m_setup.open(SpecialKind::Essence);
    m_setup.showSelection(
        countQuestions(m_state.bank(), selection),
        {{m_state.single_score_text, m_state.multi_score_text, m_state.judge_score_text}});
    showFigures();
}

void SpecialSetController::showTexts(const SpecialPanelTexts& texts) {
    const SpecialSetControls& c = m_box->controls();
    m_box->loadPicture(m_state.file(u"skin/bg11.bmp"_s));
    bringBoxToFront();
    c.pace->setChecked(false);
    // Kept in the shared state until SpeedButton24Click copies it into the settings of the
    // attempt.
    m_state.attempt_kind = texts.attemptKind;
    c.setName->setText(texts.setName);
    m_box->setTitle(texts.setName);
    c.title->setText(texts.title);
    c.description->setText(texts.description);
    // Both boxes are set on each opening, so one left open by the previous kind disappears.
    c.periodBox->setVisible(texts.periodBoxShown);
    c.searchBox->setVisible(texts.searchBoxShown);
}

// This kind needs no further input, so its selection runs straight away, over all periods and with
// no date or search text.
void SpecialSetController::SpeedButton21Click() {
    openPanel(SpecialKind::Essence);
    runSelection({SpecialKind::Essence, m_courseId(), Period::All, {}, {}});
    bringBoxToFront();
}

// Only prepares the period box; the selection waits for "确定". The date texts are worked out anew
// at each opening, and the choice goes back to the first period.
void SpecialSetController::SpeedButton23Click() {
    openPanel(SpecialKind::Wrong);
    const SpecialSetControls& c = m_box->controls();
    c.periodBox->loadPicture(m_state.file(u"skin/bg15.bmp"_s));
    const PeriodTexts periods = SpecialSetSetup::periodTexts(m_state.clock->now().date());
    c.today->setText(periods.today);
    c.lastWeekRange->setText(periods.lastWeek);
    c.lastMonthRange->setText(periods.lastMonth);
    c.periods[0]->setChecked(true);
}

// Only prepares an empty search field; the search runs on "确定" or Enter.
void SpecialSetController::SpeedButton22Click() {
    openPanel(SpecialKind::Search);
    const SpecialSetControls& c = m_box->controls();
    c.searchBox->loadPicture(m_state.file(u"skin/bg18.bmp"_s));
    c.searchText->clear();
    c.searchText->setFocus();
}

// Pairs the radio buttons with the periods by position, in the order of kPeriods in
// SpecialSetBox.cpp: with the third button checked, i is 2 and the result is LastMonth. Today is
// the answer if none is checked.
Period SpecialSetController::chosenPeriod() const {
    const auto& periods = m_box->controls().periods;
    const Period values[] = {Period::Today, Period::LastWeek, Period::LastMonth, Period::All};
    for (std::size_t i = 0; i < periods.size(); ++i) {
        if (periods[i]->isChecked()) {
            return values[i];
        }
    }
    return Period::Today;
}

// The date is read from the clock at this click rather than taken from the labels. An empty result
// brings no message here; the figures show it.
void SpecialSetController::SpeedButton52Click() {
    m_box->controls().periodBox->hide();
    runSelection(
        {SpecialKind::Wrong, m_courseId(), chosenPeriod(), m_state.clock->now().date(), {}});
    bringBoxToFront();
}

void SpecialSetController::SpeedButton53Click() {
    m_box->controls().periodBox->hide();
    bringBoxToFront();
}

// The search box closes only after a search that found something. After a refusal or an empty
// result it stays open with the focus in the field, so the text can be corrected.
void SpecialSetController::SpeedButton31Click() {
    const SpecialSetControls& c = m_box->controls();
    // The search uses the text as typed; only a text of blanks is refused.
    const QString text = c.searchText->text();
    if (const std::optional<Message> refusal = SpecialSetSetup::checkSearchText(text)) {
        showMessage(*m_state.dialogs, *refusal);
        c.searchText->setFocus();
        return;
    }
    c.setName->setText(SpecialSetSetup::searchSetName(text));
    // By the time this returns false, runSelection has already put the empty result into the
    // figures behind the message.
    if (!runSelection({SpecialKind::Search, m_courseId(), Period::All, {}, text})) {
        showMessage(*m_state.dialogs, SpecialSetSetup::noSearchResult(text));
        c.searchText->selectAll();
        c.searchText->setFocus();
        return;
    }
    c.searchBox->hide();
    bringBoxToFront();
}

void SpecialSetController::SpeedButton40Click() {
    m_box->controls().searchBox->hide();
    bringBoxToFront();
}

// Only counts. The criteria are stored even when nothing matches, and the start hands them to the
// builder, which makes the attempt from them.
bool SpecialSetController::runSelection(const SpecialCriteria& criteria) {
    m_criteria = criteria;
    const SpecialSelection selection = countSpecialSet(m_state.bank(), criteria);
    m_setup.showSelection(selection, {{m_state.single_score_text, m_state.multi_score_text,
                                       m_state.judge_score_text}});
    showFigures();
    return selection.total > 0;
}

// Has to follow each change of m_setup, as the widgets do not watch it. It overwrites the count
// and start fields, including what the user typed there.
void SpecialSetController::showFigures() {
    const SpecialSetControls& c = m_box->controls();
    c.total->setText(m_setup.totalText());
    for (QuestionType type : kQuestionTypes) {
        c.typeCounts[type]->setText(m_setup.typeTexts()[type]);
    }
    c.countField->setText(m_setup.countText());
    c.countField->setEnabled(m_setup.countEnabled());
    c.countArrows->setEnabled(m_setup.countEnabled());
    c.countArrows->setMaximum(m_setup.maximum());
    c.startField->setText(m_setup.startText());
    // Numbering starts at 1, so the limit never drops below it: a maximum of 0 gives 1, a maximum
    // of 40 stays 40.
    c.startArrows->setMaximum(std::max(1, m_setup.maximum()));
    c.start->setEnabled(m_setup.startEnabled());
}

void SpecialSetController::Edit7Change() {
    // A text that is no size leaves the preview as it was; the start refuses it.
    const SpecialSetControls& c = m_box->controls();
    const std::optional<int> size = parseWholeNumber(c.fontField->text());
    if (size && *size >= kMinFontSize && *size <= kMaxFontSize) {
        // Works on a copy of the label's font, so only the size changes and the family and style
        // stay.
        QFont preview = c.fontPreview->font();
        preview.setPointSize(*size);
        c.fontPreview->setFont(preview);
    }
}

// Copies the fields as raw text and leaves judging them to the builder, whose refusal comes back
// in the verdict with the field to focus.
void SpecialSetController::SpeedButton24Click() {
    const SpecialSetControls& c = m_box->controls();
    if (!m_setup.startEnabled()) {
        return;
    }
    SpecialSetSettings settings;
    settings.criteria = m_criteria;
    settings.selection = m_selection;
    settings.attemptKind = m_state.attempt_kind;
    settings.countText = c.countField->text();
    settings.startText = c.startField->text();
    settings.paceTicked = c.pace->isChecked();
    settings.paceText = c.paceField->text();
    settings.fontText = c.fontField->text();

    // Shared by the two lambdas below: the build fills it and the opening step reads it. Both
    // capture locals by reference, so they may only run before startAttempt returns.
    PracticeOpening opening;
    const Clock& clock = *m_state.clock;
    const StartPlace place{m_window.window(), m_window.preparingBox(), m_state.bank(),
                           m_state.bankKey()};
    startAttempt(
        place, *m_state.dialogs, boundedCount(settings.countText, m_setup.maximum()),
        [&](Database& db, const BuildProgress& progress) {
            // The build uses the `db` it is given and the copied settings, and touches no widget.
            SpecialBuildOutcome outcome = SpecialSetBuilder(db, clock).build(settings, progress);
            opening = outcome.build.opening;
            return StartVerdict{outcome.cancelled, outcome.build.refusal, outcome.build.focusField,
                                outcome.notice};
        },
        childField(m_box),
        [&] {
            if (m_selection) {
                // A set of our own says what it is in its window's caption.
                opening.windowCaption = settings.attemptKind;
                opening.setName = settings.attemptKind;
            }
            Tch_page* page = Tch_page::open(m_state, m_panel.room(), opening, m_window.window());
            // With the panel as receiver, the connection ends when either the page or the panel is
            // destroyed.
            connect(page, &Tch_page::finished, &m_panel, &ChapterPracticePanel::showResult);
        });
}

}  // namespace zr
