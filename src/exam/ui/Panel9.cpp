/*
 * Runs the mock-exam panel: courses and papers on the left, and on the right either the paper's
 * facts and settings or the last result. Opening the panel loads the courses, a course lists its
 * papers, and a paper button sets m_paperId and enables the start. Paper, random and review starts
 * all pass through startExam, which opens the exam window; its handedIn signal leads back to
 * showResult. That stores the page id and kind which the review buttons read, so a result must be
 * shown before a review can start.
 */
#include "exam/ui/Panel9.h"
#include "platform/ui/PictureGroupBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "exam/ExamBuilder.h"
#include "exam/ExamReview.h"
#include "exam/PaperCatalog.h"
#include "exam/ui/ExamResultBox.h"
#include "exam/ui/ExamResumeRoom.h"
#include "exam/ui/Tex_page.h"
#include "platform/Dialogs.h"
#include "platform/WholeNumber.h"
#include "platform/ui/ChosenButton.h"
#include "platform/ui/Pictures.h"
#include "platform/ui/Theme.h"
#include "platform/ui/WaitBox.h"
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

// These texts are stored as the attempt kind and compared later. ExamSummary.cpp holds its own
// copy of the random one, so both must change together.
const QString kMockExam = u"模拟考试"_s;
const QString kRandomExam = u"随机考试"_s;

QLabel* named(const QString& name, const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

}  // namespace

