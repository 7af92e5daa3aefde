#pragma once

#include <QList>
#include <QString>
#include <QUrl>
#include <optional>

#include "platform/Message.h"
#include "storage/Database.h"

namespace zr {

/// A course of the online-course list.
struct CourseEntry {
    QString id;    ///< m_id
    QString name;  ///< m_name
};

/// A lesson as the tree shows it, with the key that finds its row again: the chapter's id,
/// the lesson's id and name (the key rows of ks_net are merged on).
struct LessonKey {
    QString chapterId;  ///< c_id
    QString id;         ///< n_id
    QString name;       ///< n_name

    bool operator==(const LessonKey&) const = default;
};

/// A chapter (m_type "1") with its lessons in written order.
struct CourseChapter {
    QString id;    ///< c_id
    QString name;  ///< c_name
    QList<LessonKey> lessons;
};

/// One of the two package buttons: enabled with its address and hint, or disabled.
struct PackageButton {
    std::optional<QUrl> address;
    QString hint;

    bool enabled() const { return address.has_value(); }
};

/// What the course panel shows for a chosen course.
struct CourseContents {
    PackageButton audio;     ///< "音频打包下载", from m_speaker
    PackageButton handouts;  ///< "课程讲义打包下载", from m_down
    QList<CourseChapter> chapters;
};

/// The row of a lesson: its medium and its page.
struct LessonRow {
    QString speaker;      ///< n_speaker, "0" for none
    QString url;          ///< n_url, "0" for none
    bool isFile = false;  ///< n_file: n_url is a page under data/
};

/// What a click on a lesson shows. `showPlayer` is false for a lesson without medium; with a
/// medium, `medium` is empty when its address is one the program will not play.
struct LessonView {
    bool showPlayer = false;
    std::optional<QUrl> medium;
    QUrl page;
};

/// Read-only access to courses, chapters and lessons for the online-course panel.
class CourseCatalog {
public:
    explicit CourseCatalog(Database& db) : m_db(db) {}

    /// Courses in the order they were written.
    QList<CourseEntry> courses();

    /// The chapters and lessons of `course` and its package buttons. The package addresses
    /// are the course's m_speaker and m_down as read with its first chapter: "0" disables a
    /// button, and so does a course without chapters (no address at all) and an address that
    /// is no http or https address, which the system's "open" action would not take.
    CourseContents contents(const CourseEntry& course);

    /// The row of the lesson `key` of `courseId`; nullopt when it is gone.
    std::optional<LessonRow> findLesson(const QString& courseId, const LessonKey& key);

    /// The message for a course list without any course.
    static Message noCourseMessage();

private:
    Database& m_db;
};

/// The player and page of a lesson: no medium ("0") hides the player; a medium is a web
/// address or a path from the program folder; the page is the file under data/ or the web
/// address, and "data/ks_jy.htm" when the lesson has none (or none the program will open).
LessonView lessonView(const LessonRow& row, const QString& programFolder);

/// The page the course panel shows when no lesson page is chosen.
QUrl defaultLessonPage(const QString& programFolder);

}  // namespace zr
