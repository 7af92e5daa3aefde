/*
 * Shows how well each chapter of one course is known and starts a drill built from the chapters
 * the user ticks. Choosing a course rebuilds the table in showCourse; that step and each tick lead
 * to chosenChanged, which recounts the questions on offer and resets the count, the start and the
 * button to match. startDrill then takes the fields as they stand, has the set built through
 * startAttempt and sends the opening as a request to the room that answers it. While widgets are
 * being refilled their signals are blocked, so the refilling code calls the next step itself.
 */
#include "records/ui/WeakSpotView.h"

#include <algorithm>

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "platform/Dialogs.h"
#include "platform/Message.h"
#include "platform/WholeNumber.h"
#include "platform/ui/WaitBox.h"
#include "practice/PracticeSettings.h"
#include "practice/WeakSpotDrill.h"
#include "quiz/SectionCatalog.h"
#include "quiz/ui/SettingsWidgets.h"
#include "quiz/ui/StartRun.h"
#include "quiz/ui/UpDown.h"
#include "shell/MainState.h"
#include "shell/host/MainWindowHost.h"

using namespace Qt::StringLiterals;

namespace zr {

namespace {

// kColumns stands last so that its value, 5, is the number of columns: it sizes the tree and ends
// the alignment loop in chapterItem. A new column goes before it and needs its header label at the
// same position in buildTable.
enum Column { kChapter, kAnswered, kRate, kRecentRate, kTrend, kColumns };

const QString kNoChapters = u"当前课程没有章节,无法分析薄弱环节...."_s;
const QString kNoAnswers = u"当前课程还没有练习记录,先做些练习再来查看薄弱环节...."_s;
const QString kNoCourses = u"题库中没有课程,无法分析薄弱环节...."_s;

}  // namespace

WeakSpotView::WeakSpotView(MainWindowHost& window, QWidget* parent)
    : QGroupBox(u"  薄弱环节  "_s, parent), m_window(window), m_state(window.state()) {
    setObjectName(u"weakView"_s);
    auto* courseRow = new QHBoxLayout;
    auto* courseCaption = new QLabel(u"课程:"_s, this);
    m_courses = new QComboBox(this);
    m_courses->setObjectName(u"weakCourse"_s);
    m_courses->setAccessibleName(u"课程"_s);
    m_courses->setMinimumWidth(260);
    courseCaption->setBuddy(m_courses);
    courseRow->addWidget(courseCaption);
    courseRow->addWidget(m_courses);
    courseRow->addStretch(1);

    QWidget* table = buildTable();
    QWidget* settings = buildSettings();
    m_drill = new QPushButton(u"强化练习"_s, this);
    m_drill->setObjectName(u"weakDrill"_s);
    m_drill->setMinimumSize(120, 36);
    // The result boxes' breakdown counts unanswered questions as wrong; this view does not.
    auto* counting =
        new QLabel(u"正确率按分值计，只计已作答的题；“近30天”为截至今天的30天。"_s, this);
    counting->setObjectName(u"weakCounting"_s);
    counting->setWordWrap(true);
    auto* drillRow = new QHBoxLayout;
    drillRow->addStretch(1);
    drillRow->addWidget(m_drill);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 18, 8, 8);
    layout->setSpacing(8);
    layout->addLayout(courseRow);
    // The table alone has a stretch factor, so it takes the height the other rows leave over.
    layout->addWidget(table, 1);
    layout->addWidget(counting);
    layout->addWidget(settings);
    layout->addLayout(drillRow);

    // m_chapters and m_font are set inside buildTable and buildSettings, so the connections have
    // to follow both calls. No course is loaded here; the view fills when reload runs.
    connect(m_courses, &QComboBox::currentIndexChanged, this, &WeakSpotView::showCourse);
    connect(m_chapters, &QTreeWidget::itemChanged, this, &WeakSpotView::chosenChanged);
    connect(m_font, &QLineEdit::textChanged, this, &WeakSpotView::fontChanged);
    connect(m_drill, &QPushButton::clicked, this, &WeakSpotView::startDrill);
}

// Stacks the tree and the message label as two pages in the same place. Which page is in front is
// state, not just looks: showsMessage reads it and chosenChapters depends on the answer.
QWidget* WeakSpotView::buildTable() {
    m_stack = new QStackedWidget(this);
    m_chapters = new QTreeWidget(m_stack);
    m_chapters->setObjectName(u"weakGrid"_s);
    m_chapters->setAccessibleName(u"薄弱环节"_s);
    m_chapters->setRootIsDecorated(false);
    m_chapters->setColumnCount(kColumns);
    m_chapters->setHeaderLabels({u"章节"_s, u"答题数"_s, u"总正确率"_s, u"近30天"_s, u"趋势"_s});
    m_chapters->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Figures side by side need air between them, wider than their longest text.
    m_chapters->header()->setMinimumSectionSize(96);
    m_chapters->header()->setDefaultAlignment(Qt::AlignCenter);
    // Has to follow the call that sets all sections to ResizeToContents, which would undo it. The
    // chapter names take the width the figures leave, and the last section's own stretch is
    // switched off so that the trend column does not claim a part.
    m_chapters->header()->setSectionResizeMode(kChapter, QHeaderView::Stretch);
    m_chapters->header()->setStretchLastSection(false);
    m_message = new QLabel(m_stack);
    m_message->setObjectName(u"weakMessage"_s);
    m_message->setAlignment(Qt::AlignCenter);
    m_message->setWordWrap(true);
    m_stack->addWidget(m_chapters);
    m_stack->addWidget(m_message);
    return m_stack;
}

