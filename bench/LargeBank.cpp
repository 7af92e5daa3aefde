#include "LargeBank.h"

#include "Schema.h"

using namespace Qt::StringLiterals;

namespace zr::bench {

Database makeLargeBank(const QString& path, const BankShape& shape) {
    Database db = createBank(path);
    Transaction transaction(db);
    Statement course = db.prepare(u"insert into ma_id values (?, ?, '0', '0')"_s);
    Statement chapter = db.prepare(u"insert into cap_id values (?, ?, ?, '1')"_s);
    Statement question = db.prepare(
        u"insert into ex_page_id values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0, ?)"_s);
    const QString answers[] = {u"C"_s, u"ABD"_s, u"B"_s};
    const double points[] = {0.5, 1.0, 0.5};
    QStringList questionIds;
    for (int m = 0; m < shape.courses; ++m) {
        const QString courseId = u"M%1"_s.arg(m, 2, 10, QChar(u'0'));
        course.bindAll({courseId, u"课程%1"_s.arg(m)}).execute();
        course.reset();
        for (int c = 0; c < shape.chaptersPerCourse; ++c) {
            const QString chapterId = courseId + u"C%1"_s.arg(c, 3, 10, QChar(u'0'));
            chapter.bindAll({chapterId, u"第%1章 计算机与信息安全基础知识"_s.arg(c + 1), courseId})
                .execute();
            chapter.reset();
            for (int t = 0; t < 3; ++t) {
                for (int q = 0; q < shape.questionsPerType; ++q) {
                    const QString id = chapterId + u"%1%2"_s.arg(t + 1).arg(q, 4, 10, QChar(u'0'));
                    const bool judge = t == 2;
                    question
                        .bindAll({chapterId, id, QString::number(t + 1),
                                  u"下列关于信息系统安全的说法中，第%1条是否正确？"_s.arg(q),
                                  judge ? u"对"_s : u"选项甲的内容"_s,
                                  judge ? u"错"_s : u"选项乙的内容"_s,
                                  judge ? u"-"_s : u"选项丙的内容"_s,
                                  judge ? u"-"_s : u"选项丁的内容"_s, u"-"_s, u"-"_s, answers[t],
                                  u"解析：依据相关知识点判断。"_s, points[t]})
                        .execute();
                    question.reset();
                    if (questionIds.size() < 50) {
                        questionIds << id;
                    }
                }
            }
        }
    }
    Statement record = db.prepare(
        u"insert into test_page (page_id, p_id, p_answer, p_do_yn, p_real_yn, p_first_answer, "
        u"p_score) values (?, ?, 'A', 1, ?, 'A', 0.5)"_s);
    Statement summary = db.prepare(
        u"insert into page_total values (?, '25', '25', '0', '50', '10分0秒', '章节练习', 12.5)"_s);
    for (int a = 0; a < shape.pastAttempts; ++a) {
        const QString key = u"2026%1"_s.arg(a, 10, 10, QChar(u'0'));
        for (int i = 0; i < questionIds.size(); ++i) {
            record.bindAll({key, questionIds[i], i % 2}).execute();
            record.reset();
        }
        summary.bindAll({key}).execute();
        summary.reset();
    }
    transaction.commit();
    return db;
}

}  // namespace zr::bench
