/*
 * Counts an attempt's answer records, stores the result as its summary row and words the same
 * figures for a result box. The three steps meet only in AttemptFigures: the caller passes what
 * countAttempt returns to writeSummary and figureTexts, and neither of those reads the records
 * again.
 */
#include "quiz/AttemptSummary.h"

#include "quiz/ScoreText.h"

using namespace Qt::StringLiterals;

namespace zr {

namespace {

// `condition` is pasted into the statement, so it must be fixed text; only the page id is bound.
int count(Database& db, const QString& condition, const QString& pageId) {
    return db
        .scalar(u"select count(page_id) from test_page where "_s + condition + u" and page_id=?"_s,
                {pageId})
        .toInt();
}

double sum(Database& db, const QString& condition, const QString& pageId) {
    const QString where = condition.isEmpty() ? QString() : condition + u" and "_s;
    // A sum over no rows is null, which reads as 0.
    return db
        .scalar(u"select sum(p_score) from test_page where "_s + where + u"page_id=?"_s, {pageId})
        .toDouble();
}

}  // namespace

// The two pairs of counts overlap: of 10 records with 7 answered and 5 of those right, 3 are
// unanswered and 5 wrong, the 3 among them. A null flag matches neither value and drops out of its
// pair.
AttemptFigures countAttempt(Database& db, const QString& pageId) {
    // The "+" keeps the engine on the attempt's index: an index led by a flag would scan half
    // of all answer records.
    AttemptFigures f;
    f.answered = count(db, u"+p_do_yn=1"_s, pageId);
    f.unanswered = count(db, u"+p_do_yn=0"_s, pageId);
    f.right = count(db, u"+p_real_yn=1"_s, pageId);
    f.rightScore = sum(db, u"+p_real_yn=1"_s, pageId);
    f.totalScore = sum(db, QString(), pageId);
    f.wrong = count(db, u"+p_real_yn=0"_s, pageId);
    return f;
}

void writeSummary(Database& db, const QString& pageId, const AttemptFigures& figures,
                  const QString& elapsed, const QString& attemptKind) {
    Transaction transaction(db);
    // The insert sets the key alone, so the one update below fills a new row and an old one alike.
    const bool exists =
        db.scalar(u"select count(*) from page_total where page_id=?"_s, {pageId}).toInt() > 0;
    if (!exists) {
        db.exec(u"insert into page_total (page_id) values (?)"_s, {pageId});
    }
    db.exec(
        u"update page_total set p_true=?, p_false=?, p_nothing=?, p_doing=?, p_time=?,"
        u" p_type=?, p_score=? where page_id=?"_s,
        {QString::number(figures.right), QString::number(figures.wrong),
         QString::number(figures.unanswered), QString::number(figures.answered), elapsed,
         attemptKind, figures.rightScore, pageId});
    transaction.commit();
}

ResultTexts figureTexts(const AttemptFigures& figures, const QString& unit, const QString& rate) {
    // Hides the query function of the same name above; this one only formats a number.
    const auto count = [&unit](int n) -> QString { return QString::number(n) + unit; };
    ResultTexts texts;
    texts.answered = count(figures.answered);
    texts.unanswered = count(figures.unanswered);
    texts.right = count(figures.right);
    texts.wrong = count(figures.wrong);
    texts.fullScore = formatScore(figures.totalScore) + u" 分"_s;
    texts.score = formatScore(figures.rightScore) + u" 分"_s;
    texts.rate = rate;
    return texts;
}

}  // namespace zr
