#pragma once

#include <QObject>
#include <functional>

#include "practice/MistakeBook.h"

class QPushButton;

namespace zr {

class ChapterPracticePanel;
class MainWindowHost;
class MistakeBookBox;
struct MainState;

/// The handlers of the mistake book: its entry under the chapter list opens the book's box
/// for the chosen course; a chapter lists its questions; a question is taken out or put back;
/// "练习错题本" opens the special-set box on the questions not yet mastered, whose "开始练习"
/// builds the attempt "错题本练习" and opens the practice window. The rules and statements
/// live in the practice logic (MistakeBook, MistakeSettings, SpecialSetBuilder).
class MistakeBookController : public QObject {
    Q_OBJECT
public:
    MistakeBookController(MainWindowHost& window, ChapterPracticePanel& panel,
                          std::function<QString()> courseId);

    MistakeBookBox* box() const { return m_box; }
    QPushButton* entry() const { return m_entry; }

public Q_SLOTS:
    /// "错题本": shows the book of the chosen course.
    void openBook();

private Q_SLOTS:
    void chapterChosen();
    void questionChosen();
    void takeOutClick();
    void practiseClick();
    void rebuildClick();
    void saveSettingsClick();

private:
    void connectControls();
    void showCounts();
    void showQuestions();
    int masteryCount() const;
    QStringList chosenChapters() const;

    MainWindowHost& m_window;
    MainState& m_state;
    ChapterPracticePanel& m_panel;
    std::function<QString()> m_courseId;
    QPushButton* m_entry;
    MistakeBookBox* m_box;
    QList<MistakeQuestion> m_questions;
};

}  // namespace zr
