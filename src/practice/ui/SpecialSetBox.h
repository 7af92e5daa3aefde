#pragma once

#include <array>

#include "platform/ui/PictureGroupBox.h"
#include "quiz/QuestionType.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace zr {

class ClickableLabel;
class UpDown;

/// The controls of the special-set box, under the names the handlers use.
struct SpecialSetControls {
    QLabel* title = nullptr;        ///< Label46
    QLabel* description = nullptr;  ///< Label47
    QLabel* setName = nullptr;      ///< Label53
    QPushButton* start = nullptr;   ///< SpeedButton24
    QLabel* total = nullptr;        ///< Label57
    /// Label88, Label87, Label86.
    PerType<QLabel*> typeCounts{};
    QLineEdit* countField = nullptr;  ///< Edit4
    UpDown* countArrows = nullptr;    ///< UpDown4
    QLineEdit* startField = nullptr;  ///< Edit5
    UpDown* startArrows = nullptr;    ///< UpDown5
    QCheckBox* pace = nullptr;        ///< CheckBox4
    QLineEdit* paceField = nullptr;   ///< Edit6
    QLineEdit* fontField = nullptr;   ///< Edit7
    QLabel* fontPreview = nullptr;    ///< Label92

    PictureGroupBox* periodBox = nullptr;  ///< gb89
    QLabel* today = nullptr;               ///< Label160
    QLabel* lastWeekRange = nullptr;       ///< Label161
    QLabel* lastMonthRange = nullptr;      ///< Label162
    /// RadioButton1 to RadioButton4 and their captions Label167, Label168, Label169, Label69.
    std::array<QRadioButton*, 4> periods{};
    std::array<ClickableLabel*, 4> periodCaptions{};
    QPushButton* periodOk = nullptr;      ///< SpeedButton52
    QPushButton* periodCancel = nullptr;  ///< SpeedButton53

    PictureGroupBox* searchBox = nullptr;  ///< gb19
    QLineEdit* searchText = nullptr;       ///< Edit12
    QPushButton* searchOk = nullptr;       ///< SpeedButton31
    QPushButton* searchCancel = nullptr;   ///< SpeedButton40
};

/// The box of the essence, wrong-question and search sets (GroupBox12): what the set is, the
/// period or search box that selects it, its figures and the settings of the attempt to
/// start. It builds and lays out the controls only; SpecialSetController handles them.
class SpecialSetBox : public PictureGroupBox {
    Q_OBJECT
public:
    explicit SpecialSetBox(QWidget* parent);

    const SpecialSetControls& controls() const { return m_controls; }

private:
    QWidget* buildPeriodBox();
    QWidget* buildSearchBox();
    QWidget* buildFigures();
    QWidget* buildSettings();

    SpecialSetControls m_controls;
};

}  // namespace zr
