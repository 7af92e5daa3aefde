#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

namespace zr::test {

/// A throw-away folder of bank sources. It starts with "c1", one sound course (course 01,
/// chapter 0101, paper 0191 and one question of each type), and an empty "c2", so a test
/// replaces or adds the one file it is about and everything else is valid.
class SourceTree {
public:
    static const QByteArray kCourseHeader;
    static const QByteArray kChapterHeader;
    static const QByteArray kQuestionHeader;

    SourceTree();

    /// Absolute path of `relative` inside the tree (the tree itself when empty).
    QString path(const QString& relative = {}) const;
    /// Writes `text` as the file `relative`, creating its folder.
    void write(const QString& relative, const QByteArray& text) const;
    QByteArray read(const QString& relative) const;

private:
    QTemporaryDir m_dir;
};

}  // namespace zr::test
