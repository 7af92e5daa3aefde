/*
 * Questions a bank with SQL after its writer was killed and turns each broken promise into a
 * sentence. faults() runs the checks in a fixed order over one connection: the file's integrity
 * first, and nothing more if that fails; then the tables against the counts asked for and against
 * one another; last the tables against the operation log. The checks share the list m_faults,
 * which fault() fills and faults() empties at the start of a call.
 */
#include "BankAudit.h"

#include <QHash>
#include <QSet>
#include <cmath>

#include "storage/Schema.h"

using namespace Qt::StringLiterals;

namespace zr::test {

namespace {

// Stands in p_answer of a record without an answer. The record check and the log check both
// compare against it character by character, so it must stay equal to what the program stores.
const QString kUnanswered = u"您还未做.."_s;

// Reads six neighbouring columns from firstTick on as the boxes A to F: ticks in the first and
// third give "AC", none gives an empty string. The letters come out in alphabetical order, and
// callers compare them as text.
QString tickLetters(const Statement& row, int firstTick) {
    QString letters;
    for (int i = 0; i < 6; ++i) {
        if (row.flag(firstTick + i)) {
            letters += QChar(char16_t(u'A' + i));
        }
    }
    return letters;
}

}  // namespace

BankAudit::BankAudit(const QString& path, const QByteArray& key, QString lastOldKey,
                     std::array<int, 3> counts)
    : m_db(openBank(path, key)), m_lastOldKey(std::move(lastOldKey)), m_counts(counts) {}

QStringList BankAudit::faults(const QList<LoggedOperation>& log) {
    m_faults.clear();
    checkIntegrity();
    // In a damaged file the later queries could fail or report faults that only follow from the
    // damage.
    if (!m_faults.isEmpty()) {
        return m_faults;
    }
    checkAttemptsWhole();
    checkRecordsConsistent();
    checkSummaries();
    checkWorkingTables();
    checkLoggedOperations(log);
    return m_faults;
}

void BankAudit::checkIntegrity() {
    // SQLite answers "ok" for a sound file and a description of the problem otherwise, which goes
    // into the fault as it stands.
    const QString result = m_db.scalar(u"pragma integrity_check"_s).toString();
    if (result != u"ok"_s) {
        fault(u"integrity check: "_s + result);
    }
}

// A driver's attempt holds, of one chapter, the first N questions of each type, N being what
// was asked for or all the chapter has: anything else is an attempt cut short.
void BankAudit::checkAttemptsWhole() {
    // Columns 1 to 3 count records, distinct questions and distinct chapters; 4 is the chapter,
    // and 5 to 7 count the records of types 1 to 3.
    Statement attempts = m_db.prepare(
        u"select d.page_id, count(*), count(distinct d.p_id), count(distinct e.c_id), min(e.c_id),"
        u" sum(e.p_type='1'), sum(e.p_type='2'), sum(e.p_type='3')"
        u" from test_page d join ex_page_id e on e.p_id=d.p_id where d.page_id>?"
        u" group by d.page_id"_s,
        {m_lastOldKey});
    while (attempts.next()) {
        const QString key = attempts.text(0);
        // The counts below are looked up for a single chapter, so they mean nothing for an attempt
        // that spans several.
        if (attempts.integer(1) != attempts.integer(2) || attempts.integer(3) != 1) {
            fault(key + u": records repeat a question or span chapters"_s);
            continue;
        }
        for (int t = 0; t < 3; ++t) {
            const qint64 available =
                m_db.scalar(u"select count(*) from ex_page_id where c_id=? and p_type=?"_s,
                            {attempts.text(4), QString::number(t + 1)})
                    .toLongLong();
            // With 7 asked for, a chapter of 5 such questions must give 5 records and one of 20
            // must give 7.
            const qint64 expected = qMin<qint64>(m_counts[size_t(t)], available);
            if (attempts.integer(5 + t) != expected) {
                fault(u"%1: %2 records of type %3, expected %4"_s.arg(key)
                          .arg(attempts.integer(5 + t))
                          .arg(t + 1)
                          .arg(expected));
            }
        }
    }
}

// The record and its judgement change together: an answered record holds its letters in
// the ticks and is judged against the stored answer; an unanswered one holds nothing.
void BankAudit::checkRecordsConsistent() {
    Statement records = m_db.prepare(
        u"select d.page_id, d.p_id, d.p_answer, d.p_do_yn, d.p_real_yn, e.p_anwser,"
        u" d.p_a, d.p_b, d.p_c, d.p_d, d.p_e, d.p_f"
        u" from test_page d join ex_page_id e on e.p_id=d.p_id where d.page_id>?"_s,
        {m_lastOldKey});
    while (records.next()) {
        const QString where = records.text(0) + u'/' + records.text(1);
        const QString answer = records.text(2);
        const QString ticks = tickLetters(records, 6);
        // p_do_yn decides which rule holds. Without it the record needs the placeholder, no ticks
        // and no right mark. With it, ticks A and C need the stored answer "AC", and p_real_yn
        // must be set exactly when "AC" is also the question's own answer.
        if (!records.flag(3)) {
            if (answer != kUnanswered || !ticks.isEmpty() || records.flag(4)) {
                fault(where + u": unanswered record holds an answer"_s);
            }
        } else if (ticks != answer || records.flag(4) != (answer == records.text(5))) {
            fault(where + u": answer "_s + answer + u", ticks "_s + ticks + u", judged "_s +
                  QString::number(records.flag(4)));
        }
    }
}

void BankAudit::checkSummaries() {
    // The left join keeps a summary whose records are all gone: its count of records is then 0,
    // which alone makes it a fault.
    Statement rows = m_db.prepare(
        u"select t.page_id, t.p_true, t.p_false, t.p_nothing, t.p_doing, t.p_score,"
        u" sum(d.p_real_yn=1), sum(d.p_real_yn=0), sum(d.p_do_yn=0), sum(d.p_do_yn=1),"
        u" total(case when d.p_real_yn=1 then d.p_score else 0 end), count(d.page_id)"
        u" from page_total t left join test_page d on d.page_id=t.page_id group by t.page_id"_s);
    while (rows.next()) {
        bool agree = rows.integer(11) > 0;
        // Pairs columns 1 to 4 with the sums in 6 to 9. Records not yet answered count as not
        // right too: of 16 records with 6 answered and 3 of them right, p_true is 3, p_false 13,
        // p_nothing 10 and p_doing 6.
        for (int i = 1; i <= 4; ++i) {
            agree = agree && rows.text(i).toLongLong() == rows.integer(5 + i);
        }
        // Scores are sums of floating point numbers, which may differ in the last digits with the
        // order of adding.
        agree = agree && std::abs(rows.real(5) - rows.real(10)) < 1e-9;
        if (!agree) {
            fault(rows.text(0) + u": summary disagrees with its records"_s);
        }
    }
}

void BankAudit::checkWorkingTables() {
    const QString newest = m_db.scalar(u"select max(page_id) from test_page"_s).toString();
    const QVariant tmpKeys = m_db.scalar(u"select count(distinct page_id) from tmp"_s);
    const QString tmpKey = m_db.scalar(u"select min(page_id) from tmp"_s).toString();
    // tmp must hold exactly one attempt, the newest. An empty tmp fails here as well, with a count
    // of 0.
    if (tmpKeys.toInt() != 1 || tmpKey != newest) {
        fault(u"tmp holds %1 attempts, first %2, newest attempt %3"_s.arg(tmpKeys.toInt())
                  .arg(tmpKey, newest));
        return;
    }
    const QString sameQuestions =
        u"select (select count(*) from (select p_id from tmp_id except select p_id"
        u" from test_page where page_id=?)) + (select count(*) from tmp_id)"
        u" - (select count(*) from test_page where page_id=?)"_s;
    if (m_db.scalar(sameQuestions, {newest, newest}).toInt() != 0) {
        fault(newest + u": tmp_id holds other questions than the attempt"_s);
    }
    // The working row carries the ticks and marks of its record: the window reads one and
    // the summary counts the other.
    const int agreeing =
        m_db.scalar(
                u"select count(*) from tmp t join test_page d on d.page_id=t.page_id"
                u" and d.p_id=t.d_p_id where d.p_a=t.d_p_a and d.p_b=t.d_p_b"
                u" and d.p_c=t.d_p_c and d.p_d=t.d_p_d and d.p_e=t.d_p_e and d.p_f=t.d_p_f"
                u" and d.p_do_yn=t.p_do_yn and d.p_mask=t.d_p_mask"
                u" and d.p_ok_mask=t.d_p_ok_mask"_s)
            .toInt();
    // All three counts must be equal. With 16 records, one differing tick leaves 15 agreeing, and
    // a missing working row leaves 15 rows. A null on either side also keeps a row from agreeing,
    // as SQL equality with null is not true.
    const int records =
        m_db.scalar(u"select count(*) from test_page where page_id=?"_s, {newest}).toInt();
    const int rows = m_db.scalar(u"select count(*) from tmp"_s).toInt();
    if (agreeing != records || rows != records) {
        fault(u"%1: %2 records, %3 working rows, %4 agreeing"_s.arg(newest)
                  .arg(records)
                  .arg(rows)
                  .arg(agreeing));
    }
}

QVariant BankAudit::recordValue(const QString& column, const QString& attempt,
                                const QString& question) {
    // The column name comes from this file, never from the log.
    return m_db.scalar(u"select "_s + column + u" from test_page where page_id=? and p_id=?"_s,
                       {attempt, question});
}

// Goes through the log once, in order. Builds, answers and finishes are compared with the bank on
// the spot; marks are gathered and compared at the end, because a later mark on the same question
// replaces an earlier one.
void BankAudit::checkLoggedOperations(const QList<LoggedOperation>& log) {
    // What each logged mark left; a mark cut short earlier leaves its field unknown.
    QHash<QString, QString> marks;
    for (qsizetype i = 0; i < log.size(); ++i) {
        const LoggedOperation& op = log[i];
        // Only the last operation can have been cut by the latest kill; a begin without its end
        // further up comes from an earlier run.
        const bool last = i == log.size() - 1;
        const QString what = op.kind + u' ' + op.args.join(u' ');
        // The attempt's key is known only from the done line, so a build cut short cannot be
        // looked up here.
        if (op.kind == u"build"_s && op.done &&
            m_db.scalar(u"select count(*) from test_page where page_id=?"_s, {op.args.value(0)})
                    .toInt() == 0) {
            fault(u"done but missing: "_s + what);
        } else if (op.kind == u"finish"_s && op.done &&
                   m_db.scalar(u"select count(*) from page_total where page_id=?"_s,
                               {op.args.value(0)})
                           .toInt() != 1) {
            fault(u"done but missing: "_s + what);
        } else if (op.kind == u"answer"_s && op.args.size() == 3) {
            // Each question of an attempt is answered once, so before it the record was
            // unanswered; half an answer is caught by the record checks.
            const QString stored = recordValue(u"p_answer"_s, op.args[0], op.args[1]).toString();
            const bool applied = stored == op.args[2];
            // A done answer must be stored. One cut short may be stored whole or not at all: for
            // "AC" the record may hold "AC" or the placeholder, but not "A".
            if (op.done ? !applied : (!applied && stored != kUnanswered)) {
                fault(
                    u"%1 %2: stored %3"_s.arg(op.done ? u"done"_s : u"in flight"_s, what, stored));
            }
        } else if ((op.kind == u"mark"_s || op.kind == u"essence"_s) && op.args.size() == 3) {
            const QString field = op.kind == u"mark"_s ? u"p_mask"_s : u"p_ok_mask"_s;
            const QString id = field + u' ' + op.args[0] + u' ' + op.args[1];
            if (op.done) {
                marks[id] = op.args[2];
            } else if (last) {
                const QString stored = recordValue(field, op.args[0], op.args[1]).toString();
                // Either the old or the new value is right for a mark in flight; without a known
                // old value there is nothing to compare.
                if (marks.contains(id) && stored != marks[id] && stored != op.args[2]) {
                    fault(u"in flight "_s + what + u": stored "_s + stored);
                }
                // Both outcomes were allowed, so the final loop must not insist on the old value.
                marks.remove(id);
            } else {
                marks.remove(id);
            }
        }
    }
    // The key splits back into field, attempt and question because log arguments were themselves
    // split at spaces and cannot contain one.
    for (auto it = marks.cbegin(); it != marks.cend(); ++it) {
        const QStringList parts = it.key().split(u' ');
        const QString stored = recordValue(parts[0], parts[1], parts[2]).toString();
        if (stored != it.value()) {
            fault(u"done but missing: "_s + it.key() + u" = "_s + it.value());
        }
    }
}

}  // namespace zr::test
