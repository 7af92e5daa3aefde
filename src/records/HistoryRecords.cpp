/*
 * Reads the summaries of finished attempts from page_total and derives what the history and the
 * curve show. Rows pass through load with their counts still as texts; curve and accuracyText turn
 * these into numbers through count, so a bad count raises DbError there and not while loading.
 */
#include "records/HistoryRecords.h"

#include "quiz/AnswerWrites.h"

#include "platform/WholeNumber.h"

using namespace Qt::StringLiterals;

namespace zr {

namespace {

// The attempt key and column go into the message only, so the bad record can be found.
int count(const HistoryRow& row, const QString& value, const char16_t* column) {
    const std::optional<int> number = parseWholeNumber(value);
    if (!number) {
        throw DbError(u"page_total "_s + row.pageId + u": "_s + QString::fromUtf16(column) +
                      u" \""_s + value + u"\" is not a whole number"_s);
    }
    return *number;
}

}  // namespace

QList<HistoryRow> HistoryRecords::load(Database& db) {
    QList<HistoryRow> rows;
    // Descending keys put the newest attempt first, and curve numbers its points in that order.
    Statement query = db.prepare(
        u"select page_id, p_true, p_false, p_nothing, p_doing, p_time, p_type, p_score"
        u" from page_total order by page_id desc"_s);
    while (query.next()) {
        HistoryRow row;
        row.pageId = query.text(0);
        row.right = query.text(1);
        // Lets accuracyText tell a null p_true, shown as an empty cell, from a stored count.
        row.hasRight = !query.isNull(1);
        row.notRight = query.text(2);
        row.unanswered = query.text(3);
        row.answered = query.text(4);
        row.time = query.text(5);
        row.kind = query.text(6);
        row.score = query.real(7);
        rows.append(std::move(row));
    }
    return rows;
}

QList<QPointF> HistoryRecords::curve(const QList<HistoryRow>& rows) {
    QList<QPointF> points;
    points.reserve(rows.size());
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const HistoryRow& row = rows.at(i);
        const int right = count(row, row.right, u"p_true");
        // The share is of all questions, not of right plus not right: 3 right with 4 answered and
        // 6 unanswered gives 30, where accuracyText shows 75% if 1 was not right.
        const int questions =
            count(row, row.unanswered, u"p_nothing") + count(row, row.answered, u"p_doing");
        // An attempt without questions has no share of right answers; it sits at the bottom
        // rather than breaking the line.
        const double rate = questions == 0 ? 0.0 : right * 100.0 / questions;
        points.append(QPointF(double(i + 1), rate));
    }
    return points;
}

QString HistoryRecords::dateText(const QString& pageId) {
    if (pageId.size() < 12) {
        return {};
    }
    // "20240315093000" becomes "24-03-15 09:30"; the century and the seconds are dropped.
    return pageId.mid(2, 2) + u'-' + pageId.mid(4, 2) + u'-' + pageId.mid(6, 2) + u' ' +
           pageId.mid(8, 2) + u':' + pageId.mid(10, 2);
}

QString HistoryRecords::accuracyText(const HistoryRow& row) {
    if (!row.hasRight) {
        return {};
    }
    const int right = count(row, row.right, u"p_true");
    const int total = right + count(row, row.notRight, u"p_false");
    if (total == 0) {
        return u"未完成"_s;
    }
    // Whole numbers only, so 2 of 3 shows 66% without a rounding step that could show 67%.
    return QString::number(right * 100 / total) + u'%';
}

AttemptNames HistoryRecords::names(Database& db, const QString& pageId) {
    // The joins climb from answer record to question, chapter and course; one joined row is enough
    // for both names.
    Statement query = db.prepare(
        u"select a.m_name, b.c_name from ma_id a, cap_id b, ex_page_id c, test_page d"
        u" where a.m_id=b.m_id and b.c_id=c.c_id and c.p_id=d.p_id and d.page_id=? limit 1"_s,
        {pageId});
    if (!query.next()) {
        return {};
    }
    return {query.text(0), query.text(1)};
}

void HistoryRecords::clear(Database& db) {
    clearAnswerRecords(db);
}

}  // namespace zr
