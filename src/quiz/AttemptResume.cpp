#include "quiz/AttemptResume.h"

#include <limits>

using namespace Qt::StringLiterals;

namespace zr {

namespace {

const QString kTimeFormat = u"yyyy-MM-dd hh:mm:ss"_s;
// A long list of forgotten attempts is of no use in a drop-down; the newest are.
constexpr int kMostOffered = 20;

int roomCode(AttemptRoom room) {
    return room == AttemptRoom::Exam ? 2 : 1;
}

// A stored number as an int within [least, most]: a damaged or hand-edited row may hold any
// integer, and one cut to 32 bits could land anywhere.
int bounded(qint64 value, int least, int most) {
    return int(qBound(qint64(least), value, qint64(most)));
}

QVariant ticksText(const std::optional<OptionTicks>& ticks) {
    if (!ticks) {
        return {};
    }
    QString text;
    for (bool tick : *ticks) {
        text += tick ? u'1' : u'0';
    }
    return text;
}

std::optional<OptionTicks> ticksFrom(const QString& text) {
    if (text.size() != kOptionCount) {
        return std::nullopt;
    }
    OptionTicks ticks{};
    for (int i = 0; i < kOptionCount; ++i) {
        if (text[i] != u'0' && text[i] != u'1') {
            return std::nullopt;
        }
        ticks[std::size_t(i)] = text[i] == u'1';
    }
    return ticks;
}

}  // namespace

const TableShape& attemptResumeShape() {
    // Everything a panel lists sits in this row, so the lookup reads no answer record beyond
    // the one that proves the attempt still has some; the key makes a move's write one step.
    static const TableShape shape{
        u"zr_attempt_resume"_s,
        u"(page_id varchar(14) primary key, room integer, kind text, course text,"
        u" section text, total integer, answered integer, position integer, elapsed integer,"
        u" seconds_left integer, touched varchar(19), opening text, question text,"
        u" question_at integer, ticks text)"_s};
    return shape;
}

void upgradeAttemptResumeTable(Database& db) {
    // The table as the previous version made it: its rows keep working without the question
    // on screen, so they are kept and the columns added rather than the table set aside.
    static const TableShape previous{
        u"zr_attempt_resume"_s,
        u"(page_id varchar(14) primary key, room integer, kind text, course text,"
        u" section text, total integer, answered integer, position integer, elapsed integer,"
        u" seconds_left integer, touched varchar(19), opening text)"_s};
    if (!db.hasTable(previous.name) || !hasShape(db, previous)) {
        return;
    }
    // Each column on its own, so a start cut off between two adds the rest.
    for (const QString& column : {u"question text"_s, u"question_at integer"_s, u"ticks text"_s}) {
        if (!db.columnNames(previous.name).contains(column.section(u' ', 0, 0))) {
            // A fixed text of the list above, never outside input.
            db.exec(u"alter table zr_attempt_resume add column "_s + column);
        }
    }
}

void ensureAttemptResumeTable(Database& db) {
    upgradeAttemptResumeTable(db);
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
    // last answer, and the attempt then resumes a few questions back. The question is kept
    // with the position it stood at, so a row whose position an earlier version moved since
    // is read by its position alone.
    db.execUnflushed(
        u"update zr_attempt_resume set position=?, elapsed=?, seconds_left=?, answered=?,"
        u" touched=?, question=?, question_at=?, ticks=? where page_id=?"_s,
        {point.position, point.elapsedSeconds, point.secondsLeft, point.answered,
         now.toString(kTimeFormat),
         point.questionId.isEmpty() ? QVariant() : QVariant(point.questionId), point.position,
         ticksText(point.ticks), pageId});
}

bool ResumeKeeper::save(Database& db, const QString& pageId, const ResumePoint& point,
                        const QDateTime& now) {
    if (m_written && *m_written == point && m_pageId == pageId) {
        return false;
    }
    zr::saveResumePoint(db, pageId, point, now);
    m_pageId = pageId;
    m_written = point;
    return true;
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
    // A row written only in part (a count missing) still counts its attempt's records.
    Statement rows = db.prepare(
        u"select s.page_id, s.kind, s.course, s.section, case when s.total>0 then s.total else"
        u" (select count(*) from test_page d where d.page_id=s.page_id) end, s.answered,"
        u" s.position, s.elapsed, s.seconds_left, s.touched, s.opening, s.question,"
        u" s.question_at, s.ticks from zr_attempt_resume s"
        u" where s.room=? and not exists (select 1 from page_total t where t.page_id=s.page_id)"
        u" and exists (select 1 from test_page d where d.page_id=s.page_id)"
        u" order by s.touched desc, s.page_id desc limit ?"_s,
        {roomCode(room), kMostOffered});
    constexpr int kMost = std::numeric_limits<int>::max();
    QList<UnfinishedAttempt> attempts;
    while (rows.next()) {
        UnfinishedAttempt a;
        a.room = room;
        a.pageId = rows.text(0);
        a.attemptKind = rows.text(1);
        a.courseName = rows.text(2);
        a.sectionName = rows.text(3);
        a.total = bounded(rows.integer(4), 0, kMost);
        a.point.answered = bounded(rows.integer(5), 0, a.total);
        a.point.position = bounded(rows.integer(6), 0, kMost);
        a.point.elapsedSeconds = bounded(rows.integer(7), 0, kMostClockSeconds);
        a.point.secondsLeft = rows.isNull(8) ? -1 : bounded(rows.integer(8), -1, kMostClockSeconds);
        a.touched = QDateTime::fromString(rows.text(9), kTimeFormat);
        a.opening = rows.text(10).toUtf8();
        // Kept by the write that kept the position, or it belongs to an earlier one.
        if (!rows.isNull(11) && !rows.isNull(12) && rows.integer(12) == rows.integer(6)) {
            a.point.questionId = rows.text(11);
            a.point.ticks = ticksFrom(rows.text(13));
        }
        attempts.append(a);
    }
    return attempts;
}

namespace {

QString kindOf(const UnfinishedAttempt& attempt) {
    const QString kind = attempt.attemptKind.trimmed();
    if (!kind.isEmpty()) {
        return kind;
    }
    return attempt.room == AttemptRoom::Exam ? u"考试"_s : u"练习"_s;
}

QString touchedText(const UnfinishedAttempt& attempt, const QString& format) {
    return attempt.touched.isValid() ? attempt.touched.toString(format) : u"时间不详"_s;
}

}  // namespace

QStringList unfinishedAttemptParts(const UnfinishedAttempt& attempt) {
    const QString course = attempt.courseName.trimmed();
    const QString section = attempt.sectionName.trimmed();
    QStringList parts{u"未完成的%1:"_s.arg(kindOf(attempt))};
    if (course.isEmpty() && section.isEmpty()) {
        parts << u"名称不详,"_s;
    } else {
        parts << course + u' ' << section + u',';
    }
    parts << u"已做 %1/%2 题,"_s.arg(attempt.point.answered).arg(attempt.total)
          << u"最后操作于 "_s + touchedText(attempt, u"yyyy-MM-dd hh:mm"_s);
    return parts;
}

QString unfinishedAttemptText(const UnfinishedAttempt& attempt) {
    return unfinishedAttemptParts(attempt).join(QString());
}

QString unfinishedAttemptChoice(const UnfinishedAttempt& attempt) {
    const QString section = attempt.sectionName.trimmed();
    return touchedText(attempt, u"MM-dd hh:mm"_s) + u' ' + kindOf(attempt) +
           (section.isEmpty() ? QString() : u' ' + section);
}

std::optional<Message> placeResumePoint(ResumePoint& point, int count,
                                        std::optional<int> questionPosition, const QString& noun) {
    const QString caption = u"提示信息"_s;
    if (!point.questionId.isEmpty() && questionPosition) {
        point.position = *questionPosition;
        return std::nullopt;
    }
    // The ticks were the kept question's; without it they belong to none.
    point.ticks.reset();
    if (!point.questionId.isEmpty()) {
        point.position = qBound(1, point.position, qMax(1, count));
        return Message{
            u"该%1保存的题目已不在题库中,将从第%2题继续%1...."_s.arg(noun).arg(point.position),
            caption, Severity::Warning};
    }
    if (point.position >= 1 && point.position <= count) {
        return std::nullopt;
    }
    point.position = 1;
    return Message{u"该%1保存的题号已不存在,将从第一题继续%1...."_s.arg(noun), caption,
                   Severity::Warning};
}

Message damagedResumeMessage(const QString& noun) {
    return Message{u"该%1保存的进度已损坏,将从第一题继续%1...."_s.arg(noun), u"提示信息"_s,
                   Severity::Warning};
}

}  // namespace zr
