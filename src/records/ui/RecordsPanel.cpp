/*
 * Builds the records page: a column of buttons beside a stack with the curve, the history grid and
 * the weak spots. Opening the page or the curve calls reload, which reads the summaries once and
 * feeds both the grid's model and the curve; the history button only switches views and shows what
 * was last loaded. The current grid row drives the course and chapter labels through a separate
 * query. Clearing the records reloads as well, so that no view keeps deleted attempts.
 */
#include "records/ui/RecordsPanel.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

#include "platform/Dialogs.h"
#include "platform/ui/ClickableLabel.h"
#include "platform/ui/PictureGroupBox.h"
#include "platform/ui/Pictures.h"
#include "platform/ui/Theme.h"
#include "platform/ui/WaitBox.h"
#include "records/HistoryRecords.h"
#include "records/ui/HistoryModel.h"
#include "records/ui/LearningCurve.h"
#include "records/ui/WeakSpotView.h"
#include "shell/MainState.h"
#include "shell/host/MainWindowHost.h"

using namespace Qt::StringLiterals;

namespace zr {

namespace {

// The accuracy is drawn a little in from the cell's corner rather than centred.
class AccuracyDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Paints in two passes: the style draws the cell without its text, then the text is drawn on
    // top at its own place.
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem plain = option;
        initStyleOption(&plain, index);
        // Must follow initStyleOption, which fills in the text; left there, the style would draw
        // it centred as well.
        plain.text.clear();
        option.widget->style()->drawControl(QStyle::CE_ItemViewItem, &plain, painter,
                                            option.widget);
        // The view paints its other cells with the same painter, so the pen is put back
        // afterwards.
        painter->save();
        painter->setPen(option.state & QStyle::State_Selected
                            ? option.palette.color(QPalette::HighlightedText)
                            : option.palette.color(QPalette::Text));
        // The text starts 25 pixels in and 2 down: in a cell at (100, 48) it begins at (125, 50).
        painter->drawText(option.rect.adjusted(25, 2, 0, 0), Qt::AlignLeft | Qt::AlignTop,
                          index.data().toString());
        painter->restore();
    }
};

// The name is what the style sheet and lookups by object name go by; the text is only the caption.
QPushButton* columnButton(const QString& name, const QString& text, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setMinimumHeight(36);
    return button;
}

}  // namespace

