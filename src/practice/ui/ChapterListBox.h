#pragma once

#include <QList>
#include <QPixmap>

#include <array>

#include "platform/ui/PictureGroupBox.h"
#include "practice/ChapterCatalog.h"
#include "practice/SpecialSet.h"

class QComboBox;
class QGroupBox;
class QPushButton;
class QScrollArea;

namespace zr {

class ArrowKeyGroup;

/// The left box " 章节信息 " of the chapter-practice panel: the course list, the scrolling
/// list of chapter buttons and the entries to the special practice sets.
class ChapterListBox : public PictureGroupBox {
    Q_OBJECT
public:
    explicit ChapterListBox(QWidget* parent);

    QComboBox* courseList() const { return m_courses; }

    /// Replaces the course list's items with `names` and selects the first, without raising
    /// the list's choice event: the caller runs the course step itself.
    void setCourses(const QStringList& names);

    /// Destroys every chapter button, the last one first.
    void clearChapterButtons();
    /// Creates one button per chapter at the place the catalog gives it and returns them in
    /// list order so the caller can connect them.
    QList<QPushButton*> addChapterButtons(const QList<ChapterButton>& buttons,
                                          const QPixmap& picture);
    /// The chapter buttons, in list order.
    QList<QPushButton*> chapterButtons() const;

    /// The entry of one special practice set (SpeedButton21, 22, 23).
    QPushButton* specialSetButton(SpecialKind kind) const {
        return m_specialSets[std::size_t(kind)];
    }

    /// Shows or hides the box "章节列表" (gb3).
    void setChapterListVisible(bool visible);

private:
    QComboBox* m_courses;
    QGroupBox* m_chapterBox;
    QScrollArea* m_scroll;
    QWidget* m_scrollContent;
    ArrowKeyGroup* m_chapterKeys;  ///< the chapter buttons are one stop of Tab
    std::array<QPushButton*, 3> m_specialSets{};
};

}  // namespace zr
