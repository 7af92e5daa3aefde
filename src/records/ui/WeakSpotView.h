#pragma once

#include <QGroupBox>
#include <QStringList>

#include "records/WeakSpots.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace zr {

class MainWindowHost;
class UpDown;
struct MainState;

/// The records panel's view "薄弱环节": the chosen course's chapters, weakest first, with
/// their accuracy over all time and the last 30 days, the weakest three ticked, and the
/// fields and button of the drill "强化练习" of the ticked chapters.
class WeakSpotView : public QGroupBox {
    Q_OBJECT
public:
    WeakSpotView(MainWindowHost& window, QWidget* parent);

    /// Reads the courses again, keeping the chosen one, and shows its chapters.
    void reload();

    QComboBox* courses() const { return m_courses; }
    QTreeWidget* chapters() const { return m_chapters; }
    /// Shown instead of the chapters when the course has none, or none practised.
    QLabel* message() const { return m_message; }
    bool showsMessage() const;
    /// The ids of the ticked chapters, in the order shown.
    QStringList chosenChapters() const;

private Q_SLOTS:
    void showCourse();
    void chosenChanged();
    void fontChanged();
    void startDrill();

private:
    QWidget* buildTable();
    QWidget* buildSettings();
    QTreeWidgetItem* chapterItem(const ChapterAccuracy& chapter, bool proposed);

    MainWindowHost& m_window;
    MainState& m_state;
    QComboBox* m_courses;
    QStackedWidget* m_stack;
    QTreeWidget* m_chapters;
    QLabel* m_message;
    QLineEdit* m_count;
    UpDown* m_countArrows;
    QLineEdit* m_start;
    UpDown* m_startArrows;
    QCheckBox* m_pace;
    QLineEdit* m_paceSeconds;
    QLineEdit* m_font;
    QLabel* m_fontPreview;
    QPushButton* m_drill;
    /// How many questions the ticked chapters offer a drill.
    int m_available = 0;
};

}  // namespace zr