RecordsPanel::RecordsPanel(MainWindowHost& window)
    : QWidget(window.panelHost()), m_window(window), m_state(window.state()) {
    setObjectName(u"Panel8"_s);
    // Without this attribute a QWidget subclass does not paint the background its style sheet
    // gives it.
    setAttribute(Qt::WA_StyledBackground);
    reloadOnThemeChange(this, [this] {
        // The title has no picture until the curve view is first opened. SpeedButton18Click loads
        // it then, so a theme change before that has nothing to replace.
        if (m_curveTitle->pixmap().isNull()) {
            return;
        }
        loadCurvePictures();
    });

    m_column = new PictureGroupBox(u"GroupBox10"_s, u" 学习进度 "_s, this);
    m_column->setFixedWidth(220);
    auto* column = new QVBoxLayout(m_column);
    column->setContentsMargins(14, 30, 14, 14);
    column->setSpacing(10);
    QPushButton* curveButton = columnButton(u"SpeedButton18"_s, u"学习曲线"_s, m_column);
    QPushButton* historyButton = columnButton(u"SpeedButton19"_s, u"历史记录"_s, m_column);
    QPushButton* clearButton = columnButton(u"SpeedButton39"_s, u"清除记录"_s, m_column);
    column->addWidget(curveButton);
    column->addWidget(historyButton);
    column->addWidget(clearButton);
    QPushButton* weakButton = columnButton(u"weakButton"_s, u"薄弱环节"_s, m_column);
    column->addWidget(weakButton);
    column->addStretch(1);

    m_views = new QStackedWidget(this);
    // The builders also create the members that the connections below use, such as m_depth, m_grid
    // and m_model, so they have to run before them.
    m_curveView = buildCurveView();
    m_historyView = buildHistoryView();
    m_views->addWidget(m_curveView);
    m_views->addWidget(m_historyView);
    m_weakView = new WeakSpotView(m_window, this);
    m_views->addWidget(m_weakView);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(6);
    layout->addWidget(m_column);
    layout->addWidget(m_views, 1);

    // The names after # are object names, among them Panel8, GroupBox10, DBText1 and DBText2 set
    // in this class. Renaming one without the other drops its style without any error.
    setStyleSheet(
        themed(u"QWidget#Panel8 { background: @panel; }"
               u"QGroupBox { color: @ink; font-weight: bold; border: 1px solid @lineStrong;"
               u" border-radius: 5px; margin-top: 10px; }"
               u"QGroupBox::title { subcontrol-origin: margin; left: 12px; padding: 0 4px; }"
               u"QGroupBox QLabel { color: @ink; background: transparent; }"
               u"QLabel#DBText1, QLabel#DBText2 { color: @inkStrong; font-weight: bold; }"
               // The drill starts a practice: it looks like the column's buttons and the
               // practice panel's "开始练习".
               u"QGroupBox#GroupBox10 QPushButton, QPushButton#weakDrill { color: @onAccent;"
               u" font-weight: bold; border-radius: 5px; border: 1px solid @accentBorder;"
               u" background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 @accentLight,"
               u" stop:1 @accent); }"
               u"QGroupBox#GroupBox10 QPushButton:hover, QPushButton#weakDrill:hover {"
               u" background: @accentHover; }"
               u"QGroupBox#GroupBox10 QPushButton:pressed, QPushButton#weakDrill:pressed {"
               u" background: @accentPressed; }"
               u"QPushButton#weakDrill:disabled { color: @onAccent; border-color: @disabledLine;"
               u" background: @disabledFill; }"
               u"QLabel#weakCounting { color: @inkSoft; }"
               u"QTableView { background: @surface; gridline-color: @line; }"_s));

    connect(curveButton, &QPushButton::clicked, this, &RecordsPanel::SpeedButton18Click);
    connect(historyButton, &QPushButton::clicked, this, &RecordsPanel::SpeedButton19Click);
    connect(clearButton, &QPushButton::clicked, this, &RecordsPanel::SpeedButton39Click);
    connect(weakButton, &QPushButton::clicked, this, &RecordsPanel::showWeakSpots);
    // Connected after buildCurveView has ticked the box, so that first tick does not reach
    // CheckBox3Click.
    connect(m_depth, &QCheckBox::toggled, this, &RecordsPanel::CheckBox3Click);
    connect(m_depthCaption, &ClickableLabel::clicked, m_depth, &QCheckBox::toggle);
    // The selection model exists only since setModel in buildHistoryView. Giving the grid another
    // model would create a new one and leave this connection on the old.
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &RecordsPanel::DataSource5DataChange);
    // A reset clears the current row without emitting currentRowChanged, so without this the
    // labels would keep the names of an attempt that is gone.
    connect(m_model, &QAbstractItemModel::modelReset, this, &RecordsPanel::DataSource5DataChange);
}

