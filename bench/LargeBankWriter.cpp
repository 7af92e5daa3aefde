/*
 * Fills an empty bank with made-up courses, chapters, papers, questions and finished attempts, all
 * drawn from one generator seeded by the parameters. Courses and questions come first and are also
 * kept in memory, because the attempts are planned and answered from that copy. Every attempt gets
 * its size before any is written, so that the records add up to the requested total; then each is
 * written with its summary row, and the working tables are filled from the last one. Everything
 * goes through one transaction. The order of the random draws is part of the result: adding,
 * dropping or moving one changes all that follows.
 */
#include "LargeBankWriter.h"

#include <QDateTime>
#include <algorithm>
#include <array>
#include <bit>
#include <limits>

#include "storage/Schema.h"

using namespace Qt::StringLiterals;

namespace zr::bench {

namespace {

// What the attempt builder writes into a record nobody has answered yet.
const QString kUnanswered = u"您还未做.."_s;

// Question, option and explanation texts are strung together from these. The stamp beside a bank
// does not cover them, so a change here needs a higher kGeneratorVersion in LargeBank.cpp, or old
// banks are reused.
const std::array<QString, 16> kPhrases{u"在信息系统的安全管理中"_s,
                                       u"下列关于计算机网络的说法"_s,
                                       u"数据库的事务处理要求"_s,
                                       u"操作系统对进程的调度"_s,
                                       u"根据相关法律法规的规定"_s,
                                       u"对称加密与非对称加密"_s,
                                       u"以下哪一项不属于"_s,
                                       u"在局域网的组建过程中"_s,
                                       u"为了保证数据的完整性"_s,
                                       u"防火墙的主要作用是"_s,
                                       u"关于存储器的层次结构"_s,
                                       u"软件生命周期的各个阶段"_s,
                                       u"，"_s,
                                       u"应当采取的措施是"_s,
                                       u"正确的是"_s,
                                       u"错误的是"_s};

// Answer letters of a set of ticked options, bit 0 being A.
QString letters(int mask) {
    QString text;
    // Six bits for the six option columns, lowest first, so the letters are always in alphabetical
    // order: mask 5 gives "AC". Mask 0 gives an empty text.
    for (int i = 0; i < 6; ++i) {
        if (mask & (1 << i)) {
            text += QChar(char16_t(u'A' + i));
        }
    }
    return text;
}

// Leading units that are zero are left out, inner ones are kept: 45 gives 45秒, 60 gives 1分0秒 and
// 3725 gives 1小时2分5秒.
QString elapsedText(int seconds) {
    const int h = seconds / 3600;
    const int m = seconds / 60 % 60;
    const int s = seconds % 60;
    if (h > 0) {
        return u"%1小时%2分%3秒"_s.arg(h).arg(m).arg(s);
    }
    return m > 0 ? u"%1分%2秒"_s.arg(m).arg(s) : u"%1秒"_s.arg(s);
}

}  // namespace

LargeBankWriter::LargeBankWriter(Database& db, const LargeBankParams& params)
    : m_db(db), m_params(params), m_random(params.seed) {}

void LargeBankWriter::write() {
    Transaction transaction(m_db);
    // Prepared once and held in members, since writeAttempt runs it for every answer record.
    m_record = m_db.prepare(
        u"insert into test_page (page_id, p_id, p_a, p_b, p_c, p_d, p_e, p_f, p_answer,"
        u" p_do_yn, p_real_yn, p_mask, p_ok_mask, p_first_answer, p_score)"
        u" values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s);
    m_summary = m_db.prepare(
        u"insert into page_total (page_id, p_true, p_false, p_nothing, p_doing, p_time, p_type,"
        u" p_score) values (?, ?, ?, ?, ?, ?, ?, ?)"_s);
    writeCourses();
    // The planned attempts point into m_chapters, so no chapter may be added from here on; growing
    // the list could move its entries.
    const QList<Attempt> attempts = planAttempts();
    for (const Attempt& attempt : attempts) {
        writeAttempt(attempt);
    }
    // With no attempts planned there is no last one to take, and the working tables stay as they
    // are.
    if (!attempts.isEmpty()) {
        fillWorkingTables(attempts.last());
    }
    // With the dot this drops the statement itself, so neither outlives the work it was prepared
    // for. The arrow form in writeAttempt only readies it for the next row.
    m_record.reset();
    m_summary.reset();
    transaction.commit();
}

void LargeBankWriter::writeCourses() {
    Statement course =
        m_db.prepare(u"insert into ma_id (m_id, m_name, m_speaker, m_down) values (?, ?, ?, ?)"_s);
    Statement chapter =
        m_db.prepare(u"insert into cap_id (c_id, c_name, m_id, m_type) values (?, ?, ?, ?)"_s);
    const int chapterCount = m_params.courses * m_params.chaptersPerCourse;
    const int paperQuestions =
        m_params.courses * m_params.papersPerCourse * m_params.questionsPerPaper;
    // Chapter sizes vary about fivefold, as in a real bank where an overview chapter is short
    // and the core chapters are long.
    QList<int> weights;
    qint64 weightSum = 0;
    for (int i = 0; i < chapterCount; ++i) {
        // Weights run from 30 to 170. They are all drawn before the first chapter is written,
        // because each chapter's share needs the sum.
        weights << 30 + below(141);
        weightSum += weights.last();
    }
    const qint64 chapterQuestions = m_params.questions - paperQuestions;
    qint64 given = 0;
    for (int m = 0; m < m_params.courses; ++m) {
        // Padded to two digits: M01, M02. The benchmarks name course M01 directly, so this form
        // must stay.
        const QString courseId = u"M%1"_s.arg(m + 1, 2, 10, QChar(u'0'));
        course.bindAll({courseId, u"课程%1 信息系统与网络安全"_s.arg(m + 1), u"主讲教师"_s, u"0"_s})
            .execute();
        course.reset();
        for (int c = 0; c < m_params.chaptersPerCourse + m_params.papersPerCourse; ++c) {
            Chapter entry;
            // Each course writes its chapters first and then its papers, so c = 48 is paper 1 with
            // the default 48 chapters. Ids come out like M01C001 and M01P001.
            entry.paper = c >= m_params.chaptersPerCourse;
            const int number = entry.paper ? c - m_params.chaptersPerCourse + 1 : c + 1;
            entry.id = courseId + (entry.paper ? u"P"_s : u"C"_s) +
                       QString::number(number).rightJustified(3, u'0');
            const QString name = entry.paper ? u"模拟试卷%1"_s.arg(number)
                                             : u"第%1章 计算机与信息安全基础知识"_s.arg(number);
            chapter.bindAll({entry.id, name, courseId, entry.paper ? u"2"_s : u"1"_s}).execute();
            chapter.reset();
            int count = m_params.questionsPerPaper;
            if (!entry.paper) {
                // The chapter's number across all courses, which picks its weight. m_chapters also
                // holds the papers of earlier courses, so they are taken off: the second course
                // starts with 58 entries, less 10 papers, at index 48.
                const int index = int(m_chapters.size()) - m * m_params.papersPerCourse;
                const bool lastChapter = index == chapterCount - 1;
                // Shares are rounded down, so the last chapter takes whatever is left and the
                // total is exact. By default 198 000 questions are shared out; a weight of 100 in
                // a sum of 9600 gives 2062.
                count = lastChapter ? int(chapterQuestions - given)
                                    : int(chapterQuestions * weights[index] / weightSum);
                given += count;
            }
            // The entry is stored before its questions are made, because writeQuestions adds them
            // to the chapter it is given and planAttempts reads them from this list.
            m_chapters << entry;
            writeQuestions(m_chapters.last(), count);
        }
    }
}

QString LargeBankWriter::questionText(int length) {
    QString text;
    // Whole phrases are added until the text is long enough, then it is cut to the exact length.
    // The question mark comes on top, so a length of 30 gives 31 characters.
    while (text.size() < length) {
        text += kPhrases[size_t(below(int(kPhrases.size())))];
    }
    text.truncate(length);
    return text + u"？"_s;
}

void LargeBankWriter::writeQuestions(Chapter& chapter, int count) {
    Statement insert = m_db.prepare(
        u"insert into ex_page_id (c_id, p_id, p_type, p_subject_name, p_a, p_b, p_c, p_d, p_e,"
        u" p_f, p_anwser, p_anwser_memo, p_mask, p_ok_mask, p_score)"
        u" values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0, ?)"_s);
    // Indexed by type less one: type 1 scores 1, type 2 scores 2 and type 3 scores 0.5.
    const double scores[] = {1.0, 2.0, 0.5};
    chapter.questions.reserve(count);
    for (int q = 0; q < count; ++q) {
        Question question;
        question.id = chapter.id + QString::number(q + 1).rightJustified(5, u'0');
        // Half the questions are of type 1, 30 in 100 of type 2 and 20 in 100 of type 3.
        const int draw = below(100);
        question.type = draw < 50 ? 1 : draw < 80 ? 2 : 3;
        int mask = 0;
        if (question.type == 3) {
            question.options = 2;
            mask = 1 << below(2);
        } else {
            // Four to six options; type 1 has exactly one right.
            question.options = 4 + below(3);
            if (question.type == 1) {
                mask = 1 << below(question.options);
            }
            // Type 2 needs at least two right options. The mask starts at 0, so there is at least
            // one draw, repeated until two bits are set; with four options 11 of the 16 masks will
            // do.
            while (question.type == 2 && std::popcount(unsigned(mask)) < 2) {
                mask = below(1 << question.options);
            }
        }
        question.answer = letters(mask);
        question.score = scores[question.type - 1];
        insert.bind(1, chapter.id).bind(2, question.id).bind(3, QString::number(question.type));
        insert.bind(4, questionText(30 + below(120)));
        for (int o = 0; o < 6; ++o) {
            // Columns beyond the question's own options keep the dash.
            QString option = u"-"_s;
            if (question.type == 3 && o < 2) {
                option = o == 0 ? u"对"_s : u"错"_s;
            } else if (o < question.options) {
                option = questionText(4 + below(24));
            }
            insert.bind(5 + o, option);
        }
        insert.bind(11, question.answer)
            .bind(12, QString(u"解析："_s + questionText(20 + below(60))));
        // p_score is the fifteenth column but parameter 13, because the two mask columns are
        // literal zeros in the statement.
        insert.bind(13, question.score).execute();
        insert.reset();
        chapter.questions << question;
    }
}

QList<LargeBankWriter::Attempt> LargeBankWriter::planAttempts() {
    QList<Attempt> attempts;
    if (m_params.attempts <= 0) {
        return attempts;
    }
    QList<const Chapter*> chapters;
    QList<const Chapter*> papers;
    for (const Chapter& chapter : m_chapters) {
        (chapter.paper ? papers : chapters) << &chapter;
    }
    // The first of the days, counted so that lastDay is itself included: 180 days up to 2026-12-01
    // start on 2026-06-05. UTC has no clock changes that could repeat an hour and put keys out of
    // order.
    const QDateTime start(m_params.lastDay.addDays(1 - m_params.days), QTime(0, 0), Qt::UTC);
    // Each attempt has a time slot of its own and starts at a random second within it: 180 days
    // over 20 000 attempts give slots of 777 seconds. There must be at least one second per
    // attempt.
    const qint64 spacing = qint64(m_params.days) * 86400 / m_params.attempts;
    qint64 practiceRecords = m_params.answerRecords;
    int practiceCount = 0;
    for (int i = 0; i < m_params.attempts; ++i) {
        Attempt attempt;
        // Keys grow with the index, so every key is unique and sorts by start time.
        attempt.key =
            start.addSecs(i * spacing + below(int(spacing))).toString(u"yyyyMMddhhmmss"_s);
        // About 10 in 100 are exams, 5 are reviews of wrong answers and the rest chapter
        // practices.
        const int draw = below(100);
        if (draw < 10 && !papers.isEmpty()) {
            attempt.kind = u"模拟考试"_s;
            attempt.chapter = papers[below(int(papers.size()))];
            attempt.size = int(attempt.chapter->questions.size());
            // An exam takes its whole paper, so its size is fixed now and its records come off
            // what the practices share. A size above 0 is also how the later pass knows to leave
            // it alone.
            practiceRecords -= attempt.size;
        } else {
            attempt.kind = draw < 15 ? u"错题复习"_s : u"章节练习"_s;
            attempt.chapter = chapters[below(int(chapters.size()))];
            ++practiceCount;
        }
        attempts << attempt;
    }
    // Practice attempts share the remaining records: sizes spread in pairs around the mean
    // so the total is exact.
    const qint64 mean = practiceCount ? practiceRecords / practiceCount : 0;
    // The remainder goes out one record at a time to the first practices: 1003 records over 10
    // attempts give a mean of 100, and three attempts get one more.
    qint64 extra = practiceCount ? practiceRecords % practiceCount : 0;
    qsizetype smallest = std::numeric_limits<qsizetype>::max();
    for (const Chapter* chapter : chapters) {
        smallest = qMin(smallest, chapter->questions.size());
    }
    // The limits keep a size at 5 or more and within the smallest chapter, even with the extra
    // record. With a mean of 100 and a smallest chapter of 150 the spread is 49, so the largest
    // size is 100 + 49 + 1 = 150.
    const qint64 spread = qMax<qint64>(0, std::min<qint64>({mean - 5, 80, smallest - mean - 1}));
    int pending = 0;
    bool low = false;
    for (Attempt& attempt : attempts) {
        if (attempt.size > 0) {
            continue;
        }
        // The first of a pair draws a deviation and goes above the mean, the second goes below it
        // by the same amount: a draw of 30 gives 130 and 70.
        const int deviation = low ? -pending : (pending = below(int(spread) + 1));
        low = !low;
        attempt.size = int(mean) + deviation + (extra > 0 ? 1 : 0);
        extra -= extra > 0 ? 1 : 0;
        // Reached when the mean itself does not fit, where a spread of 0 cannot help. writeAttempt
        // relies on this check when it picks a run of questions.
        if (attempt.size > attempt.chapter->questions.size()) {
            throw DbError(u"a chapter is smaller than an attempt; raise the question count"_s);
        }
    }
    // An odd count leaves the last one above the mean; take it back from the first.
    if (low) {
        for (Attempt& attempt : attempts) {
            if (attempt.kind != u"模拟考试"_s) {
                // The first practice was itself the upper half of a pair, so it stays at or above
                // the mean less the spread. Exams are passed over because they keep the size of
                // their paper.
                attempt.size -= pending;
                break;
            }
        }
    }
    return attempts;
}

void LargeBankWriter::writeAttempt(const Attempt& attempt) {
    const QList<Question>& pool = attempt.chapter->questions;
    const bool exam = attempt.kind == u"模拟考试"_s;
    // A practice takes a run of neighbouring questions: 100 out of a chapter of 500 can start at 0
    // to 400. An exam uses the whole paper from the start.
    const int first = exam ? 0 : below(int(pool.size()) - attempt.size + 1);
    QList<int> order;
    for (int i = 0; i < attempt.size; ++i) {
        order << first + i;
    }
    // Half the attempts were drawn in random order, as the practice setting allows.
    if (exam || chance(50)) {
        for (int i = attempt.size - 1; i > 0; --i) {
            std::swap(order[i], order[below(i + 1)]);
        }
    }
    // The chance of a right answer, 55 to 90 in 100, is drawn once per attempt, so attempts differ
    // in how well they went.
    const int skill = 55 + below(36);
    const int skipped = exam ? 3 : 8;
    int right = 0;
    int answered = 0;
    double rightScore = 0;
    for (int index : order) {
        const Question& question = pool[index];
        const int answerMask = answerMaskOf(question.answer);
        const bool done = !chance(skipped);
        const bool correct = done && chance(skill);
        // Unanswered records have no ticks. An answered one has at least one, since neither a
        // right answer nor wrongMask is ever 0, so its letters are never empty.
        const int mask = !done ? 0 : correct ? answerMask : wrongMask(question, answerMask);
        // An unanswered record and 85 in 100 of the answered ones have the same first and final
        // answer. The others get a wrong first answer, which may by chance equal a wrong final
        // one.
        const int firstMask = !done || chance(85) ? mask : wrongMask(question, answerMask);
        m_record->bind(1, attempt.key).bind(2, question.id);
        for (int o = 0; o < 6; ++o) {
            // The option columns of a record hold ticks, 1 or 0, and not the option texts that
            // ex_page_id has under the same names.
            m_record->bind(3 + o, (mask >> o) & 1);
        }
        m_record->bind(9, done ? letters(mask) : kUnanswered);
        m_record->bind(10, int(done)).bind(11, int(correct));
        m_record->bind(12, int(chance(4))).bind(13, int(chance(2)));
        m_record->bind(14, done ? letters(firstMask) : kUnanswered).bind(15, question.score);
        m_record->execute();
        m_record->reset();
        // With 100 questions, 92 answered and 70 right, the summary gets 70 right, 30 wrong, 8
        // unanswered and 92 answered.
        answered += done ? 1 : 0;
        right += correct ? 1 : 0;
        rightScore += correct ? question.score : 0;
    }
    // The same figures the finishing of a practice counts: every record not judged right is
    // wrong, the unanswered ones included.
    m_summary->bindAll({attempt.key, QString::number(right), QString::number(attempt.size - right),
                        QString::number(attempt.size - answered), QString::number(answered),
                        elapsedText(attempt.size * (20 + below(40))), attempt.kind, rightScore});
    m_summary->execute();
    m_summary->reset();
}

// Type 2 gets one option flipped, so the answer is a near miss: AB can become ABC or just A. The
// other types tick one option at random until it differs from the right one; they have at least
// two options, so the loop ends.
int LargeBankWriter::wrongMask(const Question& question, int answerMask) {
    const int all = (1 << question.options) - 1;
    for (;;) {
        int mask = 0;
        if (question.type == 2) {
            mask = answerMask ^ (1 << below(question.options));
        } else {
            mask = 1 << below(question.options);
        }
        if (mask != 0 && mask != answerMask && (mask & ~all) == 0) {
            return mask;
        }
    }
}

// The reverse of letters(): "AC" gives 5. Questions keep their answer only as text, which must
// consist of capital letters from A on.
int LargeBankWriter::answerMaskOf(const QString& answer) {
    int mask = 0;
    for (const QChar letter : answer) {
        mask |= 1 << (letter.unicode() - u'A');
    }
    return mask;
}

// Needs the attempt's records in test_page already, since both tables are filled from its key.
// They are emptied first so that they hold this attempt alone.
void LargeBankWriter::fillWorkingTables(const Attempt& last) {
    m_db.exec(u"delete from tmp"_s);
    m_db.exec(u"delete from tmp_id"_s);
    m_db.exec(
        u"insert into tmp_id (p_id, p_score) select p_id, p_score from test_page"
        u" where page_id=?"_s +
            kWrittenOrder,
        {last.key});
    m_db.exec(kFillTmpSql, {last.key});
}

}  // namespace zr::bench
