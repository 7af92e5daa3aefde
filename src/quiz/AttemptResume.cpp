#include "quiz/AttemptResume.h"

using namespace Qt::StringLiterals;

namespace zr {

namespace {

const QString kTimeFormat = u"yyyy-MM-dd hh:mm:ss"_s;
// A long list of forgotten attempts is of no use in a drop-down; the newest are.
constexpr int kMostOffered = 20;

int roomCode(AttemptRoom room) {
    return room == AttemptRoom::Exam ? 2 : 1;
}

}  // namespace

const TableShape& attemptResumeShape() {
    // Everything a panel lists sits in this row, so the lookup reads no answer record beyond
    // the one that proves the attempt still has some; the key makes a move's write one step.
    static const TableShape shape{
        u"zr_attempt_resume"_s,
        u"(page_id varchar(14) primary key, room integer, kind text, course text,"
        u" section text, total integer, answered integer, position integer, elapsed integer,"
        u" seconds_left integer, touched varchar(19), opening text)"_s};
    return shape;
}

void ensureAttemptResumeTable(Database& db) {
    db.exec(attemptResumeShape().createSql());
    db.exec(
        u"create index if not exists zr_attempt_resume_room on zr_attempt_resume(room,"
        u" touched, page_id)"_s);
}

void startAttemptResume(Database& db, AttemptRoom room, const QString& pageId,
                        const QString& attemptKind, const QByteArray& opening,
                        const ResumePoint& point, const QDateTime& now) {
    // A bank the program's start has not seen yet (a window opened on its own) gets the
    // table here; when it is there this only reads the schema.
    ensureAttemptResumeTable(db);
    QString course;
    QString section;
    int total = 0;
    Statement names = db.prepare(
        u"select count(*), count(distinct b.c_id), min(a.m_name), min(b.c_name)"
        u" from test_page d left join ex_page_id c on c.p_id=d.p_id"
        u" left join cap_id b on b.c_id=c.c_id left join ma_id a on a.m_id=b.m_id"
        u" where d.page_id=?"_s,
        {pageId});
    if (names.next()) {
        total = int(names.integer(0));
        course = names.text(2);
        section = names.integer(1) > 1 ? u"多个章节"_s : names.text(3);
    }
    db.exec(
        u"insert or replace into zr_attempt_resume (page_id, room, kind, course, section,"
        u" total, answered, position, elapsed, seconds_left, touched, opening)"
        u" values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
        {pageId, roomCode(room), attemptKind, course, section, total, point.answered,
         point.position, point.elapsedSeconds, point.secondsLeft, now.toString(kTimeFormat),
         QString::fromUtf8(opening)});
}

void saveResumePoint(Database& db, const QString& pageId, const ResumePoint& point,
                     const QDateTime& now) {
    // Where the window stands is a hint: the answers it points to were flushed with their own
    // commits. A move waits for no device, so only a power cut can lose the moves since the
    // last answer, and the attempt then resumes a few questions back.
    db.execUnflushed(
        u"update zr_attempt_resume set position=?, elapsed=?, seconds_left=?, answered=?,"
        u" touched=? where page_id=?"_s,
        {point.position, point.elapsedSeconds, point.secondsLeft, point.answered,
         now.toString(kTimeFormat), pageId});
}

void forgetAttemptResume(Database& db, const QString& pageId) {
    db.exec(u"delete from zr_attempt_resume where page_id=?"_s, {pageId});
}

void clearAttemptResumes(Database& db) {
    if (!db.hasTable(u"zr_attempt_resume"_s)) {
        return;
    }
    db.exec(u"delete from zr_attempt_resume"_s);
}

QList<UnfinishedAttempt> unfinishedAttempts(Database& db, AttemptRoom room) {
    if (!db.hasTable(u"zr_attempt_resume"_s)) {
        return {};
    }
    Statement rows = db.prepare(
        u"select s.page_id, s.kind, s.course, s.section, s.total, s.answered, s.position,"
        u" s.elapsed, s.seconds_left, s.touched, s.opening from zr_attempt_resume s"
        u" where s.room=? and not exists (select 1 from page_total t where t.page_id=s.page_id)"
        u" and exists (select 1 from test_page d where d.page_id=s.page_id)"
        u" order by s.touched desc, s.page_id desc limit ?"_s,
        {roomCode(room), kMostOffered});
    QList<UnfinishedAttempt> attempts;
    while (rows.next()) {
        UnfinishedAttempt a;
        a.pageId = rows.text(0);
        a.attemptKind = rows.text(1);
        a.courseName = rows.text(2);
        a.sectionName = rows.text(3);
        a.total = int(rows.integer(4));
        a.point.answered = int(rows.integer(5));
        a.point.position = int(rows.integer(6));
        a.point.elapsedSeconds = int(rows.integer(7));
        a.point.secondsLeft = rows.isNull(8) ? -1 : int(rows.integer(8));
        a.touched = QDateTime::fromString(rows.text(9), kTimeFormat);
        a.opening = rows.text(10).toUtf8();
        attempts.append(a);
    }
    return attempts;
}

QString unfinishedAttemptText(const UnfinishedAttempt& attempt) {
    return u"未完成的%1:%2 %3,已做 %4/%5 题,最后操作于 %6"_s.arg(attempt.attemptKind)
        .arg(attempt.courseName.trimmed(), attempt.sectionName.trimmed())
        .arg(attempt.point.answered)
        .arg(attempt.total)
        .arg(attempt.touched.toString(u"yyyy-MM-dd hh:mm"_s));
}

}  // namespace zr