// Builds the widgets only; courses and papers are read in SpeedButton4Click. The order matters:
// m_faces must exist before buildPaperInfo, which makes its box a child of it, and the result box
// before its buttons are connected.
Panel9::Panel9(MainWindowHost& window, ExamRoomState& room)
    : QWidget(window.panelHost()), m_window(window), m_state(window.state()), m_room(room) {
    setObjectName(u"Panel9"_s);
    // Without this attribute a QWidget subclass does not paint the background its style sheet
    // sets.
    setAttribute(Qt::WA_StyledBackground);
    // Made first, so Tab takes the bar above the columns, then the left column before the
    // right one.
    auto* resumeBar = new ResumeBar(this);
    QWidget* courseSide = buildCourseSide();
    m_faces = new QStackedWidget(this);
    // buildPaperInfo returns a plain QWidget pointer to a PictureGroupBox. Another box type there
    // would make m_info null, and SpeedButton4Click calls loadPicture on it.
    m_info = qobject_cast<PictureGroupBox*>(buildPaperInfo());
    m_result = new ExamResultBox(m_faces);
    m_faces->addWidget(m_info);
    m_faces->addWidget(m_result);
    // Pairs each handler with its kind rather than with a position, so the order of these rows
    // does not matter.
    const std::pair<ExamReviewKind, void (Panel9::*)()> reviews[] = {
        {ExamReviewKind::AllAnswers, &Panel9::SpeedButton37Click},
        {ExamReviewKind::Wrong, &Panel9::SpeedButton34Click},
        {ExamReviewKind::Right, &Panel9::SpeedButton35Click},
        {ExamReviewKind::Unanswered, &Panel9::SpeedButton38Click},
        {ExamReviewKind::Resit, &Panel9::SpeedButton36Click}};
    for (const auto& [kind, handler] : reviews) {
        connect(m_result->button(kind), &QPushButton::clicked, this, handler);
    }
    m_resume = new ResumeController(examResumeRoom(window, *this, room), resumeBar, this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(6, 6, 6, 6);
    column->setSpacing(6);
    column->addWidget(resumeBar);
    auto* layout = new QHBoxLayout;
    layout->setSpacing(6);
    layout->addWidget(courseSide);
    layout->addWidget(m_faces, 1);
    column->addLayout(layout, 1);
    // The selectors depend on object names and on the role property, so renaming a control drops
    // its style without an error.
    setStyleSheet(
        themed(u"QWidget#Panel9 { background: @panel; }"
               u"QGroupBox { color: @ink; font-weight: bold; border: 1px solid @lineStrong;"
               u" border-radius: 5px; margin-top: 10px; background: @surfaceTint; }"
               u"QGroupBox#GroupBox21, QGroupBox#GroupBox24 { background: transparent; }"
               u"QGroupBox::title { subcontrol-origin: margin; left: 12px; padding: 0 4px; }"
               u"QGroupBox QLabel { color: @ink; background: transparent; }"
               u"QLabel#Label99 { color: @heading; font-size: 16px; font-weight: bold; }"
               u"QLabel#Label106, QLabel#Label109, QLabel[role=\"figure\"] { color: @inkStrong;"
               u" font-weight: bold; }"
               u"QLabel#Label173 { color: @inkSoft; }"
               u"QScrollArea#ScrollBox2, QWidget#paperButtons { background: transparent; }"
               u"QLineEdit { background: @surface; border: 1px solid @lineStrong; padding: 0 3px; }"
               u"QPushButton#SpeedButton32, QPushButton#SpeedButton33,"
               u" QPushButton[role=\"review\"] { color: @onAccent;"
               u" font-weight: bold; border-radius: 5px; border: 1px solid @accentBorder;"
               u" padding: 6px 16px; background: @accent; }"
               u"QPushButton#SpeedButton32:disabled, QPushButton#SpeedButton33:disabled {"
               u" color: @inkDisabled; border-color: @disabledLine; background: @disabledFill; }"
               u"QWidget#paperButtons QPushButton { text-align: left; border: none; color: @ink;"
               u" background: transparent; }"
               u"QWidget#paperButtons QPushButton:hover { color: @link; }"
               u"QWidget#paperButtons QPushButton[chosen=\"true\"] { color: @link;"
               u" background: @tintChosen; border-radius: 3px; }"_s));
}

QWidget* Panel9::buildCourseSide() {
    auto* side = new PictureGroupBox(u"GroupBox22"_s, u"考试信息"_s, this);
    side->setFixedWidth(296);
    auto* layout = new QVBoxLayout(side);
    auto* courseRow = new QHBoxLayout;
    auto* courseCaption = new QLabel(u"课程名称:"_s, side);
    courseRow->addWidget(courseCaption);
    m_courses = new QComboBox(side);
    m_courses->setObjectName(u"ComboBox2"_s);
    courseCaption->setBuddy(m_courses);
    // activated is emitted for the user's choice, not for changes made in code. Filling the list
    // therefore does not run the handler, and SpeedButton4Click has to call it itself.
    connect(m_courses, &QComboBox::activated, this, &Panel9::ComboBox2Click);
    courseRow->addWidget(m_courses, 1);
    layout->addLayout(courseRow);
    auto* list = new QGroupBox(u"试卷名称列表"_s, side);
    list->setObjectName(u"gb22"_s);
    auto* listLayout = new QVBoxLayout(list);
    m_paperArea = new QScrollArea(list);
    m_paperArea->setObjectName(u"ScrollBox2"_s);
    m_paperArea->setFrameShape(QFrame::NoFrame);
    // The paper buttons are placed by coordinates without a layout, so ComboBox2Click sets the
    // size of their container and the scroll area must not change it.
    m_paperArea->setWidgetResizable(false);
    // Made without a parent because setWidget takes ownership.
    m_paperButtons = new QWidget;
    m_paperButtons->setObjectName(u"paperButtons"_s);
    m_paperArea->setWidget(m_paperButtons);
    listLayout->addWidget(m_paperArea);
    layout->addWidget(list, 1);
    return side;
}

QWidget* Panel9::buildPaperInfo() {
    auto* box = new PictureGroupBox(u"GroupBox20"_s, u"模拟考试信息"_s, m_faces);
    auto* layout = new QVBoxLayout(box);
    m_heading = named(u"Label99"_s, u"模拟考试:"_s, box);
    layout->addWidget(m_heading);

    auto* facts = new QGroupBox(box);
    facts->setObjectName(u"GroupBox21"_s);
    auto* grid = new QGridLayout(facts);
    grid->addWidget(named(u"Label105"_s, u"当前试卷:"_s, facts), 0, 0);
    m_paperName = named(u"Label106"_s, QString(), facts);
    grid->addWidget(m_paperName, 0, 1, 1, 3);
    grid->addWidget(new QLabel(u"本次共计有:"_s, facts), 1, 0);
    m_total = named(u"Label109"_s, u"0"_s, facts);
    grid->addWidget(m_total, 1, 1);
    m_totalUnit = named(u"Label111"_s, u"题"_s, facts);
    grid->addWidget(m_totalUnit, 1, 2);
    // Indexed by typeIndex, so the names must stand in that order.
    const QString typeLabels[] = {u"Label118"_s, u"Label119"_s, u"Label120"_s};
    for (QuestionType type : kQuestionTypes) {
        // Rows 0 and 1 hold the paper's name and total, so type index 0 lands in row 2.
        const int row = 2 + typeIndex(type);
        grid->addWidget(new QLabel(typeName(type) + u':', facts), row, 0);
        m_typeCounts[type] = named(typeLabels[typeIndex(type)], u"0 题"_s, facts);
        grid->addWidget(m_typeCounts[type], row, 1, 1, 3);
    }
    grid->setColumnStretch(3, 1);
    layout->addWidget(facts);

    auto* settings = new QGroupBox(box);
    settings->setObjectName(u"GroupBox24"_s);
    auto* form = new QGridLayout(settings);
    m_timed = new QCheckBox(settings);
    m_timed->setObjectName(u"CheckBox8"_s);
    m_timed->setChecked(true);
    // The caption is a flat button so that a click on the words toggles the box as well.
    auto* timedCaption = new QPushButton(u"考试中计时"_s, settings);
    timedCaption->setObjectName(u"Label173"_s);
    timedCaption->setFlat(true);
    timedCaption->setToolTip(u"指在默认时间内如果没有完成，将强制交卷"_s);
    m_timed->setToolTip(timedCaption->toolTip());
    // Its words are the button beside it, which a screen reader does not connect to it.
    m_timed->setAccessibleName(timedCaption->text());
    connect(timedCaption, &QPushButton::clicked, m_timed, &QCheckBox::toggle);
    auto* timedRow = new QHBoxLayout;
    timedRow->addWidget(m_timed);
    timedRow->addWidget(timedCaption);
    timedRow->addStretch(1);
    form->addLayout(timedRow, 0, 0, 1, 4);
    auto* minutesCaption = new QLabel(u"本次考试需:"_s, settings);
    form->addWidget(minutesCaption, 1, 0);
    m_minutes = new QLineEdit(settings);
    m_minutes->setObjectName(u"Edit11"_s);
    minutesCaption->setBuddy(m_minutes);
    m_minutes->setAccessibleName(u"考试分钟数"_s);
    m_minutes->setFixedWidth(60);
    form->addWidget(m_minutes, 1, 1);
    form->addWidget(new QLabel(u"分钟"_s, settings), 1, 2);
    auto* fontCaption = new QLabel(u"字体大小:"_s, settings);
    form->addWidget(fontCaption, 2, 0);
    m_font = new QLineEdit(u"12"_s, settings);
    m_font->setObjectName(u"Edit10"_s);
    fontCaption->setBuddy(m_font);
    m_font->setFixedWidth(60);
    connect(m_font, &QLineEdit::textChanged, this, &Panel9::Edit10Change);
    form->addWidget(m_font, 2, 1);
    // Uses the same limits as Edit10Change, so the arrows and the preview agree on which sizes
    // count.
    auto* upDown = new UpDown(u"UpDown10"_s, m_font, kExamMinFont, kExamMaxFont, settings);
    form->addWidget(upDown, 2, 2);
    m_preview = named(u"Label108"_s, u"字体大小预览"_s, settings);
    form->addWidget(m_preview, 2, 3);
    form->setColumnStretch(3, 1);
    layout->addWidget(settings);

    auto* buttons = new QHBoxLayout;
    m_start = new QPushButton(u"开始考试"_s, box);
    m_start->setObjectName(u"SpeedButton32"_s);
    connect(m_start, &QPushButton::clicked, this, &Panel9::SpeedButton32Click);
    m_random = new QPushButton(u"随机考试"_s, box);
    m_random->setObjectName(u"SpeedButton33"_s);
    m_random->setToolTip(u"指在所有试卷题中,随机提取题目进行模拟考试"_s);
    connect(m_random, &QPushButton::clicked, this, &Panel9::SpeedButton33Click);
    buttons->addStretch(1);
    buttons->addWidget(m_start);
    buttons->addWidget(m_random);
    layout->addLayout(buttons);
    layout->addStretch(1);
    // The initial "12" was set before textChanged was connected, so the preview gets its first
    // size from this call. It needs m_preview, which is why it stands at the end.
    Edit10Change();
    return box;
}

QWidget* Panel9::frontBox() const {
    return m_faces->currentWidget();
}

// Starts the panel afresh on each opening: the minutes go back to the stored setting, whatever was
// typed before, and the information face replaces a result still showing.
void Panel9::SpeedButton4Click() {
    m_window.bringToFront(this);
    m_totalUnit->setText(u"题"_s);
    m_minutes->setText(m_state.settings.exam_minutes);
    m_start->setEnabled(false);
    m_faces->setCurrentWidget(m_info);
    // Loaded on every opening, so a picture replaced by an update shows at once.
    m_info->loadPicture(m_state.file(u"skin/bg11.bmp"_s));
    findChild<PictureGroupBox*>(u"GroupBox22"_s)->loadPicture(m_state.file(u"skin/bg16.bmp"_s));
    // m_courseIds and the combo box run in parallel: the entry at index 2 has its id at index 2.
    // Both are cleared and filled together, or a chosen name would lead to another course's
    // papers.
    m_courseIds.clear();
    m_courses->clear();
    const CourseList list = SectionCatalog(m_state.bank()).courses();
    // A bank without courses leaves nothing to choose, so the program ends after the message; the
    // lines below count on at least one course.
    if (list.emptyMessage) {
        showMessage(*m_state.dialogs, *list.emptyMessage);
        m_window.endProgram();
        return;
    }
    for (const Course& course : list.courses) {
        m_courseIds.append(course.id);
        m_courses->addItem(course.name);
    }
    m_courses->setCurrentIndex(0);
    ComboBox2Click();
    m_resume->refresh();
}

QList<QPushButton*> Panel9::paperButtons() const {
    // Direct children only, so the list holds just the paper buttons that ComboBox2Click made.
    return m_paperButtons->findChildren<QPushButton*>(Qt::FindDirectChildrenOnly);
}

// Deletes at once rather than through deleteLater, so paperButtons() no longer finds the old
// buttons when the new ones are added. It must not be called from a paper button's own click, as
// that would destroy the sender while its signal is still running.
void Panel9::clearPaperButtons() {
    const QList<QPushButton*> buttons = paperButtons();
    for (auto it = buttons.rbegin(); it != buttons.rend(); ++it) {
        delete *it;
    }
}

void Panel9::ComboBox2Click() {
    const int chosen = m_courses->currentIndex();
    // The index is -1 while the combo box is empty.
    if (chosen < 0 || chosen >= m_courseIds.size()) {
        return;
    }
    const PaperList list = PaperCatalog(m_state.bank()).papers(m_courseIds.at(chosen));
    // The old choice is dropped before the empty-list return below, so no paper of the previous
    // course can still be started from there.
    clearPaperButtons();
    m_paperId.clear();
    m_start->setEnabled(false);
    if (list.emptyMessage) {
        m_paperName->clear();
        // Shrinks the container to nothing, so the scroll area keeps no scroll range from the
        // previous list.
        m_paperButtons->resize(0, 0);
        showMessage(*m_state.dialogs, *list.emptyMessage);
        return;
    }
    m_paperName->setText(u"请选择试卷名称..."_s);
    m_total->setText(u"0"_s);
    // The picture and font size of the first entry serve for the whole list, so the file is loaded
    // once. first() needs a non-empty list, which is why the empty case returns above.
    const QPixmap glyph = loadMaskedPicture(m_state.file(list.buttons.first().picture));
    QFont font = this->font();
    font.setPointSize(list.buttons.first().fontPointSize);
    int bottom = 0;
    // New buttons would come last in the Tab order; they belong right after their list.
    QWidget* before = m_paperArea;
    for (const ChapterButton& b : list.buttons) {
        auto* button = new QPushButton(b.caption, m_paperButtons);
        setTabOrder(before, button);
        before = button;
        button->setObjectName(b.objectName);
        button->setToolTip(b.toolTip);
        button->setIcon(glyph);
        button->setFlat(true);
        button->setFont(font);
        button->setGeometry(b.left, b.top, b.width, b.height);
        button->setCursor(Qt::PointingHandCursor);
        connect(button, &QPushButton::clicked, this, &Panel9::Button1Click);
        // A child added to a parent that is already visible stays hidden until it is shown.
        button->show();
        // After the loop this is the lower edge of the last button, so the list must run from top
        // to bottom.
        bottom = b.top + b.height;
    }
    // With no layout, this size alone tells the scroll area how far to scroll. A last button at
    // top 60 with height 20 gives a bottom of 80 and a container 90 high. The width is taken from
    // the first button.
    m_paperButtons->resize(list.buttons.first().left + list.buttons.first().width, bottom + 10);
}

void Panel9::Button1Click() {
    const QObject* button = sender();
    // sender() is null when the slot is called directly instead of through a click, and then there
    // is no paper to read.
    if (!button) {
        return;
    }
    m_state.attempt_kind = kMockExam;
    showChosen(paperButtons(), button);
    m_heading->setText(u"模拟试卷"_s);
    m_info->setTitle(u"模拟考试信息"_s);
    // The button carries its paper only in its object name, so the names set in ComboBox2Click
    // must keep the form that paperIdFromButton expects.
    m_paperId = PaperCatalog::paperIdFromButton(button->objectName());
    PaperCatalog catalog(m_state.bank());
    // A paper the catalog no longer knows shows an empty name.
    m_paperName->setText(catalog.paperName(m_paperId).value_or(QString()));
    // The three score texts are matched to the types by position: single, multiple, true/false.
    const PaperFacts facts = catalog.facts(
        m_paperId,
        {{m_state.single_score_text, m_state.multi_score_text, m_state.judge_score_text}});
    m_total->setText(facts.totalText);
    for (QuestionType type : kQuestionTypes) {
        m_typeCounts[type]->setText(facts.typeTexts[type]);
    }
    m_start->setEnabled(facts.startEnabled);
    // The paper list stays visible beside a result, so choosing a paper has to bring the
    // information face back.
    m_faces->setCurrentWidget(m_info);
}

void Panel9::Edit10Change() {
    // A text that is no size leaves the preview as it was; the start refuses it.
    if (const std::optional<int> size = parseWholeNumber(m_font->text());
        size && *size >= kExamMinFont && *size <= kExamMaxFont) {
        QFont font = m_preview->font();
        font.setPointSize(*size);
        m_preview->setFont(font);
    }
}

void Panel9::SpeedButton32Click() {
    // m_paperId is empty until a paper button is clicked and again after each change of course.
    if (m_paperId.isEmpty()) {
        return;
    }
    // Set again because a random exam may have changed the kind since the paper was chosen.
    m_state.attempt_kind = kMockExam;
    startExam([this](Database& db) {
        // Minutes and font go in as typed; the outcome carries a refusal if they do not serve.
        return ExamBuilder(db, *m_state.clock)
            .build({m_paperId, kMockExam, m_timed->isChecked(), m_minutes->text(), m_font->text()});
    });
}

// Common path of all starts. The build step works on the database it is handed, and its outcome
// either refuses with a message or supplies the opening for the window. The callbacks capture this
// function's locals by reference, opening among them, so startAttempt must have finished with them
// before it returns.
void Panel9::startExam(const std::function<ExamBuildOutcome(Database&)>& build) {
    ExamOpening opening;
    const StartPlace place{m_window.window(), m_window.preparingBox(), m_state.bank(),
                           m_state.bankKey()};
    startAttempt(
        place, *m_state.dialogs, 0,
        [&](Database& db, const StartProgress&) {
            ExamBuildOutcome outcome = build(db);
            opening = outcome.opening;
            std::optional<Message> refusal = outcome.refusal;
            // Only an empty caption is filled in; a refusal that brings its own keeps it.
            if (refusal && refusal->caption.isEmpty()) {
                refusal->caption = m_state.app_title;
            }
            return StartVerdict{false, refusal, outcome.focusField, {}};
        },
        childField(this),
        [&] {
            Tex_page* page = Tex_page::open(m_state, m_room, opening, m_window.window());
            // Brings the result back to this panel however the exam was started: from a paper, at
            // random or as a review.
            connect(page, &Tex_page::handedIn, this, &Panel9::showResult);
            m_resume->follow(page);
        });
}

void Panel9::SpeedButton33Click() {
    const int chosen = m_courses->currentIndex();
    if (chosen < 0 || chosen >= m_courseIds.size()) {
        return;
    }
    m_faces->setCurrentWidget(m_info);
    m_state.attempt_kind = kRandomExam;
    showChosen(paperButtons(), nullptr);
    m_heading->setText(u"随机试卷"_s);
    m_info->setTitle(u"随机考试卷"_s);
    const QString courseId = m_courseIds.at(chosen);
    // courseId is captured by reference, which relies on startExam running the build before it
    // returns.
    startExam([this, &courseId](Database& db) {
        // The minutes come from the settings here, not from Edit11, and the state of the timing
        // box is not passed.
        return ExamBuilder(db, *m_state.clock)
            .buildRandom({courseId, m_state.settings.exam_minutes, m_font->text()},
                         *m_state.random);
    });
}

// Works on the exam whose result is shown, not on the paper selected at the left. The kind is
// taken from that result too, because m_state.attempt_kind may have changed since through a click
// on another paper. Minutes and font are the ones in the fields at this moment.
void Panel9::review(ExamReviewKind kind) {
    startExam([this, kind](Database& db) {
        return prepareExamReview(
            db, kind,
            {m_shownPageId, m_shownKind, m_minutes->text(), m_font->text(), m_state.clock->now()});
    });
}

// This slot and the four after it differ only in the kind they pass; the constructor ties each to
// its button.
void Panel9::SpeedButton37Click() {
    review(ExamReviewKind::AllAnswers);
}

void Panel9::SpeedButton34Click() {
    review(ExamReviewKind::Wrong);
}

void Panel9::SpeedButton35Click() {
    review(ExamReviewKind::Right);
}

void Panel9::SpeedButton38Click() {
    review(ExamReviewKind::Unanswered);
}

void Panel9::SpeedButton36Click() {
    review(ExamReviewKind::Resit);
}

// Reached from a window's handedIn signal and from the resume bar when an unfinished exam is ended
// there. The page id and kind are kept for review(), so they must be set in the texts that arrive.
void Panel9::showResult(const ResultTexts& texts, ExamEnd end) {
    m_shownPageId = texts.pageId;
    m_shownKind = texts.attemptKind;
    ResultTexts shown = texts;
    // A time-out names the course and paper as the panel shows them.
    if (end == ExamEnd::TimeOut && !texts.attemptKind.contains(kRandomExam)) {
        // Read from the controls at this moment, so they follow the panel's current selection. A
        // random exam is left out because resultTexts has already given it its fixed names.
        shown.course = m_courses->currentText();
        shown.section = m_paperName->text();
    }
    m_result->showTexts(shown);
    // The chart is computed from the records in the bank, not from the texts, so the answers must
    // be stored before this runs.
    m_result->breakdown()->showBreakdown(attemptBreakdown(m_state.bank(), texts.pageId));
    // The user may have moved to another panel during the exam, so this one is raised before it
    // turns to the result.
    m_window.bringToFront(this);
    m_faces->setCurrentWidget(m_result);
}

}  // namespace zr
