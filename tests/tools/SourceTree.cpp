/*
 * Fills a temporary folder with small CSV bank sources and reads or writes files in it by relative
 * path, throwing DbError when the folder, an open or a write fails.
 */
#include "SourceTree.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "storage/Errors.h"

using namespace Qt::StringLiterals;

namespace zr::test {

// Each header ends with its newline, so rows can be appended to it directly.
const QByteArray SourceTree::kCourseHeader = "m_id,m_name,m_speaker,m_down\n";
const QByteArray SourceTree::kChapterHeader = "c_id,c_name,m_id,m_type\n";
const QByteArray SourceTree::kQuestionHeader =
    "c_id,p_id,p_type,p_subject_name,p_a,p_b,p_c,p_d,p_e,p_f,p_anwser,p_anwser_memo,p_mask,"
    "p_ok_mask,p_score\n";

SourceTree::SourceTree() {
    if (!m_dir.isValid()) {
        throw DbError(u"cannot make a temporary folder"_s);
    }
    QDir(m_dir.path()).mkpath(u"c2"_s);
    // The ids tie the three files together: course 01 is the m_id of both rows in cap_id.csv,
    // whose 0101 and 0191 are the c_id values in ex_page_id.csv.
    write(u"c1/ma_id.csv"_s, kCourseHeader + "01,计算机基础,0,0\n");
    write(u"c1/cap_id.csv"_s, kChapterHeader + "0101,硬件基础,01,1\n0191,模拟试卷（一）,01,2\n");
    write(u"c1/ex_page_id.csv"_s,
          kQuestionHeader +
              "0101,q1,1,CPU由什么组成？,运算器和控制器,存储器,-,-,-,-,A,,0,0,0.5\n"
              "0101,q2,2,哪些是外存？,内存条,硬盘,U盘,-,-,-,BC,硬盘和U盘,0,0,1\n"
              "0191,q3,3,内存比外存慢。,对,错,-,-,-,-,B,,0,0,0.5\n");
}

QString SourceTree::path(const QString& relative) const {
    return relative.isEmpty() ? m_dir.path() : m_dir.filePath(relative);
}

void SourceTree::write(const QString& relative, const QByteArray& text) const {
    const QString file = path(relative);
    QDir().mkpath(QFileInfo(file).path());
    QFile out(file);
    // Writing fewer bytes than given counts as a failure too.
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(text) != text.size()) {
        throw DbError(file + u": "_s + out.errorString());
    }
}

QByteArray SourceTree::read(const QString& relative) const {
    QFile in(path(relative));
    if (!in.open(QIODevice::ReadOnly)) {
        throw DbError(in.fileName() + u": "_s + in.errorString());
    }
    return in.readAll();
}

}  // namespace zr::test
