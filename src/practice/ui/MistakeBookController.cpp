/*
 * Keeps the mistake book's box in step with the question bank and the saved settings. Data runs
 * one way: showCounts() refills the chapter table and calls showQuestions(), which refills
 * m_questions and the question table and calls questionChosen() for the text and the button.
 * Handlers that change the book or the settings start again at showCounts() instead of patching
 * cells. A row of the question table is also an index into m_questions, so the two must be
 * refilled together.
 */
#include "practice/ui/MistakeBookController.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QTableWidget>

#include "platform/Dialogs.h"
#include "platform/Message.h"
#include "practice/MistakeSettings.h"
#include "practice/ui/ChapterListBox.h"
#include "practice/ui/ChapterPracticePanel.h"
#include "practice/ui/MistakeBookBox.h"
#include "practice/ui/SpecialSetController.h"
#include "quiz/MistakeState.h"
#include "quiz/QuestionType.h"
#include "shell/MainState.h"
#include "shell/host/MainWindowHost.h"
#include "storage/Settings.h"

using namespace Qt::StringLiterals;

namespace zr {

namespace {

const QString kKind = u"错题本练习"_s;
const QString kDateFormat = u"yyyy-MM-dd"_s;

// The caller hands the item to a table with setItem(), which takes ownership; clearing the rows
// then deletes it.
QTableWidgetItem* cell(const QString& text) {
    return new QTableWidgetItem(text);
}

// Each arg() fills the lowest-numbered marker still left, so the four calls must keep the order of
// %1 to %4.
QString countsText(const LevelCounts& counts) {
    return u"本课程错题本共 %1 题:  未掌握 %2 题,  巩固中 %3 题,  已掌握 %4 题"_s
        .arg(counts.total())
        .arg(counts.unmastered)
        .arg(counts.consolidating)
        .arg(counts.mastered);
}

// Searches the nested layouts for the one that directly holds the Wrong button and appends the
// entry there. If none holds it, the entry goes to the end of the list's own layout, so it is
// placed either way.
void addBesideSpecialSets(ChapterListBox* list, QPushButton* entry) {
    QWidget* wrong = list->specialSetButton(SpecialKind::Wrong);
    for (QLayout* row : list->findChildren<QLayout*>()) {
        if (row->indexOf(wrong) >= 0) {
            // Once appended, the entry is the item at count() - 1, so count() - 2 is its left
            // neighbour: with four items that is index 2.
            row->addWidget(entry);
            // Tab reaches it where it stands: after the last of the special sets' entries.
            QWidget::setTabOrder(row->itemAt(row->count() - 2)->widget(), entry);
            return;
        }
    }
    list->layout()->addWidget(entry);
}

}  // namespace

// The panel is the parent and so ends this controller; the window and the panel are held by
// reference and must outlive it. courseId is kept as a function and called for each query, so the
// book follows whatever course it returns at that moment.
MistakeBookController::MistakeBookController(MainWindowHost& window, ChapterPracticePanel& panel,
                                             std::function<QString()> courseId)
    : QObject(&panel),
      m_window(window),
      m_state(window.state()),
      m_panel(panel),
      m_courseId(std::move(courseId)),
      m_entry(new QPushButton(u"错题本"_s, panel.chapterList())),
      m_box(new MistakeBookBox(&panel)) {
    m_entry->setObjectName(u"mistakeBookButton"_s);
    m_entry->setMinimumHeight(30);
    // Beside the special sets' entries, as the fourth way into the user's own history; a row
    // of its own would take height the chapter list needs on a small screen.
    addBesideSpecialSets(m_panel.chapterList(), m_entry);
    m_panel.addBox(m_box);
    connectControls();
}

void MistakeBookController::connectControls() {
    const MistakeBookControls& c = m_box->controls();
    connect(m_entry, &QPushButton::clicked, this, &MistakeBookController::openBook);
    connect(c.chapters, &QTableWidget::itemSelectionChanged, this,
            &MistakeBookController::chapterChosen);
    connect(c.questions, &QTableWidget::itemSelectionChanged, this,
            &MistakeBookController::questionChosen);
    connect(c.takeOut, &QPushButton::clicked, this, &MistakeBookController::takeOutClick);
    connect(c.practise, &QPushButton::clicked, this, &MistakeBookController::practiseClick);
    connect(c.rebuild, &QPushButton::clicked, this, &MistakeBookController::rebuildClick);
    connect(c.saveSettings, &QPushButton::clicked, this, &MistakeBookController::saveSettingsClick);
}

// Read from the settings on each call and not cached, so a count just saved applies to the next
// query.
int MistakeBookController::masteryCount() const {
    return loadMistakeSettings(settingsPath(m_state.programFolder)).masteryCount;
}

// Refills both setting fields from the saved values, so edits typed but not saved are dropped when
// the book is opened again.
void MistakeBookController::openBook() {
    const MistakeSettings settings = loadMistakeSettings(settingsPath(m_state.programFolder));
    const MistakeBookControls& c = m_box->controls();
    c.mastery->setText(QString::number(settings.masteryCount));
    c.reviewCap->setText(QString::number(settings.reviewCap));
    m_box->loadPicture(m_state.file(u"skin/bg11.bmp"_s));
    showCounts();
    m_panel.bringBoxToFront(m_box);
}

void MistakeBookController::showCounts() {
    const MistakeBookControls& c = m_box->controls();
    const CourseMistakes book = mistakeCounts(m_state.bank(), m_courseId(), masteryCount());
    c.totals->setText(countsText(book.total));
    // Without the blocker, clearing the rows could report a selection change and run
    // showQuestions() on a half-filled table, where chosenChapters() would meet a row with no item
    // yet. It holds to the end of the method, hence the direct call to showQuestions() below.
    const QSignalBlocker quiet(c.chapters);
    c.chapters->setRowCount(0);
    for (const ChapterMistakes& chapter : book.chapters) {
        const int row = c.chapters->rowCount();
        c.chapters->insertRow(row);
        QTableWidgetItem* name = cell(chapter.name);
        // The id travels with the first cell; chosenChapters() and takeOutClick() read it back
        // from there.
        name->setData(Qt::UserRole, chapter.chapterId);
        c.chapters->setItem(row, 0, name);
        c.chapters->setItem(row, 1, cell(QString::number(chapter.counts.unmastered)));
        c.chapters->setItem(row, 2, cell(QString::number(chapter.counts.consolidating)));
        c.chapters->setItem(row, 3, cell(QString::number(chapter.counts.mastered)));
        c.chapters->setItem(row, 4, cell(QString::number(chapter.takenOut)));
    }
    showQuestions();
}

// Ids come in table order. Only the first cell of a row is tested, and no selection gives an empty
// list.
QStringList MistakeBookController::chosenChapters() const {
    QStringList ids;
    const QTableWidget* chapters = m_box->controls().chapters;
    for (int row = 0; row < chapters->rowCount(); ++row) {
        if (chapters->item(row, 0)->isSelected()) {
            ids << chapters->item(row, 0)->data(Qt::UserRole).toString();
        }
    }
    return ids;
}

void MistakeBookController::chapterChosen() {
    showQuestions();
}

// With no chapter or several chosen, m_questions becomes empty and so does the table. With one,
// row 0 shows number 1 and stands for m_questions[0].
void MistakeBookController::showQuestions() {
    const MistakeBookControls& c = m_box->controls();
    const QStringList chosen = chosenChapters();
    // The questions of one chapter at a time; several chosen chapters are for practising.
    m_questions = chosen.size() == 1
                      ? chapterMistakes(m_state.bank(), chosen.front(), masteryCount())
                      : QList<MistakeQuestion>{};
    const QSignalBlocker quiet(c.questions);
    c.questions->setRowCount(0);
    for (const MistakeQuestion& q : m_questions) {
        const int row = c.questions->rowCount();
        c.questions->insertRow(row);
        c.questions->setItem(row, 0, cell(QString::number(row + 1)));
        c.questions->setItem(row, 1, cell(typeNameForCode(q.typeCode)));
        // Being taken out hides the level: such a question shows its removal whatever level it has
        // reached.
        c.questions->setItem(row, 2, cell(q.takenOut ? u"已移出"_s : levelText(q.level)));
        c.questions->setItem(row, 3, cell(q.lastRight ? u"答对"_s : u"答错"_s));
        c.questions->setItem(row, 4, cell(q.lastDay.toString(kDateFormat)));
        c.questions->setItem(row, 5, cell(q.due.toString(kDateFormat)));
    }
    // The table's signals are still blocked here, so the text and the button would keep the
    // previous question's state without this call.
    questionChosen();
}

void MistakeBookController::questionChosen() {
    const MistakeBookControls& c = m_box->controls();
    // The current row can outlive its selection, so the row must be in range and also selected
    // before m_questions is read.
    const int row = c.questions->currentRow();
    const bool chosen =
        row >= 0 && row < m_questions.size() && c.questions->item(row, 0)->isSelected();
    c.questionText->setText(chosen ? m_questions[row].text : QString());
    c.takeOut->setEnabled(chosen);
    c.takeOut->setText(chosen && m_questions[row].takenOut ? u"放回错题本"_s : u"移出错题本"_s);
}

void MistakeBookController::takeOutClick() {
    const MistakeBookControls& c = m_box->controls();
    const int row = c.questions->currentRow();
    if (row < 0 || row >= m_questions.size()) {
        return;
    }
    // This reference points into m_questions, which showCounts() replaces below, so it must not be
    // used after that call.
    const MistakeQuestion& q = m_questions[row];
    if (q.takenOut) {
        putBackInBook(m_state.bank(), q.questionId);
    } else {
        takeOutOfBook(m_state.bank(), q.questionId);
    }
    // The chosen ids are saved first because showCounts() rebuilds the chapter rows and loses the
    // selection. Selecting the chapter again fires chapterChosen(), which lists its questions
    // afresh.
    const QStringList chosen = chosenChapters();
    showCounts();
    for (int r = 0; r < c.chapters->rowCount(); ++r) {
        if (chosen.contains(c.chapters->item(r, 0)->data(Qt::UserRole).toString())) {
            c.chapters->selectRow(r);
        }
    }
    // Must follow the chapter's selection, which refills this table. It fires questionChosen(), so
    // the button changes between taking out and putting back.
    c.questions->selectRow(row);
}

void MistakeBookController::rebuildClick() {
    if (!m_state.dialogs->askYesNo(u"确定要按全部学习记录重建错题本吗?"_s, u"确认"_s)) {
        return;
    }
    QProgressDialog progress(u"请稍等.正在重建错题本....."_s, QString(), 0, 100, m_window.window());
    progress.setObjectName(u"mistakeRebuildProgress"_s);
    progress.setWindowModality(Qt::WindowModal);
    // Shows the dialog at once instead of after Qt's usual delay.
    progress.setMinimumDuration(0);
    progress.setValue(0);
    rebuildMistakeBook(m_state.bank(), [&progress](qint64 done, qint64 total) {
        // The product is formed in 64 bits before the cast: 50 of 200 gives 5000 / 200 = 25. A
        // total of 0 counts as complete and avoids a division by zero.
        progress.setValue(total > 0 ? int(done * 100 / total) : 100);
        // Lets the dialog repaint while the rebuild occupies this thread; mouse and key events
        // stay queued, so no click is handled here halfway through.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
    progress.setValue(100);
    showCounts();
}

void MistakeBookController::saveSettingsClick() {
    const MistakeBookControls& c = m_box->controls();
    // A refusal shows its message, puts the focus in the field at fault and leaves the tables as
    // they are. After a successful save the counts are read again, since the levels depend on the
    // mastery count.
    if (const std::optional<MistakeSettingsRefusal> refusal = saveMistakeSettings(
            settingsPath(m_state.programFolder), c.mastery->text(), c.reviewCap->text())) {
        showMessage(*m_state.dialogs, refusal->message);
        (refusal->masteryField ? c.mastery : c.reviewCap)->setFocus();
        return;
    }
    showCounts();
}

// Passes on the chosen chapters as they are, be it none, one or several, unlike showQuestions(),
// which needs exactly one.
void MistakeBookController::practiseClick() {
    SpecialPanelTexts texts;
    texts.attemptKind = kKind;
    texts.setName = kKind;
    texts.title = u"错题本:"_s;
    texts.description = u"提供了错题本中尚未掌握(未掌握、巩固中)的题目,"_s;
    m_panel.specialSets()->openSelection(
        texts, mistakePracticeQuery(m_courseId(), chosenChapters(), masteryCount()));
}

}  // namespace zr
