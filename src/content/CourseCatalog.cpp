/*
 * Reads courses, chapters and lessons from the bank and turns stored addresses into what the
 * course panel can show. The panel lists courses, asks for the contents of one, and later finds a
 * clicked lesson's row again by its key. lessonView then turns that row into a player state and a
 * page. The stored text "0" stands for no address throughout.
 */
#include "content/CourseCatalog.h"

#include "content/ContentAddress.h"
#include "storage/Schema.h"

using namespace Qt::StringLiterals;

namespace zr {

namespace {

const QString kNone = u"0"_s;

// A refused address gives the same empty button as "0", without a hint, so a disabled button
// carries no tooltip.
PackageButton packageButton(const QString& address, const QString& hint) {
    if (address == kNone) {
        return {};
    }
    const std::optional<QUrl> url = webAddress(address);
    return url ? PackageButton{url, hint} : PackageButton{};
}

}  // namespace

QList<CourseEntry> CourseCatalog::courses() {
    QList<CourseEntry> list;
    Statement rows = m_db.prepare(u"select m_id, m_name from ma_id"_s + kWrittenOrder);
    while (rows.next()) {
        list.append({rows.text(0), rows.text(1)});
    }
    return list;
}

CourseContents CourseCatalog::contents(const CourseEntry& course) {
    CourseContents contents;
    Statement chapters = m_db.prepare(
        u"select b.c_id, b.c_name, a.m_speaker, a.m_down from cap_id b join ma_id a"
        u" on a.m_id=b.m_id where b.m_id=? and b.m_type=? order by b.rowid"_s,
        {course.id, u"1"_s});
    // Prepared once and run again for each chapter: reset ends the previous pass before the next
    // chapter id is bound.
    Statement lessons =
        m_db.prepare(u"select n_id, n_name from ks_net where c_id=?"_s + kWrittenOrder);
    QString speaker;
    QString down;
    while (chapters.next()) {
        // The join repeats the course's two package addresses on every chapter row, so the first
        // row is enough.
        if (contents.chapters.isEmpty()) {
            speaker = chapters.text(2);
            down = chapters.text(3);
        }
        CourseChapter chapter{chapters.text(0), chapters.text(1), {}};
        lessons.reset();
        lessons.bind(1, chapter.id);
        while (lessons.next()) {
            chapter.lessons.append({chapter.id, lessons.text(0), lessons.text(1)});
        }
        contents.chapters.append(chapter);
    }
    if (!contents.chapters.isEmpty()) {
        contents.audio = packageButton(speaker, u"下载所有"_s + course.name + u"音视频文件"_s);
        contents.handouts = packageButton(down, u"下载所有"_s + course.name + u"讲义打包文件"_s);
    }
    return contents;
}

// ks_net holds no course id, so the join to cap_id ties the lesson to its course. If several rows
// match, the one with the lowest rowid wins.
std::optional<LessonRow> CourseCatalog::findLesson(const QString& courseId, const LessonKey& key) {
    Statement row = m_db.prepare(
        u"select a.n_speaker, a.n_url, a.n_file from ks_net a join cap_id b on a.c_id=b.c_id"
        u" where b.m_id=? and a.c_id=? and a.n_id=? and a.n_name=? order by a.rowid limit 1"_s,
        {courseId, key.chapterId, key.id, key.name});
    if (!row.next()) {
        return std::nullopt;
    }
    return LessonRow{row.text(0), row.text(1), row.flag(2)};
}

Message CourseCatalog::noCourseMessage() {
    return {u"当前课程记录为零,无法进行讲义开列,即将退出...."_s, u"错误信息"_s, Severity::Error};
}

QUrl defaultLessonPage(const QString& programFolder) {
    // Dereferenced without a check because the fixed name is relative, not empty and has no "..",
    // so fileInFolder returns a URL for it.
    return *dataPage(programFolder, u"ks_jy.htm"_s);
}

LessonView lessonView(const LessonRow& row, const QString& programFolder) {
    LessonView view;
    if (row.speaker != kNone) {
        // Set before the address is checked, so a refused medium still shows the player, with
        // `medium` left empty for the caller to report.
        view.showPlayer = true;
        view.medium = mediumAddress(programFolder, row.speaker);
    }
    std::optional<QUrl> page;
    if (row.url != kNone) {
        page = row.isFile ? dataPage(programFolder, row.url) : webAddress(row.url);
    }
    view.page = page.value_or(defaultLessonPage(programFolder));
    return view;
}

}  // namespace zr
