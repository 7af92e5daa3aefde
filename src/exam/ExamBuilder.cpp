#include "ExamBuilder.h"

#include "AttemptBuilder.h"
#include "ScoreText.h"
#include "WholeNumber.h"

using namespace Qt::StringLiterals;

namespace zr {

namespace {

const QString kUnanswered = u"您还未做.."_s;
const QString kErrorCaption = u"错误信息"_s;

ExamBuildOutcome refuse(const QString& text, const QString& field) {
    ExamBuildOutcome outcome;
    outcome.refusal = PracticeMessage{text, kErrorCaption, Severity::Error};
    outcome.focusField = field;
    return outcome;
}

}  // namespace

QString examStatusLine(int questionCount, const QString& scoreText, int position) {
    return u"(本次共计"_s + QString::number(questionCount) + u"题,共计"_s + scoreText +
           u"分,当前第"_s + QString::number(position) + u"题)"_s;
}

ExamBuildOutcome ExamBuilder::build(const ExamSettings& settings) {
    // Both fields are read before anything is written, so a bad text leaves no orphan
    // records behind; zero or fewer minutes would never count down to a time-out.
    const std::optional<int> minutes = parseWholeNumber(settings.minutesText);
    if (!minutes || *minutes <= 0) {
        return refuse(u"考试分钟数必须是大于零的整数,请重新设置...."_s, u"Edit11"_s);
    }
    const std::optional<int> font = parseWholeNumber(settings.fontText);
    if (!font || *font < kExamMinFont || *font > kExamMaxFont) {
        return refuse(u"字体大小必须在"_s + QString::number(kExamMinFont) + u"到"_s +
                          QString::number(kExamMaxFont) + u"之间,请重新设置...."_s,
                      u"Edit10"_s);
    }

    const QDateTime now = m_clock.now();
    Transaction transaction(m_db);
    const QString key = freeAttemptKey(m_db, now);
    m_db.exec(
        u"insert into test_page (page_id, p_id, p_answer, p_first_answer, p_score)"
        u" select ?, p_id, ?, ?, p_score from ex_page_id where c_id=? order by p_type, rowid"_s,
        {key, kUnanswered, kUnanswered, settings.paperId});
    const int count =
        m_db.scalar(u"select count(*) from test_page where page_id=?"_s, {key}).toInt();
    const double sum =
        m_db.scalar(u"select sum(p_score) from test_page where page_id=?"_s, {key}).toDouble();
    transaction.commit();

    ExamBuildOutcome outcome;
    ExamOpening& opening = outcome.opening;
    opening.pageId = key;
    opening.attemptKind = settings.attemptKind;
    opening.startTimeText = now.toString(u"yyyy-MM-dd hh:mm:ss"_s);
    opening.questionTotal = count;
    opening.scoreSum = sum;
    opening.wholeScore = int(roundHalfEven(sum));
    opening.statusLine = examStatusLine(count, formatScore(sum), 1);
    opening.countdownOn = settings.timed;
    opening.remainingText = settings.minutesText + u"分钟"_s;
    opening.remainingMinutes = *minutes;
    opening.fontSize = *font;
    return outcome;
}

}  // namespace zr
