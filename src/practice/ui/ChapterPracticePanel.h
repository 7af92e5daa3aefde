#pragma once

#include <QStringList>
#include <QWidget>

#include "practice/PracticeReview.h"
#include "practice/PracticeSetup.h"
#include "practice/PracticeSummary.h"

class QStackedWidget;

namespace zr {

class ChapterListBox;
class PracticeResultBox;
class ResumeController;
class PracticeSettingsBox;
class SpecialSetController;
class MainWindowHost;
class PracticeRoomState;
struct MainState;

/// The chapter-practice panel of the main window: choose a course and a chapter, set the
/// counts, pace, order and font, and start the practice; its result box shows the figures of
/// the practice finished last. Every setting rule and statement lives in the practice logic;
/// the handlers forward an event to it and copy its state back onto the controls.
class ChapterPracticePanel : public QWidget {
    Q_OBJECT
public:
    /// Creates the panel on the window's panel host; the caller adds it to the window.
    ChapterPracticePanel(MainWindowHost& window, PracticeRoomState& room);

    /// The box in front of those sharing the right-hand side (settings, results, ...).
    QWidget* frontBox() const;
    /// Adds a box that shares the right-hand side with the settings and result boxes.
    void addBox(QWidget* box);
    /// Brings one of the boxes of the right-hand side to the front.
    void bringBoxToFront(QWidget* box);
    /// True while the settings of a chapter practice are in front of the boxes.
    bool showsSettings() const;
    PracticeResultBox* resultBox() const { return m_result; }
    ChapterListBox* chapterList() const { return m_chapters; }
    SpecialSetController* specialSets() const { return m_specialSets; }
    ResumeController* resumeOffers() const { return m_resume; }
    PracticeRoomState& room() const { return m_room; }

public Q_SLOTS:
    /// Opens the panel ("章节练习" on the navigation bar, and again after the main window was
    /// maximised or restored): resets the settings and lists the courses afresh.
    void SpeedButton3Click();
    /// Fills the result box with a finished practice and brings it to the front.
    void showResult(const zr::ResultTexts& texts);

private Q_SLOTS:
    void ComboBox1Click();
    void start_bClick();
    void CheckBox9Click();
    void Label165Click();
    void CheckBox5Click();
    void CheckBox6Click();
    void CheckBox7Click();
    void Edit1Change();
    void Edit2Change();
    void Edit9Change();
    void Edit8Change();
    void sd1Click();
    void SpeedButton16Click();
    void SpeedButton13Click();
    void SpeedButton14Click();
    void SpeedButton17Click();
    void SpeedButton15Click();

private:
    /// Opens a practice window on part of the attempt finished last, or says why not.
    void review(ReviewKind kind);
    void connectControls();
    void loadPictures();
    /// The course-list step; false when there is no course and the program is ending.
    bool fillCourseList();
    void tickType(QuestionType type);
    void editCount(QuestionType type);
    /// Copies the setup's state onto the controls without raising their change events.
    void showSetup();
    PointsTexts pointsTexts() const;

    MainWindowHost& m_window;
    MainState& m_state;
    PracticeRoomState& m_room;
    PracticeSetup m_setup;
    QStringList m_courseIds;
    ChapterListBox* m_chapters;
    QStackedWidget* m_boxes;
    PracticeSettingsBox* m_settings;
    PracticeResultBox* m_result;
    /// The attempt the result box shows: key and kind.
    QString m_shownPageId;
    QString m_shownKind;
    SpecialSetController* m_specialSets;
    ResumeController* m_resume;
};

}  // namespace zr
