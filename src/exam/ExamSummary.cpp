/*
 * Turns an exam that was handed in or ran out of time into counts, confirmation texts, a summary
 * row and result strings; it keeps no state, so the caller carries the figures from one step to
 * the next.
 */
#include "exam/ExamSummary.h"

#include "quiz/ScoreText.h"

using namespace Qt::StringLiterals;

namespace zr {

namespace {

const QString kRandomExam = u"随机考试"_s;

}  // namespace

AttemptFigures ExamSummary::figures(Database& db, const QString& pageId, int questionTotal) {
    AttemptFigures f = countAttempt(db, pageId);
    // Replaces what countAttempt left here: 50 questions with 47 answered give 3. The total must
    // not be below the answered count, or the figure turns negative.
    f.unanswered = questionTotal - f.answered;
    return f;
}

QString ExamSummary::firstQuestion(int unanswered) {
    const QString question = u"确定进行提交试卷吗?"_s;
    if (unanswered == 0) {
        return question;
    }
    return question + u"\r\n\r\n还有:"_s + QString::number(unanswered) + u"未做!"_s +
           u"\r\n\r\n确定(YES)交卷,取消(NO)继续"_s;
}

QString ExamSummary::secondQuestion() {
    return u"再次确定进行提交试卷吗?"_s;
}

QString ExamSummary::timeOutMessage() {
    return u"交卷时间到，程序强制交卷！"_s;
}

void ExamSummary::write(Database& db, const QString& pageId, int recordCount,
                        const AttemptFigures& figures, const QString& elapsed,
                        const QString& attemptKind) {
    if (recordCount == 0) {
        return;
    }
    writeSummary(db, pageId, figures, elapsed, attemptKind);
}

QString ExamSummary::rateText(double score, double total) {
    if (total == 0) {
        return u"0.0%"_s;
    }
    // Rounds in tenths of a percent: 2 of 3 gives 666.67, becomes 667 and shows as 66.7%.
    const double tenths = roundHalfEven(score / total * 1000);
    return QString::number(tenths / 10, 'f', 1) + u'%';
}

ResultTexts ExamSummary::resultTexts(const AttemptFigures& figures, int questionTotal,
                                     const QString& attemptKind, const ExamWindowTexts& window,
                                     ExamEnd end) {
    // A substring test, so a longer kind that contains the word counts as random too.
    const bool random = attemptKind.contains(kRandomExam);
    const QString unit = end == ExamEnd::HandIn ? u" 题"_s : QString();
    ResultTexts texts =
        figureTexts(figures, unit, rateText(figures.rightScore, figures.totalScore));
    texts.course = random ? u"随机课程"_s : window.courseName;
    texts.section =
        random ? (end == ExamEnd::HandIn ? u"随机试卷"_s : kRandomExam) : window.paperName;
    texts.startTime = window.startTime;
    texts.elapsed = window.elapsed;
    texts.questions = QString::number(questionTotal) + unit;
    return texts;
}

}  // namespace zr
