/*
 * Starts an exam attempt by copying question ids and points from the bank into test_page under a
 * fresh key, then describes the window that will browse them. Both starts check the minutes and
 * font texts before touching the database, then take a key, append the records, total them and
 * commit in one transaction. The totals go through examOpening(), which fills the settings common
 * to both starts, and each start adjusts the result afterwards. The order in which records are
 * appended matters, because the window later reads them back by rowid.
 */
#include "exam/ExamBuilder.h"
#include "quiz/AttemptKey.h"

#include "platform/WholeNumber.h"
#include "quiz/ScoreText.h"

using namespace Qt::StringLiterals;

namespace zr {

namespace {

// Both p_answer and p_first_answer start with this text, so an untouched record holds a readable
// placeholder and not an empty string.
const QString kUnanswered = u"您还未做.."_s;
const QString kErrorCaption = u"错误信息"_s;
const QString kRandomExam = u"随机考试"_s;

// Only the refusal and the focus field are filled in. The opening keeps its defaults, so a caller
// has to look at `refusal` before using it.
ExamBuildOutcome refuse(const QString& text, const QString& field) {
    ExamBuildOutcome outcome;
    outcome.refusal = Message{text, kErrorCaption, Severity::Error};
    outcome.focusField = field;
    return outcome;
}

// The first `count` entries become a uniformly drawn sample of `ids` in a random order: a
// partial Fisher–Yates shuffle, one draw per question taken.
void drawSample(QList<qint64>& ids, int count, RandomSource& random) {
    // Step i swaps a random entry from positions i to n-1 into position i, so the entries before i
    // are settled. With n = 5 and count = 2, the first draw picks from positions 0 to 4 and the
    // second from 1 to 4; entries 0 and 1 are then the sample. The loop also stops when one
    // candidate is left, as it could only swap with itself.
    const int n = int(ids.size());
    for (int i = 0; i < count && n - i > 1; ++i) {
        const int j = i + random.bounded(n - i);
        Q_ASSERT(j >= i && j < n);
        std::swap(ids[i], ids[j]);
    }
}

}  // namespace

QString examStatusLine(int questionCount, const QString& scoreText, int position) {
    return u"(本次共计"_s + QString::number(questionCount) + u"题,共计"_s + scoreText +
           u"分,当前第"_s + QString::number(position) + u"题)"_s;
}

// The minutes are checked first, so when both texts are bad the refusal names Edit11. Both limits
// of the font range are accepted: 10 and 16 pass, 9 and 17 are refused.
std::optional<ExamBuildOutcome> readMinutesAndFont(const QString& minutesText,
                                                   const QString& fontText, int& minutes,
                                                   int& font) {
    // Zero or fewer minutes would never count down to a time-out.
    const std::optional<int> readMinutes = parseWholeNumber(minutesText);
    if (!readMinutes || *readMinutes <= 0) {
        return refuse(u"考试分钟数必须是大于零的整数,请重新设置...."_s, u"Edit11"_s);
    }
    const std::optional<int> readFont = parseWholeNumber(fontText);
    if (!readFont || *readFont < kExamMinFont || *readFont > kExamMaxFont) {
        return refuse(u"字体大小必须在"_s + QString::number(kExamMinFont) + u"到"_s +
                          QString::number(kExamMaxFont) + u"之间,请重新设置...."_s,
                      u"Edit10"_s);
    }
    // The outputs are set only after both checks pass, so a refusal leaves the caller's variables
    // as they were.
    minutes = *readMinutes;
    font = *readFont;
    return std::nullopt;
}

// `questionTotal` and `shownCount` are separate because a review shows only part of an attempt:
// the first is kept in the opening, the second goes into the status line. The countdown stays off
// until the caller turns it on.
ExamOpening examOpening(const QString& key, const QString& kind, const QDateTime& now,
                        int questionTotal, int shownCount, double shownSum,
                        const QString& minutesText, int minutes, int font) {
    ExamOpening opening;
    opening.pageId = key;
    opening.attemptKind = kind;
    opening.startTimeText = now.toString(u"yyyy-MM-dd hh:mm:ss"_s);
    opening.questionTotal = questionTotal;
    opening.scoreSum = shownSum;
    // Halves go to the even neighbour: 62.5 becomes 62 and 63.5 becomes 64.
    opening.wholeScore = int(roundHalfEven(shownSum));
    opening.statusLine = examStatusLine(shownCount, formatScore(shownSum), 1);
    opening.remainingText = minutesText + u"分钟"_s;
    opening.remainingMinutes = minutes;
    opening.fontSize = font;
    return opening;
}

ExamBuildOutcome ExamBuilder::build(const ExamSettings& settings) {
    // Both fields are read before anything is written, so a bad text leaves no orphan
    // records behind.
    int minutes = 0;
    int font = 0;
    if (auto refusal = readMinutesAndFont(settings.minutesText, settings.fontText, minutes, font)) {
        return *refusal;
    }

    // One clock reading serves both the attempt key and the start time shown in the window.
    const QDateTime now = m_clock.now();
    Transaction transaction(m_db);
    const QString key = freeAttemptKey(m_db, now);
    // The inserted order becomes the question order of the exam, so the `order by` groups the
    // types and keeps the written order within each. The points are copied too, so the attempt is
    // totalled from its own records.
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
    outcome.opening = examOpening(key, settings.attemptKind, now, count, count, sum,
                                  settings.minutesText, minutes, font);
    // An untimed start still needs valid minutes, since they are read above and shown as the
    // remaining text.
    outcome.opening.countdownOn = settings.timed;
    return outcome;
}

ExamBuildOutcome ExamBuilder::buildRandom(const RandomPaperSettings& settings,
                                          RandomSource& random) {
    // The minutes come from the settings file, which no field of the panel can correct.
    if (const std::optional<int> configured = parseWholeNumber(settings.minutesText);
        !configured || *configured <= 0) {
        return refuse(
            u"设置文件 main.ini 中 [config] e_time_total 的考试分钟数必须是大于零的整数"
            u"(现为\"%1\"),请修改后重新启动程序...."_s.arg(settings.minutesText),
            QString());
    }
    // The minutes have already passed the same test, so only the font can still be refused here,
    // with the focus on Edit10.
    int minutes = 0;
    int font = 0;
    if (auto refusal = readMinutesAndFont(settings.minutesText, settings.fontText, minutes, font)) {
        return *refusal;
    }

    const QDateTime now = m_clock.now();
    Transaction transaction(m_db);
    const QString key = freeAttemptKey(m_db, now);
    // The whole type is drawn from, not only its first rows: every question of the course's
    // papers can come up. Only row ids are read; the chosen rows are copied by id.
    Statement source = m_db.prepare(
        u"select q.rowid from ex_page_id q where q.c_id in"
        u" (select c_id from cap_id where m_type='2' and m_id=?) and q.p_type=?"
        u" order by q.c_id, q.p_id"_s);
    // Both statements are prepared once and reused, which is why each use below resets them before
    // binding new values.
    Statement append = m_db.prepare(
        u"insert into test_page (page_id, p_id, p_answer, p_first_answer, p_score)"
        u" select ?, p_id, ?, ?, p_score from ex_page_id where rowid=?"_s);
    int count = 0;
    for (QuestionType type : kQuestionTypes) {
        source.reset();
        source.bindAll({settings.courseId, typeCode(type)});
        QList<qint64> ids;
        while (source.next()) {
            ids.append(source.value(0).toLongLong());
        }
        // A type with 25 single choice questions gives all 25, one with 200 gives 60. Taking the
        // smaller number also keeps ids.at(i) below within the list.
        const int taken = qMin(int(ids.size()), kRandomPaperCaps[type]);
        drawSample(ids, taken, random);
        for (int i = 0; i < taken; ++i) {
            append.reset();
            append.bindAll({key, kUnanswered, kUnanswered, ids.at(i)});
            append.execute();
        }
        count += taken;
    }
    // The count was added up while appending, but the points are known only to the copied records,
    // so their sum is read back.
    const double sum =
        m_db.scalar(u"select sum(p_score) from test_page where page_id=?"_s, {key}).toDouble();
    transaction.commit();

    ExamBuildOutcome outcome;
    outcome.opening =
        examOpening(key, kRandomExam, now, count, count, sum, settings.minutesText, minutes, font);
    // From its first moment the status line shows the total as every later one does: whole.
    outcome.opening.statusLine =
        examStatusLine(count, QString::number(outcome.opening.wholeScore), 1);
    outcome.opening.countdownOn = true;
    return outcome;
}

}  // namespace zr