// The count and start rows begin with equal limits, 0 to 0 and 1 to 1, because the real maximum
// depends on the ticked chapters. Their arrows are kept so that chosenChanged can raise it; the
// pace and font rows have fixed ranges, so only their fields are kept.
QWidget* WeakSpotView::buildSettings() {
    QGridLayout* grid = nullptr;
    QGroupBox* box = gridBox(u" 本次练习设置 "_s, u"weakSettings"_s, 10, this, &grid);
    FieldRow count =
        addFieldRow(grid, 0, settingsLabel(u"练习"_s, box), u"weakCount"_s, u"weakCountArrows"_s,
                    u"0"_s, 0, 0, settingsLabel(u"题"_s, box), box);
    m_count = count.field;
    m_count->setAccessibleName(u"练习题数"_s);
    m_countArrows = count.arrows;
    FieldRow start =
        addFieldRow(grid, 1, settingsLabel(u"从第"_s, box), u"weakStart"_s, u"weakStartArrows"_s,
                    u"1"_s, 1, 1, settingsLabel(u"题开始"_s, box), box);
    m_start = start.field;
    m_start->setAccessibleName(u"起始题号"_s);
    m_startArrows = start.arrows;
    m_pace = new QCheckBox(u"速度控制,     每题"_s, box);
    m_pace->setObjectName(u"weakPace"_s);
    m_paceSeconds = addFieldRow(grid, 2, m_pace, u"weakPaceSeconds"_s, u"weakPaceArrows"_s, u"30"_s,
                                0, 100, settingsLabel(u"秒后,强制切换"_s, box), box)
                        .field;
    m_paceSeconds->setAccessibleName(u"每题秒数"_s);
    m_fontPreview = fontPreview(u"字体预览大小"_s, u"weakFontPreview"_s, box);
    m_font = addFieldRow(grid, 3, settingsLabel(u"字体大小:"_s, box), u"weakFont"_s,
                         u"weakFontArrows"_s, u"12"_s, 10, 16, m_fontPreview, box)
                 .field;
    grid->setColumnStretch(3, 1);
    return box;
}

void WeakSpotView::reload() {
    const QString chosen = m_courses->currentData().toString();
    // Read before the combo box is cleared, so that an error here leaves the old list standing.
    const CourseList list = SectionCatalog(m_state.bank()).courses();
    {
        // Clearing and refilling move the current index, and each move would run showCourse with
        // its reading of the answers. The blocker ends with this block; showCourse is then called
        // once, even if the index ends where it was.
        const QSignalBlocker quiet(m_courses);
        m_courses->clear();
        for (const Course& course : list.courses) {
            m_courses->addItem(course.name, course.id);
        }
        // The course is found again by id, since its row may have changed. If the id is gone,
        // findData gives -1 and max turns it into 0, the first course.
        m_courses->setCurrentIndex(std::max(0, m_courses->findData(chosen)));
    }
    showCourse();
}

bool WeakSpotView::showsMessage() const {
    return m_stack->currentWidget() == m_message;
}

// Builds a row that belongs to no tree yet; addTopLevelItem in showCourse hands over its
// ownership. The chapter's id travels in the user role of the first column, where chosenChapters
// reads it back, so both must use the same column and role.
QTreeWidgetItem* WeakSpotView::chapterItem(const ChapterAccuracy& chapter, bool proposed) {
    auto* item = new QTreeWidgetItem;
    item->setText(kChapter, chapter.chapterName);
    item->setData(kChapter, Qt::UserRole, chapter.chapterId);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(kChapter, proposed ? Qt::Checked : Qt::Unchecked);
    item->setText(kAnswered, QString::number(chapter.answered));
    item->setText(kRate, chapter.rateText());
    item->setText(kRecentRate, chapter.recentRateText());
    item->setText(kTrend, chapter.practised() ? chapter.trendText() : QString());
    // Centres columns 1 to 4, the figures; the chapter name in column 0 keeps its default
    // alignment.
    for (int column = kAnswered; column < kColumns; ++column) {
        item->setTextAlignment(column, Qt::AlignCenter);
    }
    return item;
}