QWidget* RecordsPanel::buildCurveView() {
    auto* box = new QGroupBox(u"曲线"_s, this);
    box->setObjectName(u"GroupBox8"_s);
    m_curveTitle = new QLabel(box);
    m_curveTitle->setObjectName(u"curveTitle"_s);
    m_curveTitle->setFixedHeight(48);
    // Lets the picture fill the label, whose width comes from the layout and whose height is fixed
    // at 48.
    m_curveTitle->setScaledContents(true);
    // Stretched to the width there is: the picture's own width would widen the window.
    m_curveTitle->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    m_curve = new LearningCurve(box);
    m_depth = new QCheckBox(box);
    m_depth->setObjectName(u"CheckBox3"_s);
    m_depth->setChecked(true);
    m_depthCaption = new ClickableLabel(u"Label150"_s, u"3D显示"_s, box);
    m_depthCaption->setBuddy(m_depth);
    auto* depthRow = new QHBoxLayout;
    depthRow->addStretch(1);
    depthRow->addWidget(m_depth);
    depthRow->addWidget(m_depthCaption);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(8, 18, 8, 8);
    layout->setSpacing(6);
    layout->addWidget(m_curveTitle);
    layout->addWidget(m_curve, 1);
    layout->addLayout(depthRow);
    return box;
}

QWidget* RecordsPanel::buildHistoryView() {
    auto* box = new QGroupBox(u"  历史记录  "_s, this);
    box->setObjectName(u"GroupBox9"_s);
    m_model = new HistoryModel(this);
    m_grid = new QTableView(box);
    m_grid->setObjectName(u"DBGrid1"_s);
    m_grid->setAccessibleName(u"历史记录"_s);
    m_grid->setModel(m_model);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->verticalHeader()->hide();
    m_grid->verticalHeader()->setDefaultSectionSize(24);
    // The call without a column sets every section, so the exception for the date column has to
    // come second. Both need the model in place, because column 0 does not exist before it.
    m_grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_grid->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    // A view does not own its delegates; the grid as parent is what deletes this one.
    m_grid->setItemDelegateForColumn(HistoryModel::kAccuracyColumn, new AccuracyDelegate(m_grid));

    auto* names = new QGroupBox(u"  课程及章节信息"_s, box);
    names->setObjectName(u"namesBox"_s);
    auto* grid = new QGridLayout(names);
    grid->setContentsMargins(14, 20, 14, 10);
    auto* courseCaption = new QLabel(u"【课程名称:】"_s, names);
    grid->addWidget(courseCaption, 0, 0);
    m_course = new QLabel(names);
    m_course->setObjectName(u"DBText1"_s);
    grid->addWidget(m_course, 0, 1);
    auto* chapterCaption = new QLabel(u"【章节名称:】"_s, names);
    grid->addWidget(chapterCaption, 1, 0);
    m_chapter = new QLabel(names);
    m_chapter->setObjectName(u"DBText2"_s);
    grid->addWidget(m_chapter, 1, 1);
    // A value says its caption while it shows nothing, not the box's title.
    courseCaption->setBuddy(m_course);
    chapterCaption->setBuddy(m_chapter);
    grid->setColumnStretch(1, 1);

    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(8, 18, 8, 8);
    layout->setSpacing(8);
    layout->addWidget(m_grid, 1);
    layout->addWidget(names);
    return box;
}

QWidget* RecordsPanel::frontView() const {
    return m_views->currentWidget();
}

// Opens the page from outside: brings it to the front, loads the column's picture and starts on
// the curve.
void RecordsPanel::SpeedButton9Click() {
    m_window.bringToFront(this);
    m_column->loadPicture(m_state.file(u"skin/bg16.bmp"_s));
    // Emptied first, so if reload throws on a bad count, the page opens with an empty curve and
    // not with earlier points.
    m_curve->clear();
    SpeedButton18Click();
}

// Reads the bank again on each click, so attempts finished since the last look appear.
void RecordsPanel::SpeedButton18Click() {
    m_views->setCurrentWidget(m_curveView);
    loadCurvePictures();
    reload();
}

// Shared by the curve button and the theme change, so both pictures are always replaced together.
void RecordsPanel::loadCurvePictures() {
    m_curveTitle->setPixmap(loadPicture(m_state.file(u"skin/bg19.bmp"_s)));
    m_curve->setBackground(loadPicture(m_state.file(u"skin/bg19-1.bmp"_s)));
}

