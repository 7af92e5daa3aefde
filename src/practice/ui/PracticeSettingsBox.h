#pragma once

#include <array>

#include "platform/ui/PictureGroupBox.h"
#include "quiz/QuestionType.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zr {

class ClickableLabel;
class UpDown;

/// The controls of the settings box, under the names the handlers use.
struct SettingsControls {
    QLabel* chapterName = nullptr;  ///< Label15
    QPushButton* start = nullptr;   ///< sd1
    QLabel* total = nullptr;        ///< Label12
    /// Per type (single, multiple, true/false): Label98/145/146 and Label95/96/97.
    PerType<QLabel*> typeCounts{};
    PerType<QLabel*> pointsTexts{};

    QCheckBox* all = nullptr;              ///< CheckBox9
    ClickableLabel* allCaption = nullptr;  ///< Label165
    /// Per type: CheckBox5/6/7, Edit1/2/9, UpDown1/2/9.
    PerType<QCheckBox*> typeBoxes{};
    PerType<QLineEdit*> countFields{};
    PerType<UpDown*> countSpinners{};

    QCheckBox* pace = nullptr;       ///< CheckBox1
    QLineEdit* paceField = nullptr;  ///< Edit3
    QCheckBox* random = nullptr;     ///< CheckBox2
    QLineEdit* fontField = nullptr;  ///< Edit8
    QLabel* fontPreview = nullptr;   ///< Label94
};

/// The settings box "题库信息" of the chapter-practice panel: the chosen chapter, its
/// question counts, the counts to practise, pace, order and font, and "开始练习". It builds
/// and lays out the controls only; the panel owns the rules that link them.
class PracticeSettingsBox : public PictureGroupBox {
    Q_OBJECT
public:
    explicit PracticeSettingsBox(QWidget* parent);

    const SettingsControls& controls() const { return m_controls; }

private:
    QWidget* buildChapterCounts();
    QWidget* buildPracticeCounts();
    QWidget* buildPaceAndFont();

    SettingsControls m_controls;
};

}  // namespace zr
