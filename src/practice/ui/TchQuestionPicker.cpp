/*
 * Builds the choose-question panel and keeps its grid in step with the question set. A new current
 * cell goes out as rowPicked() with a 1-based position, while showRows() brings rows, highlight
 * and question text back in with the grid's signals blocked, so a refresh is not taken for a pick.
 * Each cell carries the answered flag under kAnsweredRole, which the row delegate is given and
 * lineColour() reads.
 */
#include "practice/ui/TchQuestionPicker.h"
#include "platform/ui/Theme.h"
#include "quiz/ui/RowColours.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QTextEdit>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace zr {

namespace {

constexpr int kAnsweredRole = Qt::UserRole + 1;

}  // namespace

TchQuestionPicker::TchQuestionPicker(QWidget* parent) : QGroupBox(u" 选题 "_s, parent) {
    setObjectName(u"gb99"_s);
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(themed(
        u"QGroupBox#gb99 { background: @surfaceTint; border: 2px solid @accent; border-radius: 6px;"
        u" margin-top: 0; padding-top: 0; font-weight: bold; }"
        u"QGroupBox#gb99::title { subcontrol-origin: border; subcontrol-position: top left;"
        u" left: 0; top: 0; padding: 5px 14px; color: @onAccent; background: @accent;"
        u" border-bottom-right-radius: 6px; }"
        u"QTableWidget#DBGrid1 { background: @surface; gridline-color: @line;"
        u" selection-background-color: @selection; font-weight: normal; }"
        u"QTextEdit#DBMemo1 { background: @surface; border: 1px solid @line; font-weight: normal; }"
        u"QLabel#MemoCaption { font-weight: normal; color: @ink; }"_s));
    resize(600, 440);

    m_grid = new QTableWidget(0, 4, this);
    m_grid->setObjectName(u"DBGrid1"_s);
    m_grid->setAccessibleName(u"题目列表"_s);
    m_grid->setHorizontalHeaderLabels({u"序号"_s, u"题型"_s, u"做题状态"_s, u"标记状态"_s});
    m_grid->verticalHeader()->hide();
    m_grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setItemDelegate(new AnsweredRowDelegate(kAnsweredRole, m_grid));
    // Rows count from 0 and positions from 1, hence the + 1. The signal also comes when only the
    // column changes, so the same position can be reported again; with no current cell the row is
    // -1 and the position 0.
    connect(m_grid, &QTableWidget::currentCellChanged, this,
            [this](int row) { Q_EMIT rowPicked(row + 1); });

    auto* memoCaption = new QLabel(u"题目描述:"_s, this);
    memoCaption->setObjectName(u"MemoCaption"_s);
    m_memo = new QTextEdit(this);
    m_memo->setObjectName(u"DBMemo1"_s);
    memoCaption->setBuddy(m_memo);
    m_memo->setReadOnly(true);
    m_memo->setFixedHeight(90);

    m_back = new QPushButton(u"返回"_s, this);
    m_back->setObjectName(u"SpeedButton11"_s);

    auto* layout = new QVBoxLayout(this);
    // The large top margin keeps the grid clear of the title, which the style sheet draws inside
    // the border.
    layout->setContentsMargins(12, 38, 12, 12);
    layout->addWidget(m_grid, 1);
    layout->addWidget(memoCaption);
    layout->addWidget(m_memo);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_back);
    layout->addLayout(buttons);
    // A child not hidden explicitly would appear together with its parent.
    hide();
}

void TchQuestionPicker::showRows(const QList<GridRow>& rows, int position,
                                 const QString& questionText) {
    // Changing the row count or the current cell below would otherwise emit currentCellChanged and
    // so rowPicked(). The block ends when the method returns.
    const QSignalBlocker blocker(m_grid);
    // The lines are rewritten in place: this runs while the grid reports a new current line,
    // and the items it is reporting must outlive that report.
    m_grid->setRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        const GridRow& line = rows.at(r);
        const QStringList cells{line.serial, line.typeText, line.doneText, line.markText};
        for (int c = 0; c < cells.size(); ++c) {
            QTableWidgetItem* item = m_grid->item(r, c);
            // Items are made only for cells that have none yet, so later calls change just text
            // and flag.
            if (!item) {
                item = new QTableWidgetItem;
                item->setTextAlignment(Qt::AlignCenter);
                m_grid->setItem(r, c, item);
            }
            item->setText(cells.at(c));
            item->setData(kAnsweredRole, line.answered);
        }
    }
    // Position 3 means row 2. A position outside the list leaves the highlight alone, and so does
    // one already current, which keeps the column the user clicked.
    if (position >= 1 && position <= rows.size() && m_grid->currentRow() != position - 1) {
        m_grid->setCurrentCell(position - 1, 0);
        m_grid->selectRow(position - 1);
        m_grid->scrollToItem(m_grid->item(position - 1, 0));
    }
    m_memo->setPlainText(questionText);
}

QColor TchQuestionPicker::lineColour(int row, bool selected) const {
    const QTableWidgetItem* item = m_grid->item(row, 0);
    // A row without an item, such as one out of range, counts as unanswered.
    return rowColour(item && item->data(kAnsweredRole).toBool(), selected);
}

}  // namespace zr
