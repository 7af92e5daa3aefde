/*
 * Turns the answer records of one attempt into bars of points, grouped by question type and by
 * chapter. Both queries run the same sums, readBars makes bars of their rows, and markWeakest then
 * flags the lowest rate within each group separately.
 */
#include "quiz/AttemptBreakdown.h"

#include <algorithm>

#include "quiz/QuestionType.h"

using namespace Qt::StringLiterals;

namespace zr {

namespace {

void markWeakest(QList<BreakdownBar>& bars) {
    if (bars.size() < 2) {
        return;
    }
    // Rates of 50, 50 and 80 flag both 50s, since the loop below compares rates instead of keeping
    // this one element.
    const auto lowest = std::min_element(
        bars.begin(), bars.end(),
        [](const BreakdownBar& a, const BreakdownBar& b) { return a.percent() < b.percent(); });
    const double rate = lowest->percent();
    // Bars all alike have no weakest: a perfect attempt is not drawn as a warning.
    const bool alike = std::all_of(bars.cbegin(), bars.cend(), [rate](const BreakdownBar& bar) {
        return bar.percent() == rate;
    });
    for (BreakdownBar& bar : bars) {
        bar.weakest = !alike && bar.percent() == rate;
    }
}

QList<BreakdownBar> readBars(Statement rows) {
    QList<BreakdownBar> bars;
    while (rows.next()) {
        bars.append({rows.text(0), rows.real(1), rows.real(2), int(rows.integer(3)), false});
    }
    return bars;
}

}  // namespace

AttemptBreakdown attemptBreakdown(Database& db, const QString& pageId) {
    AttemptBreakdown breakdown;
    // Every record counts as the result's rate counts it: an unanswered one is not right.
    const QString sums =
        u" total(case when d.p_real_yn=1 then d.p_score end), total(d.p_score), count(*)"
        u" from test_page d join ex_page_id c on c.p_id=d.p_id"_s;
    // The inner join drops records whose question is gone, and total() gives 0 where sum() would
    // give null, so a type with nothing right reads as 0 points.
    QList<BreakdownBar> types = readBars(db.prepare(
        u"select c.p_type,"_s + sums + u" where d.page_id=? group by c.p_type order by c.p_type"_s,
        {pageId}));
    // Renamed only after the query, so the bars stay in the order of their codes.
    for (BreakdownBar& bar : types) {
        const QString name = typeNameForCode(bar.name);
        bar.name = name.isEmpty() ? bar.name : name;
    }
    markWeakest(types);
    breakdown.byType = types;
    // Grouped by id, so chapters that share a name keep separate bars.
    QList<BreakdownBar> chapters =
        readBars(db.prepare(u"select min(b.c_name),"_s + sums +
                                u" join cap_id b on b.c_id=c.c_id where d.page_id=? group by b.c_id"
                                u" order by min(b.rowid)"_s,
                            {pageId}));
    if (chapters.size() > 1) {
        for (BreakdownBar& bar : chapters) {
            bar.name = bar.name.trimmed();
        }
        markWeakest(chapters);
        breakdown.byChapter = chapters;
    }
    return breakdown;
}

}  // namespace zr