void RecordsPanel::reload() {
    QList<HistoryRow> rows = HistoryRecords::load(m_state.bank());
    // Without attempts both views are emptied here, and the wait box is never shown.
    if (rows.isEmpty()) {
        m_curve->clear();
        m_model->setRows({});
        return;
    }
    // A named local lives until reload returns; an unnamed one would be destroyed at the end of
    // this statement, before the work starts.
    const WaitBox::Shown wait(m_window.openingBox());
    // Both worked out before either view changes, so a bad row leaves them as they were.
    const QList<QPointF> points = HistoryRecords::curve(rows);
    // This can still throw, because it reads p_false, which curve does not. It therefore comes
    // before setPoints, so a failure leaves both views unchanged. Moving the rows is fine by now,
    // as the points are already computed.
    m_model->setRows(std::move(rows));
    m_curve->setPoints(points);
}

void RecordsPanel::SpeedButton19Click() {
    m_views->setCurrentWidget(m_historyView);
    // Selecting the first row, the newest attempt, also fills the course and chapter labels
    // through currentRowChanged. An empty grid has no row to select.
    if (m_model->rowCount() > 0) {
        m_grid->selectRow(0);
        m_grid->scrollToTop();
    }
}

// Clears the records after three checks in turn: no attempt window is visible, there is something
// to delete, and the user agrees. Any of them can end it with nothing changed.
void RecordsPanel::SpeedButton39Click() {
    Dialogs& dialogs = *m_state.dialogs;
    // An open attempt window would go on counting answers whose records are gone and store
    // an empty summary; its attempt ends first, through its own window.
    for (const QPointer<QObject>& open : m_state.attemptWindows()) {
        // A window destroyed meanwhile leaves a null pointer; the cast passes the null on, and the
        // entry is skipped like a hidden window.
        if (const auto* window = qobject_cast<const QWidget*>(open.data());
            window && window->isVisible()) {
            dialogs.inform(
                u"“%1”窗口还没有结束，请先结束它，再清除学习记录。"_s.arg(window->windowTitle()),
                u"信息提示"_s);
            return;
        }
    }
    // Asked of the bank and not of the model, which holds only what the last reload read.
    if (HistoryRecords::load(m_state.bank()).isEmpty()) {
        dialogs.inform(u"当前没有学习记录，无需本次操作..."_s, u"信息提示"_s);
        return;
    }
    if (!dialogs.askYesNo(u"确定需要清除学习记录吗?\n错题本中的题目也将一并清空。"_s, u"确认"_s)) {
        return;
    }
    HistoryRecords::clear(m_state.bank());
    // Finds no summaries now and empties the curve and the grid; the model reset blanks the labels
    // too. It has to precede the switch to the history, which would otherwise select a deleted
    // attempt.
    reload();
    SpeedButton19Click();
}

void RecordsPanel::showWeakSpots() {
    m_views->setCurrentWidget(m_weakView);
    // The weak spots do not come from the rows reload reads, so this view refreshes itself each
    // time it is shown.
    m_weakView->reload();
}

void RecordsPanel::CheckBox3Click() {
    m_curve->setDepth(m_depth->isChecked());
}

// Runs for a changed row and for a model reset alike, so it asks for the current index itself and
// takes no arguments.
void RecordsPanel::DataSource5DataChange() {
    const QModelIndex current = m_grid->selectionModel()->currentIndex();
    // No current row, as after a reset, or one past the end of the model blanks both labels.
    if (!current.isValid() || current.row() >= m_model->rowCount()) {
        m_course->clear();
        m_chapter->clear();
        return;
    }
    // The grid shows the model unsorted, so a grid row is also the index into rows(). An attempt
    // without answer records yields empty names, which blank the labels.
    const AttemptNames names =
        HistoryRecords::names(m_state.bank(), m_model->rows().at(current.row()).pageId);
    m_course->setText(names.course);
    m_chapter->setText(names.chapter);
}

}  // namespace zr
