#include "quiz/MistakeState.h"

#include <QStringList>
#include <algorithm>

#include "storage/ChangeLog.h"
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

const TableShape& mistakeStateShape() {
    static const TableShape shape{
        kStateTable,
        u"(p_id varchar(14) primary key, last_wrong varchar(14), last_page varchar(14),"
        u" last_right integer, streak integer, stability double, difficulty double,"
        u" reviewed varchar(8), due varchar(8)) without rowid"_s};
    return shape;
}

const TableShape& mistakeOutShape() {
    // A question taken out stays out until it is answered wrongly after `upto`, the attempt
    // of its latest wrong answer when it was taken out.
    static const TableShape shape{u"zr_mistake_out"_s,
                                  u"(p_id varchar(14) primary key, upto varchar(14))"_s};
    return shape;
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
    db.exec(mistakeStateShape().createSql());
    db.exec(u"create index if not exists zr_mistake_due on zr_mistake(due)"_s);
    db.exec(mistakeOutShape().createSql());
}

// Whether the question is in the bank: a question an update removed leaves the book, and
// comes back when an update brings it back.
bool inBank(Database& db, const QString& questionId) {
    return db.scalar(u"select count(*) from ex_page_id where p_id=?"_s, {questionId}).toInt() > 0;
}

}  // namespace

bool mistakeBookMissing(Database& db) {
    return !db.hasTable(kStateTable);
}

void noteAnswer(Database& db, const QString& questionId) {
    if (!db.hasTable(kStateTable)) {
        return;
    }
    writeState(db, questionId,
               inBank(db, questionId) ? mistakeStateOf(questionId, answersOf(db, questionId))
                                      : std::nullopt);
}

void rebuildMistakeBook(Database& db,
                        const std::function<void(qint64 done, qint64 total)>& progress) {
    Transaction transaction(db);
    workOutMistakeBook(db, progress);
    transaction.commit();
}

void workOutMistakeBook(Database& db,
                        const std::function<void(qint64 done, qint64 total)>& progress) {
    ensureTables(db);
    // The book's own rows written here are not edits by hand: what the change log's triggers
    // note of them goes again at the end.
    const qint64 logged = db.hasTable(changeLogShape().name) ? lastChange(db) : -1;
    db.exec(u"delete from zr_mistake"_s);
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
    if (logged >= 0) {
        db.exec(u"delete from zr_changes where rowid>? and kind=?"_s,
                {logged, int(ChangeKind::BookRow)});
    }
    // The questions taken out are the user's own choice, kept while their rows come and go:
    // a question an update removed and brought back is still out.
}

int repairMistakeBook(Database& db) {
    if (!db.hasTable(kStateTable)) {
        return 0;
    }
    QStringList damaged;
    // Values of the wrong kind or out of range, as a damaged file leaves them. A stability
    // grows at most some fifteen times over a gap as long as itself, and attempt keys span
    // less than a million days, so one above 1e8 was never worked out. An edit by hand of a
    // plausible value (due 29991231) is caught by the change log's triggers instead.
    Statement rows = db.prepare(
        u"select p_id from zr_mistake where not (typeof(stability)='real' and stability>0"
        u" and stability<=1e8 and typeof(difficulty)='real' and difficulty between 1 and 10"
        u" and typeof(streak)='integer' and streak>=0 and length(last_wrong)=14"
        u" and length(last_page)=14 and last_wrong<=last_page and length(reviewed)=8"
        u" and length(due)=8 and due glob '[12][0-9][0-9][0-9][01][0-9][0-3][0-9]')"_s);
    while (rows.next()) {
        damaged.append(rows.text(0));
    }
    if (damaged.isEmpty()) {
        return 0;
    }
    Transaction transaction(db);
    for (const QString& question : damaged) {
        noteAnswer(db, question);
    }
    transaction.commit();
    return int(damaged.size());
}

void createMistakeTables(Database& db) {
    ensureTables(db);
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
