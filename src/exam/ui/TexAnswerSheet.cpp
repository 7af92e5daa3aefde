/*
 * Shows a list of answer records as a grid beside the text of one question. showRows rebuilds the
 * lines, tags each cell with its answered flag for the row delegate to read, and selects the
 * current line in silence. A move to another line by the user comes back out as rowPicked.
 * Positions are 1-based outside this class and 0-based inside the grid.
 */
#include "exam/ui/TexAnswerSheet.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QTextEdit>
#include <QVBoxLayout>

#include "platform/ui/Theme.h"
#include "quiz/ui/RowColours.h"

using namespace Qt::StringLiterals;

namespace zr {

namespace {

// Roles from Qt::UserRole up are free for application data, so the flag cannot clash with the
// roles Qt uses for text or colours.
constexpr int kAnsweredRole = Qt::UserRole + 1;

}  // namespace

TexAnswerSheet::TexAnswerSheet(QWidget* parent) : QFrame(parent) {
    setObjectName(u"Panel4"_s);
    setAttribute(Qt::WA_StyledBackground);
    // The object name in the first selector keeps the border on this panel: QLabel, QTableWidget
    // and QTextEdit derive from QFrame too and would otherwise each match it.
    setStyleSheet(
        themed(u"QFrame#Panel4 { background: @surfaceTint; border: 2px solid @accent;"
               u" border-radius: 6px; }"
               u"QTableWidget { background: @surface; selection-background-color: @selection; }"
               u"QTextEdit { background: @surface; color: @body; }"_s));
    m_picture = new QLabel(this);
    m_picture->setObjectName(u"Image4"_s);
    m_picture->setScaledContents(true);
    m_picture->setFixedHeight(40);

    m_grid = new QTableWidget(0, 3, this);
    m_grid->setObjectName(u"DBGrid1"_s);
    m_grid->setAccessibleName(u"答题情况"_s);
    m_grid->setHorizontalHeaderLabels({u"序号"_s, u"做题状态"_s, u"标记状态"_s});
    m_grid->verticalHeader()->hide();
    m_grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setItemDelegate(new AnsweredRowDelegate(kAnsweredRole, m_grid));
    // A move between columns of one line is ignored, as is row -1, which Qt reports when no cell
    // is current. Picking grid row 4 emits position 5.
    connect(m_grid, &QTableWidget::currentCellChanged, this,
            [this](int row, int, int previous, int) {
                if (row >= 0 && row != previous) {
                    Q_EMIT rowPicked(row + 1);
                }
            });

    m_text = new QTextEdit(this);
    m_text->setObjectName(u"DBMemo3"_s);
    m_text->setAccessibleName(u"题目"_s);
    m_text->setReadOnly(true);

    m_close = new QPushButton(u"关闭"_s, this);
    m_close->setObjectName(u"SpeedButton1"_s);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->addWidget(m_picture);
    auto* body = new QHBoxLayout;
    body->addWidget(m_grid, 3);
    body->addWidget(m_text, 2);
    layout->addLayout(body, 1);
    layout->addWidget(m_close, 0, Qt::AlignRight);
}

void TexAnswerSheet::setPicture(const QPixmap& picture) {
    m_picture->setPixmap(picture);
}

void TexAnswerSheet::showRows(const QList<SheetRow>& rows, int current,
                              const QString& questionText) {
    // Without the blocker, resizing and selecting below would emit currentCellChanged and so
    // rowPicked, as if the user had chosen a line. It lifts when the method returns.
    const QSignalBlocker quiet(m_grid);
    m_grid->setRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        const SheetRow& row = rows.at(r);
        const QString cells[] = {row.serial, row.doneText, row.markText};
        for (int c = 0; c < 3; ++c) {
            // The table takes ownership of each item, and setItem deletes the one it replaces, so
            // repeated refills do not leak.
            auto* item = new QTableWidgetItem(cells[c]);
            item->setData(kAnsweredRole, row.answered);
            m_grid->setItem(r, c, item);
        }
    }
    // Position 1 selects grid row 0; zero or less skips the selection step.
    if (current >= 1) {
        m_grid->setCurrentCell(current - 1, 0);
        m_grid->selectRow(current - 1);
    }
    m_text->setPlainText(questionText);
}

}  // namespace zr
