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
                                        const PracticeWindowTexts& window) {
    ResultTexts texts =
        figureTexts(figures, u" 题"_s, formatRate(figures.rightScore, figures.totalScore));
    texts.course = window.courseName;
    texts.section = window.chapterName;
    texts.startTime = window.startTime;
    texts.elapsed = window.elapsed;
    texts.questions = window.questionCountText + u" 题"_s;
    return texts;
}

}  // namespace zr
