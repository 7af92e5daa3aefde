#include "quiz/MistakeState.h"

#include <algorithm>

#include "storage/Schema.h"

using namespace Qt::StringLiterals;

namespace zr {

namespace {

const QString kStateTable = u"zr_mistake"_s;
const QString kDayFormat = u"yyyyMMdd"_s;

// Read by hand: a rebuild reads two million keys, and a parse by format costs microseconds.
QDate dayOf(const QString& pageId) {
    if (pageId.size() < 8) {
        return {};
    }
    bool yearOk = false;
    bool monthOk = false;
    bool dayOk = false;
    const int year = QStringView(pageId).mid(0, 4).toInt(&yearOk);
    const int month = QStringView(pageId).mid(4, 2).toInt(&monthOk);
    const int day = QStringView(pageId).mid(6, 2).toInt(&dayOk);
    return yearOk && monthOk && dayOk ? QDate(year, month, day) : QDate();
}

const QString kWriteSql =
    u"insert or replace into zr_mistake (p_id, last_wrong, last_page, last_right, streak,"
    u" stability, difficulty, reviewed, due) values (?, ?, ?, ?, ?, ?, ?, ?, ?)"_s;

// "yyyyMMdd" by arithmetic: a rebuild writes hundreds of thousands of days.
QString dayText(const QDate& day) {
    return day.isValid() ? QString::number(day.year() * 10000 + day.month() * 100 + day.day())
                         : QString();
}

QVariantList rowValues(const MistakeState& state) {
    const MemoryState& m = state.memory;
    return {state.questionId, state.lastWrongPageId, state.lastPageId, state.lastRight ? 1 : 0,
            state.streak,     m.stability,           m.difficulty,     dayText(m.reviewed),
            dayText(m.due)};
}

QList<RecordedAnswer> answersOf(Database& db, const QString& questionId) {
    QList<RecordedAnswer> answers;
    // In the order the records were written, which is the order the attempts were made even
    // when the clock was set back between them and a later attempt got an earlier key.
    Statement rows = db.prepare(
        u"select page_id, p_real_yn from test_page where p_id=? and p_do_yn=1"_s + kWrittenOrder,
        {questionId});
    while (rows.next()) {
        answers.append({rows.text(0), rows.flag(1)});
    }
    return answers;
}

void writeState(Database& db, const QString& questionId, const std::optional<MistakeState>& state) {
    if (!state) {
        db.exec(u"delete from zr_mistake where p_id=?"_s, {questionId});
        return;
    }
    db.exec(kWriteSql, rowValues(*state));
}

void ensureTables(Database& db);

}  // namespace

std::optional<MistakeState> mistakeStateOf(const QString& questionId,
                                           const QList<RecordedAnswer>& answers) {
    MistakeState state;
    state.questionId = questionId;
    QList<DatedAnswer> dated;
    for (const RecordedAnswer& answer : answers) {
        const QDate day = dayOf(answer.pageId);
        if (!day.isValid()) {
            continue;
        }
        dated.append({day, answer.right});
        state.lastPageId = answer.pageId;
        state.lastRight = answer.right;
        if (answer.right) {
            ++state.streak;
        } else {
            state.streak = 0;
            state.lastWrongPageId = answer.pageId;
        }
    }
    if (state.lastWrongPageId.isEmpty()) {
        return std::nullopt;
    }
    state.memory = scheduleAnswers(dated);
    return state;
}

void ensureMistakeTables(Database& db) {
    // A bank that has answer records from before the book existed gets its book once.
    const bool fresh = !db.hasTable(kStateTable);
    ensureTables(db);
    if (fresh) {
        rebuildMistakeBook(db);
    }
}

namespace {

void ensureTables(Database& db) {
    Transaction transaction(db);
    db.exec(
        u"create table if not exists zr_mistake (p_id varchar(14) primary key,"
        u" last_wrong varchar(14), last_page varchar(14), last_right integer, streak integer,"
        u" stability double, difficulty double, reviewed varchar(8), due varchar(8))"
        u" without rowid"_s);
    db.exec(u"create index if not exists zr_mistake_due on zr_mistake(due)"_s);
    // A question taken out stays out until it is answered wrongly after `upto`, the attempt of
    // its latest wrong answer when it was taken out.
    db.exec(
        u"create table if not exists zr_mistake_out (p_id varchar(14) primary key,"
        u" upto varchar(14))"_s);
    // The questions of the bank as the book last saw them. When they changed (an update
    // replaced the bank), rows of questions that are gone leave the book here, once, so the
    // counts that run often need not look every question up.
    db.exec(u"create table if not exists zr_mistake_bank (questions text)"_s);
    const QString questions =
        db.scalar(u"select count(*)||':'||ifnull(max(rowid), 0) from ex_page_id"_s).toString();
    if (db.scalar(u"select questions from zr_mistake_bank"_s).toString() != questions) {
        db.exec(u"delete from zr_mistake where p_id not in (select p_id from ex_page_id)"_s);
        db.exec(u"delete from zr_mistake_out where p_id not in (select p_id from ex_page_id)"_s);
        db.exec(u"delete from zr_mistake_bank"_s);
        db.exec(u"insert into zr_mistake_bank (questions) values (?)"_s, {questions});
    }
    transaction.commit();
}

}  // namespace

bool mistakeBookMissing(Database& db) {
    return !db.hasTable(kStateTable);
}

void noteAnswer(Database& db, const QString& questionId) {
    if (!db.hasTable(kStateTable)) {
        return;
    }
    writeState(db, questionId, mistakeStateOf(questionId, answersOf(db, questionId)));
}

void noteAttempt(Database& db, const QString& pageId) {
    if (!db.hasTable(kStateTable)) {
        return;
    }
    QStringList questions;
    Statement rows = db.prepare(u"select p_id from test_page where page_id=?"_s, {pageId});
    while (rows.next()) {
        questions.append(rows.text(0));
    }
    for (const QString& question : questions) {
        writeState(db, question, mistakeStateOf(question, answersOf(db, question)));
    }
}

void rebuildMistakeBook(Database& db,
                        const std::function<void(qint64 done, qint64 total)>& progress) {
    ensureTables(db);
    Transaction transaction(db);
    db.exec(u"delete from zr_mistake"_s);
    // Only a question answered wrongly at least once can be in the book, and the index of
    // wrong answers finds those without reading every record.
    // The index of wrong answers counts the questions without reading a record; a question
    // no longer in the bank is counted here and passed over below.
    const qint64 total = db.scalar(
                               u"select count(distinct p_id) from test_page"
                               u" where p_do_yn=1 and p_real_yn=0"_s)
                             .toLongLong();
    Statement rows = db.prepare(
        u"select t.p_id, t.page_id, t.p_real_yn, t.rowid from test_page t"
        u" where t.p_do_yn=1 and t.p_id in (select w.p_id from test_page w, ex_page_id q"
        u" where w.p_do_yn=1 and w.p_real_yn=0 and q.p_id=w.p_id)"
        u" order by t.p_id, t.page_id, t.rowid"_s);
    // The book was emptied above, so every question is one insert of the same statement.
    Statement write = db.prepare(kWriteSql);
    QString current;
    // Each answer with its rowid: the index gives one question's answers by key, and they are
    // put in written order here, a sort of a few rows rather than of every record.
    QList<std::pair<qint64, RecordedAnswer>> written;
    QList<RecordedAnswer> answers;
    qint64 done = 0;
    const auto flush = [&] {
        if (current.isEmpty()) {
            return;
        }
        std::stable_sort(written.begin(), written.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        answers.clear();
        for (const auto& [rowid, answer] : written) {
            answers.append(answer);
        }
        if (const std::optional<MistakeState> state = mistakeStateOf(current, answers)) {
            write.bindAll(rowValues(*state)).execute();
            write.reset();
        }
        ++done;
        if (progress && done % 1000 == 0) {
            progress(done, total);
        }
    };
    while (rows.next()) {
        const QString question = rows.text(0);
        if (question != current) {
            flush();
            current = question;
            written.clear();
        }
        written.append({rows.integer(3), {rows.text(1), rows.flag(2)}});
    }
    flush();
    if (progress) {
        progress(total, total);
    }
    // Questions taken out that an update removed from the bank leave with them.
    db.exec(u"delete from zr_mistake_out where p_id not in (select p_id from zr_mistake)"_s);
    transaction.commit();
}

int repairMistakeBook(Database& db) {
    QStringList damaged;
    Statement rows = db.prepare(
        u"select p_id from zr_mistake where not (typeof(stability)='real' and stability>0"
        u" and typeof(difficulty)='real' and difficulty between 1 and 10"
        u" and typeof(streak)='integer' and streak>=0 and length(last_wrong)=14"
        u" and length(last_page)=14 and length(reviewed)=8 and length(due)=8"
        u" and due glob '[12][0-9][0-9][0-9][01][0-9][0-3][0-9]')"_s);
    while (rows.next()) {
        damaged.append(rows.text(0));
    }
    if (damaged.isEmpty()) {
        return 0;
    }
    Transaction transaction(db);
    for (const QString& question : damaged) {
        writeState(db, question, mistakeStateOf(question, answersOf(db, question)));
    }
    transaction.commit();
    return int(damaged.size());
}

void clearMistakeBook(Database& db) {
    if (!db.hasTable(kStateTable)) {
        return;
    }
    db.exec(u"delete from zr_mistake"_s);
    db.exec(u"delete from zr_mistake_out"_s);
}

std::optional<MistakeState> storedMistakeState(Database& db, const QString& questionId) {
    Statement row = db.prepare(
        u"select last_wrong, last_page, last_right, streak, stability, difficulty, reviewed,"
        u" due from zr_mistake where p_id=?"_s,
        {questionId});
    if (!row.next()) {
        return std::nullopt;
    }
    MistakeState state;
    state.questionId = questionId;
    state.lastWrongPageId = row.text(0);
    state.lastPageId = row.text(1);
    state.lastRight = row.flag(2);
    state.streak = int(row.integer(3));
    state.memory.stability = row.real(4);
    state.memory.difficulty = row.real(5);
    state.memory.reviewed = QDate::fromString(row.text(6), kDayFormat);
    state.memory.due = QDate::fromString(row.text(7), kDayFormat);
    return state;
}

}  // namespace zr
