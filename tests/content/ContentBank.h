#pragma once

#include <QString>

#include "storage/Database.h"

namespace zr::test {

/// Fills a bank with the rows the learning content reads: guide and help entries, courses,
/// chapters and lessons.
class ContentBank {
public:
    explicit ContentBank(Database& db) : m_db(db) {}

    void addGuideEntry(const QString& name, const QString& url, bool isFile);
    void addHelpEntry(const QString& name, const QString& url, bool isFile);
    void addCourse(const QString& id, const QString& name,
                   const QString& speaker = QStringLiteral("0"),
                   const QString& down = QStringLiteral("0"));
    void addChapter(const QString& id, const QString& name, const QString& course,
                    const QString& kind = QStringLiteral("1"));
    void addLesson(const QString& chapter, const QString& id, const QString& name,
                   const QString& speaker, const QString& url, bool isFile);

private:
    Database& m_db;
};

/// Writes a small page with `title` to `path`, making its folder; false when it cannot.
bool writePage(const QString& path, const QString& title);

}  // namespace zr::test
