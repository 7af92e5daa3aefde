#pragma once

#include "platform/ui/PictureGroupBox.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace zr {

/// The controls of the mistake-book box, under the names its handlers use.
struct MistakeBookControls {
    QLabel* totals = nullptr;             ///< mistakeTotals: the course's counts
    QTableWidget* chapters = nullptr;     ///< mistakeChapters: counts per chapter
    QTableWidget* questions = nullptr;    ///< mistakeQuestions: the chosen chapter's questions
    QLabel* questionText = nullptr;       ///< mistakeText: the selected question's text
    QPushButton* takeOut = nullptr;       ///< mistakeTakeOut: "移出错题本" / "放回错题本"
    QPushButton* practise = nullptr;      ///< mistakePractise: "练习错题本"
    QPushButton* rebuild = nullptr;       ///< mistakeRebuild: "重建错题本"
    QLineEdit* mastery = nullptr;         ///< mistakeMastery: the mastery count
    QLineEdit* reviewCap = nullptr;       ///< reviewCap: the daily review's cap
    QPushButton* saveSettings = nullptr;  ///< mistakeSettingsSave: "保存设置"
};

/// The box "错题本" of the chapter-practice panel: the book's counts per chapter of the chosen
/// course, the questions of a chosen chapter with their level, last answer and next review,
/// the text of the selected one, and the book's settings. It builds and lays out the
/// controls only; MistakeBookController handles them.
class MistakeBookBox : public PictureGroupBox {
    Q_OBJECT
public:
    explicit MistakeBookBox(QWidget* parent);

    const MistakeBookControls& controls() const { return m_controls; }

private:
    MistakeBookControls m_controls;
};

}  // namespace zr
