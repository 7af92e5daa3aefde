/*
 * Puts test rows into the content tables and writes small HTML pages for them to point at. The
 * inserts name no columns, so the order of the bound values has to match the column order of each
 * table.
 */
#include "ContentBank.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace zr::test {

void ContentBank::addGuideEntry(const QString& name, const QString& url, bool isFile) {
    // Bound values need no quoting, so names with apostrophes or blanks arrive unchanged.
    m_db.exec(u"insert into ks_dg values (?, ?, ?)"_s, {name, url, isFile});
}

void ContentBank::addHelpEntry(const QString& name, const QString& url, bool isFile) {
    m_db.exec(u"insert into ks_ad values (?, ?, ?)"_s, {name, url, isFile});
}

void ContentBank::addCourse(const QString& id, const QString& name, const QString& speaker,
                            const QString& down) {
    m_db.exec(u"insert into ma_id values (?, ?, ?, ?)"_s, {id, name, speaker, down});
}

void ContentBank::addChapter(const QString& id, const QString& name, const QString& course,
                             const QString& kind) {
    m_db.exec(u"insert into cap_id values (?, ?, ?, ?)"_s, {id, name, course, kind});
}

void ContentBank::addLesson(const QString& chapter, const QString& id, const QString& name,
                            const QString& speaker, const QString& url, bool isFile) {
    m_db.exec(u"insert into ks_net values (?, ?, ?, ?, ?, ?)"_s,
              {chapter, id, name, speaker, url, isFile});
}

bool writePage(const QString& path, const QString& title) {
    // QFile::open creates no folders. A failed mkpath shows up as a failed open below.
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return false;
    }
    // The declared charset has to agree with toUtf8() below, or Chinese titles would be garbled.
    const QString page = u"<html><head><meta charset=\"utf-8\"><title>"_s + title +
                         u"</title></head><body><h1>"_s + title + u"</h1></body></html>"_s;
    // write() returns -1 on an error, which also yields false.
    return file.write(page.toUtf8()) > 0;
}

}  // namespace zr::test
