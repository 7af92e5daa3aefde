#include "records/WeakSpots.h"

#include <algorithm>

#include "quiz/ChapterTotals.h"
#include "quiz/ScoreText.h"

using namespace Qt::StringLiterals;

namespace zr {

namespace {

constexpr int kRecentDays = 30;
// Differences smaller than this are noise of a few answers, not a trend.
constexpr double kTrendStep = 0.05;

}  // namespace

QString ChapterAccuracy::rateText() const {
    return practised() ? formatRate(rightPoints, answeredPoints) : u"未练习"_s;
}

QString ChapterAccuracy::recentRateText() const {
    return recentAnswered > 0 ? formatRate(recentRightPoints, recentAnsweredPoints) : u"未练习"_s;
}

QString ChapterAccuracy::trendText() const {
    if (recentAnswered == 0) {
        return u"近30天未练习"_s;
    }
    const double change = recentRate() - rate();
    if (change >= kTrendStep) {
        return u"上升"_s;
    }
    if (change <= -kTrendStep) {
        return u"下降"_s;
    }
    return u"持平"_s;
}

QList<ChapterAccuracy> weakSpots(Database& db, const QString& courseId, const QDate& today) {
    // Answers a program without the totals recorded since the last look are added here; a
    // bank no start has seen, or records deleted by such a program, have every total worked
    // out again, which on a long history is what the start's wait box is for.
    ensureChapterTotals(db);
    // Attempt keys are start times written yyyyMMddhhmmss, so a key compares as its time.
    const QString recentFrom = today.addDays(1 - kRecentDays).toString(u"yyyyMMdd"_s) + u"000000"_s;
    Statement rows = db.prepare(
        u"select b.c_id, min(b.c_name), sum(t.answered), total(t.answered_points),"
        u" total(t.right_points), sum(case when t.page_id>=?1 then t.answered end),"
        u" total(case when t.page_id>=?1 then t.answered_points end),"
        u" total(case when t.page_id>=?1 then t.right_points end)"
        u" from cap_id b left join zr_chapter_totals t on t.c_id=b.c_id"
        u" where b.m_id=?2 and b.m_type=?3 group by b.c_id order by min(b.rowid)"_s,
        {recentFrom, courseId, u"1"_s});
    QList<ChapterAccuracy> chapters;
    while (rows.next()) {
        ChapterAccuracy c;
        c.chapterId = rows.text(0);
        c.chapterName = rows.text(1);
        c.answered = int(rows.integer(2));
        c.answeredPoints = rows.real(3);
        c.rightPoints = rows.real(4);
        c.recentAnswered = int(rows.integer(5));
        c.recentAnsweredPoints = rows.real(6);
        c.recentRightPoints = rows.real(7);
        chapters.append(c);
    }
    std::stable_sort(chapters.begin(), chapters.end(),
                     [](const ChapterAccuracy& a, const ChapterAccuracy& b) {
                         if (a.practised() != b.practised()) {
                             return a.practised();
                         }
                         return a.practised() && a.rate() < b.rate();
                     });
    return chapters;
}

QStringList proposedChapters(const QList<ChapterAccuracy>& chapters, int count) {
    QStringList ids;
    for (const ChapterAccuracy& c : chapters) {
        if (c.practised() && ids.size() < count) {
            ids << c.chapterId;
        }
    }
    return ids;
}

}  // namespace zr
