#pragma once

#include <QColor>
#include <QStyledItemDelegate>

#include "quiz/TextColour.h"

namespace zr {

/// The theme colour of a state text or list row of the question windows.
QColor colourOf(TextColour colour);

/// The text colour of a row of the question picker or the answer sheet. An answered row is
/// red, in a lighter red on the dark selection bar so it stays readable there.
QColor rowColour(bool answered, bool selected);

/// Paints each row of a question list in rowColour(), the selected row included, from the
/// answered flag its items hold under `answeredRole`.
class AnsweredRowDelegate : public QStyledItemDelegate {
public:
    AnsweredRowDelegate(int answeredRole, QObject* parent);

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
    int m_answeredRole;
};

}  // namespace zr
