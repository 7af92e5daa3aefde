#include "practice/PracticeSummary.h"

#include "quiz/ScoreText.h"

using namespace Qt::StringLiterals;

namespace zr {

namespace {

QString questions(int n) {
    return QString::number(n) + u" 题"_s;
}

}  // namespace

QString PracticeSummary::finishQuestion() {
    return u"确定进行结束练习吗?"_s;
}

QString PracticeSummary::closeQuestion() {
    return u"确定退出,并进行提交汇总成绩吗?"_s;
}

ResultTexts PracticeSummary::panelTexts(const AttemptFigures& figures,
                                        const PracticeWindowTexts& window) {
    ResultTexts texts;
    texts.course = window.courseName;
    texts.section = window.chapterName;
    texts.startTime = window.startTime;
    texts.elapsed = window.elapsed;
    texts.questions = window.questionCountText + u" 题"_s;
    texts.answered = questions(figures.answered);
    texts.unanswered = questions(figures.unanswered);
    texts.right = questions(figures.right);
    texts.wrong = questions(figures.wrong);
    texts.fullScore = formatScore(figures.totalScore) + u" 分"_s;
    texts.score = formatScore(figures.rightScore) + u" 分"_s;
    texts.rate = formatRate(figures.rightScore, figures.totalScore);
    return texts;
}

}  // namespace zr
