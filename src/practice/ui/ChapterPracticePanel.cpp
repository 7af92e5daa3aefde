/*
 * Turns clicks and edits into calls on m_setup, builds and opens attempts, and shows their
 * results. Most setting handlers work the same way: they pass the control's value to m_setup, then
 * call showSetup, which copies the whole state back to the widgets with signals blocked where a
 * handler would otherwise run again. Data narrows from course to chapter to attempt: the course
 * list fills m_courseIds, a chapter button loads that chapter's counts, and the start button
 * builds an attempt and opens it in a Tch_page. When the page finishes, showResult keeps the
 * attempt's key and kind, and the review buttons work from those two values.
 */
#include "practice/ui/ChapterPracticePanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/ui/ChosenButton.h"
#include "platform/ui/ClickableLabel.h"
#include "platform/ui/Pictures.h"
#include "platform/ui/Theme.h"
#include "platform/ui/WaitBox.h"
#include "practice/AttemptBuilder.h"
#include "practice/ChapterCatalog.h"
#include "practice/ui/ChapterListBox.h"
#include "practice/ui/MistakeBookController.h"
#include "practice/ui/PracticeResultBox.h"
#include "practice/ui/PracticeResumeRoom.h"
#include "practice/ui/PracticeSettingsBox.h"
#include "practice/ui/SpecialSetController.h"
#include "practice/ui/Tch_page.h"
#include "quiz/AttemptBreakdown.h"
#include "quiz/ui/BreakdownChart.h"
#include "quiz/ui/ResumeBar.h"
#include "quiz/ui/StartRun.h"
#include "quiz/ui/UpDown.h"
#include "shell/MainState.h"
#include "shell/host/MainWindowHost.h"

using namespace Qt::StringLiterals;

