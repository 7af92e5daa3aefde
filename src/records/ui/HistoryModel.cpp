/*
 * Serves the loaded history rows to a table view, with the accuracy texts worked out once in
 * setRows. Both lists share the row index, so they are replaced together inside one model reset,
 * and data only picks from them.
 */
#include "records/ui/HistoryModel.h"

using namespace Qt::StringLiterals;

namespace zr {

namespace {

const QString kTitles[] = {u"成绩日期"_s,   u"正确题目数"_s, u"错误题目数"_s,
                           u"未完成数量"_s, u"已完成数量"_s, u"耗用时间"_s,
                           u"成绩得分"_s,   u"正确率"_s,     u"成绩所属"_s};

}  // namespace

void HistoryModel::setRows(QList<HistoryRow> rows) {
    // Worked out before the model changes: a count that is no number fails the whole load
    // with its message, and the grid keeps what it showed.
    QStringList accuracy;
    accuracy.reserve(rows.size());
    for (const HistoryRow& row : rows) {
        accuracy.append(HistoryRecords::accuracyText(row));
    }
    // Views drop their indexes and selection on a reset, so both lists must be swapped between
    // begin and end.
    beginResetModel();
    m_rows = std::move(rows);
    m_accuracy = std::move(accuracy);
    endResetModel();
}

int HistoryModel::rowCount(const QModelIndex& parent) const {
    // A table has no children: a valid parent gets 0 rows, as the Qt model contract asks.
    return parent.isValid() ? 0 : int(m_rows.size());
}

int HistoryModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(std::size(kTitles));
}

QVariant HistoryModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= m_rows.size()) {
        return {};
    }
    const HistoryRow& row = m_rows.at(index.row());
    if (role == Qt::TextAlignmentRole) {
        // Answered before the display check below, since it holds for every column alike.
        return QVariant(Qt::AlignCenter);
    }
    if (role != Qt::DisplayRole) {
        return {};
    }
    switch (index.column()) {
        case 0:
            return HistoryRecords::dateText(row.pageId);
        case 1:
            return row.right;
        case 2:
            return row.notRight;
        case 3:
            return row.unanswered;
        case 4:
            return row.answered;
        case 5:
            return row.time;
        case 6:
            // Passed on as a double, so the view's delegate formats it, unlike the counts, which
            // go out as stored.
            return row.score;
        case kAccuracyColumn:
            return m_accuracy.at(index.row());
        // With nine titles the last column is 8, so p_type lands here.
        default:
            return row.kind;
    }
}

QVariant HistoryModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
        section < int(std::size(kTitles))) {
        return kTitles[section];
    }
    // Vertical headers and other roles keep Qt's defaults, such as row numbers.
    return QAbstractTableModel::headerData(section, orientation, role);
}

}  // namespace zr
