#pragma once

#include <QList>
#include <QWidget>

#include "content/CourseCatalog.h"

class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace zr {

class MainWindowHost;
class MediaPlayer;
class PictureGroupBox;
class WebView;
struct MainState;

/// The online-course panel: the course list, the lesson tree of the chosen course, the player
/// for a lesson's audio or video, the lesson's page, and the two package buttons that hand a
/// course's packed audio and handouts to the system's browser. Tree nodes carry their
/// lesson's key, so two courses with the same chapter and lesson names open their own
/// lessons.
class CoursePanel : public QWidget {
    Q_OBJECT
public:
    explicit CoursePanel(MainWindowHost& window);

    QComboBox* courseList() const { return m_courses; }
    QTreeWidget* tree() const { return m_tree; }
    QWidget* playerArea() const { return m_playerArea; }
    MediaPlayer* player() const { return m_player; }
    WebView* browser() const { return m_browser; }
    QProgressBar* downloadBar() const { return m_downloadBar; }

public Q_SLOTS:
    /// "网络课程" on the navigation bar: offline a message; otherwise the panel comes to the
    /// front with its course list and the first course chosen.
    void SpeedButton5Click();

private Q_SLOTS:
    void ComboBox3Click();
    void tvClick(QTreeWidgetItem* item);
    void SpeedButton50Click();
    void SpeedButton51Click();
    void mp2Failed();

protected:
    /// Another panel came to the front: a lesson does not play on behind it.
    void hideEvent(QHideEvent* event) override;

private:
    QWidget* buildToolbar();
    void loadPictures();
    void showPackages(const CourseContents& contents);
    void fillTree(const QList<CourseChapter>& chapters);
    void clearCourse();
    void showDownloadProgress();

    MainWindowHost& m_window;
    MainState& m_state;
    QList<CourseEntry> m_courseEntries;
    PictureGroupBox* m_courseBox;
    QComboBox* m_courses;
    QWidget* m_playerArea;
    MediaPlayer* m_player;
    QTreeWidget* m_tree;
    PictureGroupBox* m_toolbar;
    QPushButton* m_audioPackage;
    QPushButton* m_handoutPackage;
    QLabel* m_speakerAddress;
    QLabel* m_downAddress;
    QProgressBar* m_downloadBar;
    WebView* m_browser;
    QPixmap m_chapterIcon;
    QPixmap m_lessonIcon;
};

}  // namespace zr