// Each way out puts the right page in front first and calls chosenChanged second. The order
// matters because chosenChapters goes by the page in front: called too early, it would answer for
// the page shown before.
void WeakSpotView::showCourse() {
    // Keeps itemChanged from reaching chosenChanged while rows come and go. It blocks the tree's
    // own signals and not those of its model, so the display still follows the changes.
    const QSignalBlocker quiet(m_chapters);
    m_chapters->clear();
    if (m_courses->count() == 0) {
        m_message->setText(kNoCourses);
        m_stack->setCurrentWidget(m_message);
        chosenChanged();
        return;
    }
    QList<ChapterAccuracy> spots;
    {
        // The guard lives only in this block, so the wait box covers the reading of the answers
        // and nothing after it.
        const WaitBox::Shown wait(m_window.openingBox());
        spots = weakSpots(m_state.bank(), m_courses->currentData().toString(),
                          m_state.clock->now().date());
    }
    // False for an empty list too, so a course without chapters and one without practice share the
    // message branch, where isEmpty tells them apart. One practised chapter is enough to show the
    // whole table, unpractised chapters included.
    const bool practised = std::any_of(spots.cbegin(), spots.cend(),
                                       [](const ChapterAccuracy& c) { return c.practised(); });
    if (!practised) {
        m_message->setText(spots.isEmpty() ? kNoChapters : kNoAnswers);
        m_stack->setCurrentWidget(m_message);
        chosenChanged();
        return;
    }
    // The ticks are a proposal made afresh on each rebuild, so ticks the user set are lost when
    // the course changes or reload runs.
    const QStringList proposed = proposedChapters(spots);
    for (const ChapterAccuracy& chapter : spots) {
        m_chapters->addTopLevelItem(chapterItem(chapter, proposed.contains(chapter.chapterId)));
    }
    m_stack->setCurrentWidget(m_chapters);
    chosenChanged();
}

QStringList WeakSpotView::chosenChapters() const {
    QStringList ids;
    if (showsMessage()) {
        return ids;
    }
    for (int row = 0; row < m_chapters->topLevelItemCount(); ++row) {
        const QTreeWidgetItem* item = m_chapters->topLevelItem(row);
        if (item->checkState(kChapter) == Qt::Checked) {
            ids << item->data(kChapter, Qt::UserRole).toString();
        }
    }
    return ids;
}

// Replaces whatever was typed as count and start. With 45 questions available the count becomes 45
// and the start 1, and both arrows reach up to 45. With 0 available the count is 0 and the button
// is off, while the start's maximum stays at 1 so that it never falls below the start's lowest
// value.
void WeakSpotView::chosenChanged() {
    // The count offers every question the ticked chapters hold for a drill, as a special
    // set's count offers the whole set.
    m_available = WeakSpotDrill(m_state.bank(), *m_state.clock).available(chosenChapters());
    m_count->setText(QString::number(m_available));
    m_countArrows->setMaximum(m_available);
    m_start->setText(u"1"_s);
    m_startArrows->setMaximum(std::max(1, m_available));
    m_drill->setEnabled(m_available > 0);
}

void WeakSpotView::fontChanged() {
    // A text that is no size leaves the preview as it was; the start refuses it.
    const std::optional<int> size = parseWholeNumber(m_font->text());
    // Runs at each change of the text, so half-typed numbers are judged as well. The optional is
    // tested before it is read, and both limits count as valid sizes.
    if (size && *size >= kMinFontSize && *size <= kMaxFontSize) {
        QFont preview = m_fontPreview->font();
        preview.setPointSize(*size);
        m_fontPreview->setFont(preview);
    }
}

// The texts are passed on unparsed; the build judges them and names the field at fault in its
// refusal.
void WeakSpotView::startDrill() {
    SpecialSetSettings fields;
    fields.attemptKind = kWeakSpotDrillKind;
    fields.countText = m_count->text();
    fields.startText = m_start->text();
    fields.paceTicked = m_pace->isChecked();
    fields.paceText = m_paceSeconds->text();
    fields.fontText = m_font->text();
    const QStringList chapters = chosenChapters();
    const Clock& clock = *m_state.clock;
    // The lambdas below hold these locals by reference, so startAttempt must be done with them
    // when it returns. The build step reads no widget: it works from the copied fields and
    // chapters and the database handed to it.
    PracticeOpening opening;
    const StartPlace place{m_window.window(), m_window.preparingBox(), m_state.bank(),
                           m_state.bankKey()};
    // The refusal names the special sets' fields; the same fields here take the focus.
    const QHash<QString, QWidget*> fieldsByName{{u"Edit4"_s, m_count},
                                                {u"Edit5"_s, m_start},
                                                {u"Edit6"_s, m_paceSeconds},
                                                {u"Edit7"_s, m_font}};
    // A field name outside the four above gives a null widget from value.
    startAttempt(
        place, *m_state.dialogs, boundedCount(fields.countText, m_available),
        [&](Database& db, const StartProgress& progress) {
            SpecialBuildOutcome outcome =
                WeakSpotDrill(db, clock).build(chapters, fields, progress);
            // The verdict carries only the cancelling, the refusal, the field to focus and the
            // notice, so the opening leaves through the captured local for the last lambda to
            // send.
            opening = outcome.build.opening;
            return StartVerdict{outcome.cancelled, outcome.build.refusal, outcome.build.focusField,
                                outcome.notice};
        },
        [&](const QString& name) { return fieldsByName.value(name); },
        // The practice room opens the window and shows its result (practice/ui/PracticeRoom.cpp).
        [&] { m_window.requests().send(opening); });
}

}  // namespace zr
