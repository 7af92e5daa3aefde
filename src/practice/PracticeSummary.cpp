/*
 * Supplies the wording for the end of a practice: two confirmation questions, the result panel's
 * labels put together from counted figures and window texts, and the course names behind an
 * attempt, read from the database. It keeps no state between calls.
 */
#include "practice/PracticeSummary.h"

#include "quiz/ScoreText.h"

using namespace Qt::StringLiterals;

namespace zr {

QString PracticeSummary::finishQuestion() {
    return u"确定进行结束练习吗?"_s;
}

QString PracticeSummary::closeQuestion() {
    return u"确定退出,并进行提交汇总成绩吗?"_s;
}

ResultTexts PracticeSummary::panelTexts(const AttemptFigures& figures,
                                        const PracticeWindowTexts& window, const QString& setName) {
    ResultTexts texts =
        figureTexts(figures, u" 题"_s, formatRate(figures.rightScore, figures.totalScore));
    texts.course = window.courseName;
    texts.section = setName.isEmpty() ? window.chapterName : setName;
    texts.startTime = window.startTime;
    texts.elapsed = window.elapsed;
    // The unit is added here, so questionCountText has to arrive without one.
    texts.questions = window.questionCountText + u" 题"_s;
    return texts;
}

QString PracticeSummary::courseNames(Database& db, const QString& pageId) {
    QStringList names;
    // Membership is tested with "in", so a row of ma_id comes out once however many of its
    // questions the attempt holds.
    Statement rows = db.prepare(
        u"select m_name from ma_id where m_id in (select c.m_id from test_page t, ex_page_id q,"
        u" cap_id c where t.page_id=? and q.p_id=t.p_id and c.c_id=q.c_id) order by rowid"_s,
        {pageId});
    while (rows.next()) {
        names << rows.text(0);
    }
    return names.join(u"、"_s);
}

}  // namespace zr
