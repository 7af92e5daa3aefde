#pragma once

#include <QStringList>
#include <QWidget>
#include <functional>

#include "exam/ExamReview.h"
#include "exam/ExamSummary.h"
#include "quiz/QuestionType.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QStackedWidget;

namespace zr {

class PictureGroupBox;

class Database;
class ExamResultBox;
class ResumeController;
class ExamRoomState;
class MainWindowHost;
struct MainState;

/// The exam panel of the main window: choose a course and one of its papers, see the
/// paper's counts, set timing, minutes and font, and start the exam; the result box shows the
/// exam handed in last. Statements and rules live in the exam logic.
class Panel9 : public QWidget {
    Q_OBJECT
public:
    Panel9(MainWindowHost& window, ExamRoomState& room);

    ExamResultBox* resultBox() const { return m_result; }
    ResumeController* resumeOffers() const { return m_resume; }
    /// The face in front on the right: the paper information or the result box.
    QWidget* frontBox() const;

public Q_SLOTS:
    /// Opens the panel ("模拟考场" on the navigation bar).
    void SpeedButton4Click();
    /// Fills the result box with an exam handed in or timed out and brings it to the front.
    void showResult(const zr::ResultTexts& texts, zr::ExamEnd end);

private Q_SLOTS:
    void ComboBox2Click();
    void Button1Click();
    void SpeedButton32Click();
    void SpeedButton33Click();
    void SpeedButton37Click();
    void SpeedButton34Click();
    void SpeedButton35Click();
    void SpeedButton38Click();
    void SpeedButton36Click();
    void Edit10Change();

private:
    QWidget* buildCourseSide();
    QWidget* buildPaperInfo();
    QList<QPushButton*> paperButtons() const;
    void clearPaperButtons();
    /// Builds an exam start with `build` behind the preparing box; shows a refusal and
    /// focuses its field, or opens the exam window and follows its end.
    void startExam(const std::function<ExamBuildOutcome(Database&)>& build);
    void review(ExamReviewKind kind);

    MainWindowHost& m_window;
    MainState& m_state;
    ExamRoomState& m_room;
    QStringList m_courseIds;
    QString m_paperId;

    QComboBox* m_courses;      ///< ComboBox2
    QScrollArea* m_paperArea;  ///< ScrollBox2
    QWidget* m_paperButtons;   ///< the contents of ScrollBox2
    QStackedWidget* m_faces;
    PictureGroupBox* m_info;  ///< GroupBox20
    ExamResultBox* m_result;  ///< GroupBox23
    /// The attempt the result box shows: key and kind.
    QString m_shownPageId;
    QString m_shownKind;
    QLabel* m_heading;                ///< Label99
    QLabel* m_paperName;              ///< Label106
    QLabel* m_total;                  ///< Label109
    QLabel* m_totalUnit;              ///< Label111
    PerType<QLabel*> m_typeCounts{};  ///< Label118, Label119, Label120
    QCheckBox* m_timed;               ///< CheckBox8
    QLineEdit* m_minutes;             ///< Edit11
    QLineEdit* m_font;                ///< Edit10
    QLabel* m_preview;                ///< Label108
    QPushButton* m_start;             ///< SpeedButton32
    QPushButton* m_random;            ///< SpeedButton33
    ResumeController* m_resume;
};

}  // namespace zr
