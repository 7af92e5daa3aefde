#pragma once

#include <QHash>
#include <QList>

#include "content/ReadingEntries.h"
#include "platform/ui/PictureGroupBox.h"

class QPushButton;
class QScrollArea;

namespace zr {

class ArrowKeyGroup;

/// The left column of the exam guide and the help centre: a picture with one button per
/// entry at the places the logic gives, rebuilt on every opening, in a scroll area so a long
/// list stays reachable. Each button keeps the entry it was made from.
class EntryColumn : public PictureGroupBox {
    Q_OBJECT
public:
    EntryColumn(const QString& name, const QString& title, int width, QWidget* parent);

    /// The scroll area to place in the panel; the column lives inside it.
    QScrollArea* area() const { return m_area; }

    /// Removes the buttons of an earlier opening and creates `buttons` with pictures from
    /// `programFolder`; each click calls `onClick` with the button's entry.
    void setButtons(const QList<EntryButton>& buttons, const QString& programFolder,
                    const std::function<void(const ReadingEntry&)>& onClick);
    /// The generated buttons, top to bottom.
    QList<QPushButton*> buttons() const { return m_buttons; }
    /// A control that stays in the column across rebuilds (the manual-update button), placed
    /// at `geometry`.
    void placeFixed(QWidget* control, const QRect& geometry);

private:
    void fitHeight();

    QScrollArea* m_area;
    ArrowKeyGroup* m_keys;  ///< the entries are one stop of Tab
    QList<QPushButton*> m_buttons;
    QList<QWidget*> m_fixed;
};

}  // namespace zr
