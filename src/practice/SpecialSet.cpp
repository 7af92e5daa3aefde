#include "practice/SpecialSet.h"

#include "storage/QuestionTextIndex.h"

using namespace Qt::StringLiterals;

namespace zr {

namespace {

// The condition on an answer record t of the question, with its bound values.
BoundQuery recordCondition(const SpecialCriteria& criteria) {
    switch (criteria.kind) {
        case SpecialKind::Essence:
            return {u" and t.p_ok_mask=1"_s, {}};
        case SpecialKind::Search:
            return {};
        case SpecialKind::Wrong:
            break;
    }
    const QString wrong = u" and t.p_do_yn=1 and t.p_real_yn=0"_s;
    switch (criteria.period) {
        case Period::Today:
            // A key of today lies between today and the next day; as a range the index
            // finds it, where a LIKE reads every wrong record of the question.
            return {QString(wrong + u" and t.page_id>=? and t.page_id<?"_s),
                    {periodStartDate(Period::Today, criteria.today),
                     periodStartDate(Period::Today, criteria.today.addDays(1))}};
        case Period::LastWeek:
        case Period::LastMonth:
            // Strictly after midnight of the first day: an attempt started at exactly midnight
            // of that day is not in the period, one started a second later is.
            return {QString(wrong + u" and t.page_id>?"_s),
                    {QString(periodStartDate(criteria.period, criteria.today) + u"000000"_s)}};
        case Period::All:
            break;
    }
    // Every record of the period counts; max() passes over a missing key by itself.
    return {wrong, {}};
}

// The selection statement, narrowed by the text index's `match` for a search when given.
BoundQuery selectionQuery(const SpecialCriteria& criteria, const std::optional<QString>& match) {
    // The course's questions come first, from an index, and each looks up its own latest
    // qualifying record, again from an index: the time grows with the course, not with the
    // whole history of answer records.
    const BoundQuery condition = recordCondition(criteria);
    BoundQuery query;
    query.sql =
        u"select bb.p_id, bb.p_type,"
        u" (select max(t.page_id) from test_page t where t.p_id=bb.p_id"_s +
        condition.sql +
        u") as p from cap_id cc, ex_page_id bb where cc.m_id=? and bb.c_id=cc.c_id"_s;
    query.params = condition.params;
    query.params.append(criteria.courseId);
    if (criteria.kind == SpecialKind::Search) {
        // The index gives the questions that may hold the text, without reading a text;
        // only theirs are then read and matched.
        if (match) {
            query.sql += u" and bb.rowid in (select docid from "_s + kQuestionTextIndex +
                         u" where "_s + kQuestionTextIndex + u" match ?)"_s;
            query.params.append(*match);
        }
        query.sql += u" and bb.p_subject_name like ? escape '\\'"_s;
        query.params.append(containsPattern(criteria.searchText));
    }
    return query;
}

// The selection's counts by type, with its questions when `keepRows`.
SpecialSelection readSelection(Database& db, const BoundQuery& query, bool keepRows) {
    SpecialSelection selection;
    Statement rows = db.prepare(query.sql, query.params);
    while (rows.next()) {
        // A question without a qualifying record is not in the set; filtering here rather
        // than in an outer query keeps the engine from looking the record up twice.
        if (rows.isNull(2)) {
            continue;
        }
        const QString typeCode = rows.text(1);
        if (const std::optional<QuestionType> type = typeFromCode(typeCode)) {
            ++selection.counts[*type];
        }
        ++selection.total;
        if (keepRows) {
            selection.rows.append(SelectedQuestion{rows.text(0), rows.text(2), typeCode});
        }
    }
    return selection;
}

}  // namespace

QString containsPattern(const QString& text) {
    QString escaped;
    escaped.reserve(text.size() + 2);
    escaped += u'%';
    for (const QChar c : text) {
        if (c == u'%' || c == u'_' || c == u'\\') {
            escaped += u'\\';
        }
        escaped += c;
    }
    escaped += u'%';
    return escaped;
}

QString periodStartDate(Period period, const QDate& today) {
    switch (period) {
        case Period::Today:
            return today.toString(u"yyyyMMdd"_s);
        case Period::LastWeek:
            return today.addDays(-7).toString(u"yyyyMMdd"_s);
        case Period::LastMonth:
            return today.addDays(-30).toString(u"yyyyMMdd"_s);
        case Period::All:
            break;
    }
    return {};
}

BoundQuery specialSetQuery(const SpecialCriteria& criteria, bool textIndex) {
    return selectionQuery(criteria, textIndex && criteria.kind == SpecialKind::Search
                                        ? questionTextMatch(criteria.searchText)
                                        : std::nullopt);
}

BoundQuery specialSetQuery(Database& db, const SpecialCriteria& criteria) {
    return selectionQuery(criteria, criteria.kind == SpecialKind::Search && hasQuestionTextIndex(db)
                                        ? questionTextMatch(db, criteria.searchText)
                                        : std::nullopt);
}

SpecialSelection selectSpecialSet(Database& db, const SpecialCriteria& criteria) {
    return selectQuestions(db, specialSetQuery(db, criteria));
}

SpecialSelection countSpecialSet(Database& db, const SpecialCriteria& criteria) {
    return countQuestions(db, specialSetQuery(db, criteria));
}

SpecialSelection countQuestions(Database& db, const BoundQuery& query) {
    // A course of hundreds of thousands of questions would otherwise make and free three
    // texts for each of them only to show how many there are.
    return readSelection(db, query, false);
}

SpecialSelection selectQuestions(Database& db, const BoundQuery& query) {
    return readSelection(db, query, true);
}

}  // namespace zr
