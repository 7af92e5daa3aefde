/*
 * Keeps the records of one attempt in memory, with an index to the current one, for an exam window
 * to browse. open() loads them with a single query, and navigation then works on the loaded list
 * alone. judge() and mark() write to the database first and then change the same row in memory, so
 * the answer sheet and the answered count stay current without another read. The filter is applied
 * only in open(): a record from the wrong-answer filter stays in the list after it is answered
 * correctly.
 */
#include "exam/ExamRecordSet.h"

#include <algorithm>

#include "quiz/AnswerWrites.h"
#include "quiz/MarkDisplay.h"
#include "quiz/QuestionType.h"

using namespace Qt::StringLiterals;

namespace zr {

namespace {

// Option 0 gives "A" and option 5 gives "F".
QString letterAt(int option) {
    return QString(QChar(char16_t(u'A' + option)));
}

}  // namespace

// The text has no leading "and" and relies on the alias d, so callers supply both. In SQLite the
// unary plus leaves the value unchanged but keeps the term from using an index on that column,
// leaving the page_id condition to narrow the search.
QString ExamRecordSet::condition(ExamRecordFilter filter) {
    switch (filter) {
        case ExamRecordFilter::Wrong:
            return u"+d.p_real_yn=0"_s;
        case ExamRecordFilter::Right:
            return u"+d.p_real_yn=1"_s;
        case ExamRecordFilter::Unanswered:
            return u"+d.p_do_yn=0"_s;
        case ExamRecordFilter::All:
            break;
    }
    return {};
}

void ExamRecordSet::open() {
    m_rows.clear();
    m_current = 0;
    // Left joins: a record whose question has gone still counts and shows an empty question.
    const QString picked = condition(m_filter);
    Statement rows = m_db.prepare(
        u"select d.p_id, c.p_type, a.m_name, b.c_name, c.p_subject_name,"
        u" c.p_a, c.p_b, c.p_c, c.p_d, c.p_e, c.p_f, c.p_anwser, c.p_anwser_memo,"
        u" d.p_a, d.p_b, d.p_c, d.p_d, d.p_e, d.p_f, d.p_answer, d.p_do_yn, d.p_real_yn,"
        u" d.p_mask from test_page d left join ex_page_id c on c.p_id=d.p_id"
        u" left join cap_id b on b.c_id=c.c_id left join ma_id a on a.m_id=b.m_id"
        u" where d.page_id=?"_s +
            (picked.isEmpty() ? QString() : u" and "_s + picked) + u" order by d.rowid"_s,
        {m_pageId});
    while (rows.next()) {
        ExamRecord r;
        r.questionId = rows.text(0);
        r.type = rows.text(1);
        r.courseName = rows.text(2);
        r.paperName = rows.text(3);
        r.text = rows.text(4);
        // These offsets follow the column order of the select: options at 5 to 10, the correct
        // answer and explanation at 11 and 12, ticks at 13 to 18. A column added or moved there
        // shifts them all.
        for (int i = 0; i < kOptionCount; ++i) {
            r.options[std::size_t(i)] = rows.text(5 + i);
            r.ticks[std::size_t(i)] = rows.value(13 + i).toBool();
        }
        r.correctAnswer = rows.text(11);
        r.explanation = rows.text(12);
        r.answer = rows.text(19);
        r.answered = rows.value(20).toBool();
        r.right = rows.value(21).toBool();
        r.marked = rows.value(22).toBool();
        m_rows.append(r);
    }
}

// Counts the loaded records only, so under a filter it is not the figure for the whole attempt.
int ExamRecordSet::answeredCount() const {
    return int(std::count_if(m_rows.begin(), m_rows.end(),
                             [](const ExamRecord& r) { return r.answered; }));
}

bool ExamRecordSet::next() {
    // Written with the addition on the left so that an empty set also stops here: 0 + 1 >= 0.
    if (m_current + 1 >= count()) {
        return false;
    }
    ++m_current;
    return true;
}

bool ExamRecordSet::previous() {
    if (m_current == 0) {
        return false;
    }
    --m_current;
    return true;
}

// A position outside the set is ignored and the current record stays. With five records, 5 selects
// index 4, while 0 and 6 change nothing.
void ExamRecordSet::moveTo(int position) {
    if (position >= 1 && position <= count()) {
        m_current = position - 1;
    }
}

QString ExamRecordSet::letters(const QString& typeCode, const OptionTicks& ticks) {
    QString result;
    const std::optional<QuestionType> type = typeFromCode(typeCode);
    if (!type) {
        return result;
    }
    switch (*type) {
        case QuestionType::Single:
            // There is no early exit, so a later tick replaces an earlier one: A and C ticked give
            // "C". The multiple choice branch appends instead and gives "AC".
            for (int i = 0; i < kOptionCount; ++i) {
                if (ticks[std::size_t(i)]) {
                    result = letterAt(i);
                }
            }
            break;
        case QuestionType::Multiple:
            for (int i = 0; i < kOptionCount; ++i) {
                if (ticks[std::size_t(i)]) {
                    result += letterAt(i);
                }
            }
            break;
        case QuestionType::Judge:
            // Only the first two ticks count for true/false; B is tested second and so wins when
            // both are set.
            if (ticks[0]) {
                result = u"A"_s;
            }
            if (ticks[1]) {
                result = u"B"_s;
            }
            break;
    }
    return result;
}

QString ExamRecordSet::judge(const OptionTicks& ticks) {
    if (isEmpty()) {
        return {};
    }
    ExamRecord& row = m_rows[m_current];
    const QString built = letters(row.type, ticks);
    // No letters means nothing to judge, so this returns before the write and an earlier answer
    // survives.
    if (built.isEmpty()) {
        return built;
    }
    // Exact comparison: letters are capitals in letter order; any other stored form is wrong.
    const bool right = built == row.correctAnswer;
    // The row in memory follows the write, field by field, because sheetRows() and answeredCount()
    // read it and not the database.
    writeAnswer(m_db, {m_pageId, row.questionId, ticks, built, right, false});
    row.ticks = ticks;
    row.answer = built;
    row.answered = true;
    row.right = right;
    return built;
}

void ExamRecordSet::mark() {
    if (isEmpty()) {
        return;
    }
    ExamRecord& row = m_rows[m_current];
    m_db.exec(u"update test_page set p_mask=1 where page_id=? and p_id=?"_s,
              {m_pageId, row.questionId});
    row.marked = true;
}

// The serial is the place in the loaded set, the same 1-based number that moveTo() takes, so under
// a filter it is not the place in the whole attempt.
QList<SheetRow> ExamRecordSet::sheetRows() const {
    QList<SheetRow> rows;
    for (int i = 0; i < count(); ++i) {
        const ExamRecord& r = m_rows.at(i);
        rows.append({QString::number(i + 1), r.answered ? u"已做题"_s : u"未做题"_s,
                     MarkDisplay::plainText(r.marked), r.answered});
    }
    return rows;
}

}  // namespace zr
