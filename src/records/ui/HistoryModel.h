#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QStringList>

#include "records/HistoryRecords.h"

namespace zr {

/// The history grid's rows: one summary per line, newest first, nine columns. A model over
/// the rows read once, so tens of thousands of attempts scroll without reading the bank.
class HistoryModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    void setRows(QList<HistoryRow> rows);
    const QList<HistoryRow>& rows() const { return m_rows; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    /// The column of "正确率", drawn by its own delegate.
    static constexpr int kAccuracyColumn = 7;

private:
    QList<HistoryRow> m_rows;
    QStringList m_accuracy;
};

}  // namespace zr
