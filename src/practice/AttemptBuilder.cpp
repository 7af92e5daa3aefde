#include "practice/AttemptBuilder.h"
#include "quiz/AttemptKey.h"

#include <array>

#include "platform/WholeNumber.h"
#include "practice/DrawOrder.h"
#include "quiz/QuestionType.h"
#include "storage/Schema.h"

using namespace Qt::StringLiterals;

namespace zr {

namespace {

const QString kUnanswered = u"您还未做.."_s;
const QString kErrorCaption = u"错误信息"_s;
const PerType<QString> kCountFields{{u"Edit1"_s, u"Edit2"_s, u"Edit9"_s}};

struct Numbers {
    PerType<int> counts{};
    int pace = 0;
    int font = 0;
};

// Every field is read before anything is written, so a text that is not a whole number is
// refused with a message naming its field instead of failing the build after the working
// tables were emptied, with the last attempt's rows gone and the new one half-built.
std::optional<BuildOutcome> checkNumbers(const PracticeSettings& settings, Numbers& numbers) {
    for (QuestionType type : kQuestionTypes) {
        const std::optional<int> count = parseWholeNumber(settings.countTexts[type]);
        // A negative count would read as "no limit" to the engine and take every question.
        if (!count || *count < 0) {
            return refuseBuild(typeName(type) + u"的题数必须是不小于零的整数,请重新设置...."_s,
                               kCountFields[type]);
        }
        numbers.counts[type] = *count;
    }
    return readPaceAndFont({settings.paceText, u"Edit3"_s}, {settings.fontText, u"Edit8"_s},
                           numbers.pace, numbers.font);
}

// The fill of tmp for one answer record: what the fill of a whole attempt writes for it.
const QString kFillTmpRowSql =
    u"insert into tmp select * from ma_id a,cap_id b,ex_page_id c,test_page d"
    u" where a.m_id=b.m_id and b.c_id=c.c_id and c.p_id=d.p_id and d.rowid=?"_s;

}  // namespace

BuildOutcome refuseBuild(const QString& text, const QString& field) {
    BuildOutcome outcome;
    outcome.refusal = Message{text, kErrorCaption, Severity::Error};
    outcome.focusField = field;
    return outcome;
}

std::optional<BuildOutcome> readPaceAndFont(const NamedField& paceField,
                                            const NamedField& fontField, int& pace, int& font) {
    const std::optional<int> paceNumber = parseWholeNumber(paceField.text);
    if (!paceNumber) {
        return refuseBuild(u"强制切换的秒数必须是整数,请重新设置...."_s, paceField.name);
    }
    const std::optional<int> fontNumber = parseWholeNumber(fontField.text);
    if (!fontNumber || *fontNumber < 0) {
        return refuseBuild(u"字体大小必须是不小于零的整数,请重新设置...."_s, fontField.name);
    }
    // A size the spinner does not offer clips the question and overlaps the options.
    if (*fontNumber < kMinFontSize || *fontNumber > kMaxFontSize) {
        return refuseBuild(u"字体大小必须在"_s + QString::number(kMinFontSize) + u"到"_s +
                               QString::number(kMaxFontSize) + u"之间,请重新设置...."_s,
                           fontField.name);
    }
    pace = *paceNumber;
    font = *fontNumber;
    return std::nullopt;
}

bool writeNewRecords(Database& db, const QString& key, const QList<NewRecord>& questions,
                     const std::function<bool()>& report) {
    Statement append = db.prepare(
        u"insert into test_page (page_id, p_id, p_answer, p_first_answer, p_score)"
        u" values (?, ?, ?, ?, ?)"_s);
    for (const NewRecord& question : questions) {
        append.bindAll({key, question.questionId, kUnanswered, kUnanswered, question.score});
        append.execute();
        append.reset();
        if (!report()) {
            return false;
        }
    }
    return true;
}

QList<qint64> recordsByType(Database& db, const QString& key) {
    QList<qint64> records;
    Statement byType = db.prepare(
        u"select d.rowid from test_page d, ex_page_id c where d.page_id=? and c.p_id=d.p_id"
        u" order by c.p_type, d.rowid"_s,
        {key});
    while (byType.next()) {
        records.append(byType.integer(0));
    }
    return records;
}

bool fillWorkingRows(Database& db, const QList<qint64>& records,
                     const std::function<bool()>& report) {
    Statement fill = db.prepare(kFillTmpRowSql);
    for (const qint64 record : records) {
        fill.bind(1, record);
        fill.execute();
        fill.reset();
        if (!report()) {
            return false;
        }
    }
    return true;
}

BuildOutcome AttemptBuilder::build(const PracticeSettings& settings,
                                   const BuildProgress& progress) {
    if (settings.countTexts[QuestionType::Single] + settings.countTexts[QuestionType::Multiple] +
            settings.countTexts[QuestionType::Judge] ==
        u"000"_s) {
        return refuseBuild(u"当前设置练习题为零,无法进行练习,请重新设置...."_s,
                           kCountFields[QuestionType::Single]);
    }
    Numbers numbers;
    if (std::optional<BuildOutcome> refusal = checkNumbers(settings, numbers)) {
        return *refusal;
    }

    const QDateTime now = m_clock.now();
    // One transaction for the whole build: a failing statement must not leave the working
    // tables emptied and part of the answer records written; the last attempt stays whole.
    Transaction transaction(m_db);
    const QString key = freeAttemptKey(m_db, now);

    m_db.exec(u"delete from tmp"_s);
    m_db.exec(u"delete from tmp_id"_s);
    for (QuestionType type : kQuestionTypes) {
        const int count = numbers.counts[type];
        if (count == 0) {
            continue;
        }
        m_db.exec(
            u"insert into tmp_id (p_id, p_score) select p_id, p_score from ex_page_id"
            u" where p_type=? and c_id=?"_s +
                kWrittenOrder + u" limit ?"_s,
            {typeCode(type), settings.chapterId, count});
    }

    QList<NewRecord> picked;
    Statement rows = m_db.prepare(u"select p_id, p_score from tmp_id"_s + kWrittenOrder);
    while (rows.next()) {
        picked.append({rows.text(0), rows.value(1)});
    }
    const int n = int(picked.size());
    QList<int> order;
    if (settings.randomOrder) {
        order = drawPositions(n, m_random);
    } else {
        for (int i = 1; i <= n; ++i) {
            order.append(i);
        }
    }

    qint64 done = 0;
    const qint64 total = 2 * qint64(n);
    const auto report = [&] { return !progress || progress(++done, total); };
    BuildOutcome stopped;
    // The transaction ends unfinished: the last attempt's working rows come back.
    stopped.cancelled = true;
    QList<NewRecord> drawn;
    for (int position : order) {
        drawn.append(picked.at(position - 1));
    }
    // The working rows come grouped by question type, in written order within a type, one
    // by one so that a start of tens of thousands can show how far it is.
    if (!writeNewRecords(m_db, key, drawn, report) ||
        !fillWorkingRows(m_db, recordsByType(m_db, key), report)) {
        return stopped;
    }
    transaction.commit();

    BuildOutcome outcome;
    PracticeOpening& opening = outcome.opening;
    opening.pageId = key;
    opening.attemptKind = settings.attemptKind;
    opening.windowCaption = settings.attemptKind;
    opening.countdownText = QString::number(numbers.pace);
    opening.questionCountText = QString::number(n);
    opening.startTimeText = now.toString(u"hh:mm:ss"_s);
    opening.questionTotal = n;
    opening.paceSeconds = numbers.pace;
    // A pace of zero or less cannot count down to a move; the forced pace stays off.
    opening.paceTimerOn = settings.paceTicked && numbers.pace > 0;
    opening.clockTimerOn = true;
    opening.typeNumberText = u"1"_s;
    opening.fontSize = numbers.font;
    opening.questionSet = QuestionSetQuery::attempt(key);
    return outcome;
}

}  // namespace zr