namespace zr {

namespace {

const QString kChapterPractice = u"章节练习"_s;

// Writing the same text back would move the cursor of a field the user is typing in.
void setText(QLineEdit* field, const QString& text) {
    if (field->text() != text) {
        // Without the blocker, textChanged would call editCount or another edit handler, which
        // would start a second showSetup while the first is still part way through the controls.
        const QSignalBlocker quiet(field);
        field->setText(text);
    }
}

// The toggled signals of these boxes lead to handlers that treat a change as the user's own tick.
// Blocking them keeps a redraw from being fed back into the setup: ticking the "all" box here, for
// example, would otherwise run CheckBox9Click and call tickAll.
void setBox(QCheckBox* box, const BoxState& state) {
    const QSignalBlocker quiet(box);
    box->setChecked(state.checked);
    box->setEnabled(state.enabled);
}

}  // namespace

ChapterPracticePanel::ChapterPracticePanel(MainWindowHost& window, PracticeRoomState& room)
    : QWidget(window.panelHost()), m_window(window), m_state(window.state()), m_room(room) {
    setObjectName(u"Panel6"_s);
    // A QWidget subclass does not paint a style sheet background by itself, so without this
    // attribute the Panel6 rule below would have no visible effect.
    setAttribute(Qt::WA_StyledBackground);

    // Made first: it stands above the boxes, and Tab takes it before them.
    auto* resumeBar = new ResumeBar(this);
    m_chapters = new ChapterListBox(this);
    // The list keeps its width and the boxes, added with stretch 1, take the rest. In a panel 1000
    // pixels wide that leaves 1000 - 12 (margins) - 296 - 6 (spacing) = 686 for the boxes.
    m_chapters->setFixedWidth(296);
    m_boxes = new QStackedWidget(this);
    m_boxes->setObjectName(u"practiceBoxes"_s);
    m_settings = new PracticeSettingsBox(m_boxes);
    m_result = new PracticeResultBox(m_boxes);
    // The first widget added to an empty stack becomes its current one, so the settings are in
    // front without a call to bringBoxToFront.
    m_boxes->addWidget(m_settings);
    m_boxes->addWidget(m_result);
    // Looks the course up at the moment of the call, so its users follow the combo box without
    // being told of a change. An index of -1, or one past the end of m_courseIds as before the
    // first fill, gives an empty string.
    const auto courseId = [this] {
        const int chosen = m_chapters->courseList()->currentIndex();
        return chosen >= 0 && chosen < m_courseIds.size() ? m_courseIds.at(chosen) : QString();
    };
    // The controllers receive this panel, whose addBox and bringBoxToFront use m_boxes, so they
    // are created after the stack and its first two boxes.
    m_specialSets = new SpecialSetController(window, *this, courseId);
    new MistakeBookController(window, *this, courseId);

    m_resume = new ResumeController(practiceResumeRoom(window, *this), resumeBar, this);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(6, 6, 6, 6);
    column->setSpacing(6);
    column->addWidget(resumeBar);
    auto* layout = new QHBoxLayout;
    layout->setSpacing(6);
    layout->addWidget(m_chapters);
    layout->addWidget(m_boxes, 1);
    column->addLayout(layout, 1);

    // The object names double as selectors here: renaming sd1 or Label15 would silently drop its
    // style. The @ words are not style sheet syntax, so the text has to pass through themed before
    // Qt reads it.
    setStyleSheet(themed(
        u"QWidget#Panel6 { background: @panel; }"
        u"QGroupBox { color: @ink; font-weight: bold; border: 1px solid @lineStrong;"
        u" border-radius: 5px; margin-top: 10px; background: @surfaceTint; }"
        u"QGroupBox#GroupBox1, QGroupBox#GroupBox2, QGroupBox#GroupBox3 {"
        u" background: transparent; border-color: @lineStrong; }"
        u"QGroupBox::title { subcontrol-origin: margin; left: 12px; padding: 0 4px; }"
        u"QGroupBox QLabel { color: @ink; background: transparent; }"
        // Only the text colour: a background here would also clear the tick box's frame.
        u"QGroupBox QCheckBox { color: @ink; }"
        u"QLabel[role=\"count\"] { font-weight: bold; color: @inkStrong; }"
        u"QLabel#Label15 { font-weight: bold; color: @danger; }"
        u"QLabel#introText { color: @inkSoft; }"
        u"QLineEdit { background: @surface; border: 1px solid @lineStrong; border-radius: 2px;"
        u" padding: 0 3px; }"
        u"QLineEdit:disabled { background: @disabledFill; color: @inkDisabled; }"
        // The chapter's and the special set's "开始练习" look alike.
        u"QPushButton#sd1, QPushButton#SpeedButton24 { color: @onAccent; font-weight: bold;"
        u" border-radius: 5px; border: 1px solid @accentBorder;"
        u" background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 @accentLight, stop:1 "
        u"@accent); }"
        u"QPushButton#sd1:hover, QPushButton#SpeedButton24:hover { background: @accentHover; }"
        u"QPushButton#sd1:pressed, QPushButton#SpeedButton24:pressed {"
        u" background: @accentPressed; }"
        u"QPushButton#sd1:disabled, QPushButton#SpeedButton24:disabled { color: @onAccent;"
        u" border-color: @disabledLine; background: @disabledFill; }"_s));

    // From here on a change of a control reaches the setup. The showSetup that follows puts the
    // setup's initial state on the controls, so both sides agree before the user touches anything.
    connectControls();
    showSetup();
}

void ChapterPracticePanel::connectControls() {
    const SettingsControls& c = m_settings->controls();
    // The activated signal comes from a choice by the user, not from setting the index in code.
    // That is why fillCourseList calls ComboBox1Click itself after filling the list.
    connect(m_chapters->courseList(), &QComboBox::activated, this,
            &ChapterPracticePanel::ComboBox1Click);
    // The toggled signal also fires when code changes a box, which is the reason setBox blocks
    // signals while redrawing.
    connect(c.all, &QCheckBox::toggled, this, &ChapterPracticePanel::CheckBox9Click);
    connect(c.allCaption, &ClickableLabel::clicked, this, &ChapterPracticePanel::Label165Click);
    connect(c.typeBoxes[QuestionType::Single], &QCheckBox::toggled, this,
            &ChapterPracticePanel::CheckBox5Click);
    connect(c.typeBoxes[QuestionType::Multiple], &QCheckBox::toggled, this,
            &ChapterPracticePanel::CheckBox6Click);
    connect(c.typeBoxes[QuestionType::Judge], &QCheckBox::toggled, this,
            &ChapterPracticePanel::CheckBox7Click);
    connect(c.countFields[QuestionType::Single], &QLineEdit::textChanged, this,
            &ChapterPracticePanel::Edit1Change);
    connect(c.countFields[QuestionType::Multiple], &QLineEdit::textChanged, this,
            &ChapterPracticePanel::Edit2Change);
    connect(c.countFields[QuestionType::Judge], &QLineEdit::textChanged, this,
            &ChapterPracticePanel::Edit9Change);
    connect(c.fontField, &QLineEdit::textChanged, this, &ChapterPracticePanel::Edit8Change);
    // Pace and order have no rules; the setup keeps them so that redrawing it after another
    // event never puts back an older pace over what the user typed.
    connect(c.paceField, &QLineEdit::textChanged, this,
            [this](const QString& text) { m_setup.editPace(text); });
    connect(c.start, &QPushButton::clicked, this, &ChapterPracticePanel::sd1Click);
    // Pairs each kind of review with its slot, so a new kind needs a row here as well as a button
    // that reviewButton can return for it.
    const std::pair<ReviewKind, void (ChapterPracticePanel::*)()> reviews[] = {
        {ReviewKind::AllAnswers, &ChapterPracticePanel::SpeedButton16Click},
        {ReviewKind::Wrong, &ChapterPracticePanel::SpeedButton13Click},
        {ReviewKind::Right, &ChapterPracticePanel::SpeedButton14Click},
        {ReviewKind::Unanswered, &ChapterPracticePanel::SpeedButton17Click},
        {ReviewKind::Restart, &ChapterPracticePanel::SpeedButton15Click},
    };
    for (const auto& [kind, handler] : reviews) {
        connect(m_result->reviewButton(kind), &QPushButton::clicked, this, handler);
    }
}

QWidget* ChapterPracticePanel::frontBox() const {
    return m_boxes->currentWidget();
}

bool ChapterPracticePanel::showsSettings() const {
    return m_boxes->currentWidget() == m_settings;
}

// The stack becomes the parent of the box. The current box stays in front, because the stack
// already holds two widgets; bringBoxToFront has to be called to show the new one.
void ChapterPracticePanel::addBox(QWidget* box) {
    m_boxes->addWidget(box);
}

// The box must already be in the stack, through the constructor or addBox, as setCurrentWidget
// expects one of the stack's own widgets.
void ChapterPracticePanel::bringBoxToFront(QWidget* box) {
    m_boxes->setCurrentWidget(box);
    // The settings and the result belong to the chapter chosen last; a special set does not.
    if (box != m_settings && box != m_result) {
        showChosen(m_chapters->chapterButtons(), nullptr);
    }
}

void ChapterPracticePanel::SpeedButton3Click() {
    m_window.bringToFront(this);
    // The setup is reset before the courses are listed, because fillCourseList runs
    // ComboBox1Click, which records in the same setup whether the course has chapters. The other
    // order would wipe that out.
    m_setup.openPanel(m_state.settings.auto_time);
    showSetup();
    loadPictures();
    // False means that the program has been told to end, so neither the resume offer nor the
    // settings are brought up.
    if (!fillCourseList()) {
        return;
    }
    m_resume->refresh();
    bringBoxToFront(m_settings);
}

void ChapterPracticePanel::loadPictures() {
    // Loaded on every opening, so a picture replaced by an update shows at once.
    m_settings->loadPicture(m_state.file(u"skin/bg11.bmp"_s));
    m_result->loadPicture(m_state.file(u"skin/bg11.bmp"_s));
    m_chapters->loadPicture(m_state.file(u"skin/bg16.bmp"_s));
}

// Ids and names are appended in the same pass, so row i of the combo box is m_courseIds.at(i).
// With three courses, row 2 is the last valid one. Sorting or filtering the names alone would make
// a choice open the wrong course.
bool ChapterPracticePanel::fillCourseList() {
    const CourseList list = ChapterCatalog(m_state.bank()).courses();
    if (list.emptyMessage) {
        showMessage(*m_state.dialogs, *list.emptyMessage);
        m_window.endProgram();
        return false;
    }
    // The panel can be opened many times. Without the clear, a second opening with three courses
    // would leave six ids, and the first three would still be those of the earlier listing.
    m_courseIds.clear();
    QStringList names;
    for (const Course& course : list.courses) {
        m_courseIds.append(course.id);
        names.append(course.name);
    }
    m_chapters->setCourses(names);
    ComboBox1Click();
    return true;
}

void ChapterPracticePanel::ComboBox1Click() {
    const int chosen = m_chapters->courseList()->currentIndex();
    // Covers an empty combo box (index -1) as well as a row without an id. The buttons and the
    // setup then stay as they are.
    if (chosen < 0 || chosen >= m_courseIds.size()) {
        return;
    }
    const ChapterList list = ChapterCatalog(m_state.bank()).chapters(m_courseIds.at(chosen));
    // The old buttons go before the empty check, so a course without chapters does not keep
    // showing those of the course before it. The redraw also comes first, so the message appears
    // over a panel that already matches the new course.
    m_chapters->clearChapterButtons();
    m_setup.showCourse(!list.emptyMessage);
    showSetup();
    if (list.emptyMessage) {
        showMessage(*m_state.dialogs, *list.emptyMessage);
        return;
    }
    // The picture of the first button serves for the whole list. Calling first() needs a non-empty
    // list, so this step relies on chapters() setting emptyMessage whenever there are no buttons.
    const QPixmap picture = loadMaskedPicture(m_state.file(list.buttons.first().picture));
    for (QPushButton* button : m_chapters->addChapterButtons(list.buttons, picture)) {
        connect(button, &QPushButton::clicked, this, &ChapterPracticePanel::start_bClick);
    }
}

// Chooses a chapter; the practice itself starts in sd1Click. All chapter buttons share this slot
// and sender() tells them apart, so it has to be reached through a signal: a direct call finds no
// sender and does nothing.
void ChapterPracticePanel::start_bClick() {
    const QObject* button = sender();
    if (!button) {
        return;
    }
    m_state.attempt_kind = kChapterPractice;
    showChosen(m_chapters->chapterButtons(), button);
    // The button's object name carries the chapter id, so the names given to the buttons and
    // chapterIdFromButton have to change together. A chapter whose name is not found is shown with
    // an empty name rather than refused.
    const QString chapterId = ChapterCatalog::chapterIdFromButton(button->objectName());
    ChapterCatalog catalog(m_state.bank());
    const QString name = catalog.chapterName(chapterId).value_or(QString());
    m_setup.showChapter(chapterId, name, catalog.questionCounts(chapterId), pointsTexts());
    showSetup();
    // The result or a special set may be in front when a chapter is clicked. bringBoxToFront keeps
    // the chapter's mark set above, because the box is m_settings.
    bringBoxToFront(m_settings);
}

PointsTexts ChapterPracticePanel::pointsTexts() const {
    // The texts are matched by position: single, multiple, judge.
    return {{m_state.single_score_text, m_state.multi_score_text, m_state.judge_score_text}};
}

void ChapterPracticePanel::CheckBox9Click() {
    m_setup.tickAll(m_settings->controls().all->isChecked());
    showSetup();
}

// A caption has no tick to read, so unlike CheckBox9Click this passes no value: the setup works
// out the new state and showSetup draws it.
void ChapterPracticePanel::Label165Click() {
    m_setup.clickAllCaption();
    showSetup();
}

void ChapterPracticePanel::CheckBox5Click() {
    tickType(QuestionType::Single);
}

void ChapterPracticePanel::CheckBox6Click() {
    tickType(QuestionType::Multiple);
}

void ChapterPracticePanel::CheckBox7Click() {
    tickType(QuestionType::Judge);
}

// The box has already changed when toggled arrives, so isChecked gives the new value. Everything
// is redrawn, not just this type, because the total and the "all" box also come from the setup.
void ChapterPracticePanel::tickType(QuestionType type) {
    m_setup.tickType(type, m_settings->controls().typeBoxes[type]->isChecked());
    showSetup();
}

void ChapterPracticePanel::Edit1Change() {
    editCount(QuestionType::Single);
}

void ChapterPracticePanel::Edit2Change() {
    editCount(QuestionType::Multiple);
}

void ChapterPracticePanel::Edit9Change() {
    editCount(QuestionType::Judge);
}

// Runs on each keystroke. If the user types 12 and the setup holds the text "12", showSetup leaves
// the field alone; if the setup holds another text, the field is rewritten with signals blocked,
// so this method is not entered again.
void ChapterPracticePanel::editCount(QuestionType type) {
    m_setup.editCount(type, m_settings->controls().countFields[type]->text());
    showSetup();
}

void ChapterPracticePanel::Edit8Change() {
    // A text that is no size leaves the preview as it was; "开始练习" refuses it with a
    // message, so nothing needs saying while the user is still typing.
    m_setup.editFont(m_settings->controls().fontField->text());
    showSetup();
}

// The panel connects no handler to the pace and random boxes, so their ticks are read here, before
// settings() takes the values for the build.
void ChapterPracticePanel::sd1Click() {
    const SettingsControls& c = m_settings->controls();
    m_setup.tickPace(c.pace->isChecked());
    m_setup.editPace(c.paceField->text());
    m_setup.tickRandom(c.random->isChecked());
    const PracticeSettings settings = m_setup.settings(m_state.attempt_kind);

    // Filled by the build step and read by the opening step, so it lives outside both lambdas.
    // They capture it and settings by reference, which holds only as long as startAttempt makes
    // its calls before this method returns.
    PracticeOpening opening;
    const StartPlace place{m_window.window(), m_window.preparingBox(), m_state.bank(),
                           m_state.bankKey()};
    startAttempt(
        place, *m_state.dialogs, m_setup.questionsAsked(),
        [&](Database& db, const BuildProgress& progress) {
            BuildOutcome outcome =
                AttemptBuilder(db, *m_state.clock, *m_state.random).build(settings, progress);
            opening = outcome.opening;
            // The verdict carries the cancel flag, the refusal text and the name of the field at
            // fault; childField(this) is passed along to find such a field in this panel.
            return StartVerdict{outcome.cancelled, outcome.refusal, outcome.focusField, {}};
        },
        childField(this),
        [&] {
            // Opening makes the new attempt the current one (current_page_id).
            Tch_page* page = Tch_page::open(m_state, m_room, opening, m_window.window());
            connect(page, &Tch_page::finished, this, &ChapterPracticePanel::showResult);
            m_resume->follow(page);
        });
}

// This slot and the four after it differ only in the kind they pass to review, which does the
// work.
void ChapterPracticePanel::SpeedButton16Click() {
    review(ReviewKind::AllAnswers);
}

void ChapterPracticePanel::SpeedButton13Click() {
    review(ReviewKind::Wrong);
}

void ChapterPracticePanel::SpeedButton14Click() {
    review(ReviewKind::Right);
}

void ChapterPracticePanel::SpeedButton17Click() {
    review(ReviewKind::Unanswered);
}

void ChapterPracticePanel::SpeedButton15Click() {
    review(ReviewKind::Restart);
}

// Works from the attempt in the result box (m_shownPageId and m_shownKind), not from the panel's
// current settings, so choosing another chapter in the meantime does not change what is reviewed.
void ChapterPracticePanel::review(ReviewKind kind) {
    ReviewOutcome outcome;
    {
        // The block ends the wait box's life before the refusal message or the practice window
        // appears; without the braces it would last until the method returns.
        const WaitBox::Shown wait(m_window.preparingBox());
        outcome = prepareReview(
            m_state.bank(), kind,
            {m_shownPageId, m_shownKind, m_state.settings.auto_time, m_state.clock->now()});
    }
    if (outcome.refusal) {
        showMessage(*m_state.dialogs, *outcome.refusal);
        return;
    }
    Tch_page* page = Tch_page::open(m_state, m_room, outcome.opening, m_window.window());
    if (!outcome.picture.isEmpty()) {
        page->setKindPicture(loadPicture(m_state.file(outcome.picture)));
    }
    // The new page reports to showResult too, so once it is finished its own result replaces the
    // one shown, and the next review starts from that attempt.
    connect(page, &Tch_page::finished, this, &ChapterPracticePanel::showResult);
}

void ChapterPracticePanel::showResult(const ResultTexts& texts) {
    // An attempt started elsewhere (the daily review, a drill of weak spots) may show the
    // panel before "章节练习" ever filled its courses; the special sets and the mistake book
    // count the chosen course, so the list is filled as that button fills it.
    if (m_courseIds.isEmpty()) {
        loadPictures();
        if (!fillCourseList()) {
            return;
        }
    }
    // Stored together with the texts on display, because review reads both later; updating one
    // without the other would review an attempt the user is not looking at.
    m_shownPageId = texts.pageId;
    m_shownKind = texts.attemptKind;
    m_result->showTexts(texts);
    m_result->breakdown()->showBreakdown(attemptBreakdown(m_state.bank(), texts.pageId));
    bringBoxToFront(m_result);
}

// Copies in one direction, from m_setup to the controls, and can run inside a control's own change
// signal. The ticks for pace and random are not written here, so a redraw leaves them as the user
// set them.
void ChapterPracticePanel::showSetup() {
    const SettingsControls& c = m_settings->controls();
    c.chapterName->setText(m_setup.chapterText());
    c.start->setEnabled(m_setup.startEnabled());
    c.total->setText(m_setup.totalText());
    setBox(c.all, m_setup.allBox());
    for (QuestionType type : kQuestionTypes) {
        c.typeCounts[type]->setText(m_setup.typeCountText(type));
        c.pointsTexts[type]->setText(m_setup.pointsText(type));
        setBox(c.typeBoxes[type], m_setup.typeBox(type));
        // Text, enabled state and maximum come from one state object, so the field and its spinner
        // are switched together and the spinner's limit fits the text beside it.
        const CountFieldState& count = m_setup.countField(type);
        setText(c.countFields[type], count.text);
        c.countFields[type]->setEnabled(count.enabled);
        c.countSpinners[type]->setEnabled(count.enabled);
        c.countSpinners[type]->setMaximum(count.maximum);
    }
    setText(c.paceField, m_setup.paceText());
    // Changing a copy of the label's own font keeps its family and weight. The size must be above
    // zero, as setPointSize requires. The font field is not written back, so a half-typed size
    // stays as typed.
    QFont preview = c.fontPreview->font();
    preview.setPointSize(m_setup.previewFontSize());
    c.fontPreview->setFont(preview);
    m_chapters->setChapterListVisible(m_setup.chapterListVisible());
}

}  // namespace zr
