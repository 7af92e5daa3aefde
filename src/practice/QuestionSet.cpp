/*
 * Loads the rows of tmp that a query picks into memory and walks through them by index. open() has
 * to run first; until then the set is empty and moves, writes and refresh() do nothing to the
 * data. Ticks and marks go to tmp and into the cached row, so the window can be redrawn without
 * reading tmp again, while the given answers are read from test_page at each refresh(). countOf()
 * and positionOf() need no opened set: they build their condition with the same helper as open(),
 * so their numbers agree with the rows it would load.
 */
#include "practice/QuestionSet.h"

#include <algorithm>

#include "quiz/QuestionType.h"

using namespace Qt::StringLiterals;

namespace zr {

namespace {

const QString kAbsentOption = u"-"_s;
const QString kHint = u"提示信息"_s;

// The prefix "c_p_" gives "c_p_a, c_p_b, ..." up to "c_p_f". The number of letters has to equal
// the size of the option and tick arrays, because open() reads the columns by position and would
// otherwise shift all later ones.
QString columnList(const QString& prefix) {
    QStringList names;
    for (const QChar letter : u"abcdef"_s) {
        names << prefix + letter;
    }
    return names.join(u", "_s);
}

// The rows of `query` in tmp, as a condition to follow "from tmp".
QString where(const QuestionSetQuery& query) {
    // "where 1" holds for every row, so callers can append " and ..." in both cases. The brackets
    // keep an "or" inside the condition together: without them "x or y" followed by " and z" would
    // be read as x or (y and z).
    return query.condition.isEmpty() ? u" where 1"_s : u" where ("_s + query.condition + u')';
}

QString correctAnswerText(const QuestionRow& row) {
    if (row.type == typeCode(QuestionType::Judge)) {
        // Any stored answer other than "A", an empty one included, reads as "错".
        return row.correctAnswer == u"A"_s ? u"对"_s : u"错"_s;
    }
    return row.correctAnswer;
}

}  // namespace

void QuestionSet::open() {
    QString sql = u"select page_id, c_p_id, p_type, m_name, c_name, p_subject_name, "_s +
                  columnList(u"c_p_"_s) + u", p_anwser, p_anwser_memo, "_s + columnList(u"d_p_"_s) +
                  u", p_do_yn, d_p_mask, d_p_ok_mask from tmp"_s + where(m_query);
    // Rows with the same type keep the order their answer records were written in; the
    // engine gives no order for ties otherwise.
    sql += m_query.byType ? u" order by p_type, rowid"_s : u" order by rowid"_s;

    m_rows.clear();
    m_current = 0;
    Statement rows = m_db.prepare(sql, m_query.params);
    while (rows.next()) {
        QuestionRow row;
        // Runs through the columns in the order of the select list above, so a column added there
        // needs its read at the same place here.
        int c = 0;
        row.pageId = rows.text(c++);
        row.questionId = rows.text(c++);
        row.type = rows.text(c++);
        row.courseName = rows.text(c++);
        row.chapterName = rows.text(c++);
        row.text = rows.text(c++);
        for (QString& option : row.options) {
            option = rows.text(c++);
        }
        row.correctAnswer = rows.text(c++);
        row.explanation = rows.text(c++);
        for (bool& tick : row.ticks) {
            tick = rows.flag(c++);
        }
        row.answered = rows.flag(c++);
        row.marked = rows.flag(c++);
        row.essence = rows.flag(c++);
        m_rows.append(row);
    }
}

QString QuestionSet::attemptKey() const {
    return m_rows.isEmpty() ? m_query.attemptKey : current().pageId;
}

MoveOutcome QuestionSet::next() {
    // An empty set ends here too and gets the same message as the last row.
    if (m_rows.isEmpty() || isLast()) {
        return {false, Message{u"当前练习题是最后一题了...."_s, kHint}};
    }
    ++m_current;
    return {true, std::nullopt};
}

MoveOutcome QuestionSet::previous() {
    // Also covers the empty set, whose index stays 0.
    if (m_current == 0) {
        return {false, Message{u"当前练习题是第一题了...."_s, kHint}};
    }
    --m_current;
    return {true, std::nullopt};
}

void QuestionSet::moveTo(int position) {
    // A position outside the set leaves the current row as it is; for an empty set that is every
    // position.
    if (position >= 1 && position <= count()) {
        m_current = position - 1;
    }
}

int QuestionSet::typeNumber() const {
    // Counted in browsing order, so a set that is not grouped by type numbers each question
    // by how many of its type came before it.
    int number = 0;
    // The current row is included, so the result is at least 1: with types X, Y, X and the third
    // row current it is 2. The set must not be empty, which refresh() checks before calling.
    for (int i = 0; i <= m_current; ++i) {
        if (m_rows.at(i).type == current().type) {
            ++number;
        }
    }
    return number;
}

std::optional<QuestionView> QuestionSet::refresh() {
    if (m_rows.isEmpty()) {
        return std::nullopt;
    }
    const QuestionRow& row = current();
    QuestionView view;
    view.courseName = row.courseName;
    view.chapterName = row.chapterName;
    view.positionText = u"第"_s + QString::number(position()) + u"题"_s;
    view.typeText = typeNameForCode(row.type);
    if (!view.typeText.isEmpty()) {
        view.typeLabelText = view.typeText;
        view.typeNumberText = QString::number(typeNumber());
    }
    view.questionText = row.text;
    view.optionTexts = row.options;
    for (int i = 0; i < kOptionCount; ++i) {
        view.optionVisible[i] = i < 2 || row.options[i] != kAbsentOption;
    }
    view.ticks = row.ticks;
    view.correctAnswerText = correctAnswerText(row);
    view.explanation = row.explanation;
    view.mark = MarkDisplay::plain(row.marked);
    view.essence = MarkDisplay::essence(row.essence);

    Statement record =
        m_db.prepare(u"select p_answer, p_first_answer from test_page where page_id=? and p_id=?"_s,
                     {row.pageId, row.questionId});
    // Without an answer record both texts stay empty.
    if (record.next()) {
        view.yourAnswer = record.text(0);
        view.firstAnswer = record.text(1);
    }
    copyMarksToRecord(row);
    return view;
}

// "is not" treats null as a comparable value, so a record whose mark is still null gets written;
// with "<>" the comparison would give null and skip it. The numbered placeholders let each mark be
// bound once and used twice.
void QuestionSet::copyMarksToRecord(const QuestionRow& row) {
    // Every showing comes here; a record that already holds the marks is not written again.
    m_db.exec(
        u"update test_page set p_mask=?1, p_ok_mask=?2 where page_id=?3 and p_id=?4"
        u" and (p_mask is not ?1 or p_ok_mask is not ?2)"_s,
        {row.marked, row.essence, row.pageId, row.questionId});
}

void QuestionSet::storeTicks(const OptionTicks& ticks) {
    if (m_rows.isEmpty()) {
        return;
    }
    QuestionRow& row = m_rows[m_current];
    // Once answered, a row stays answered: ticking B and then clearing it stores six empty ticks
    // but keeps p_do_yn set.
    const bool answered =
        row.answered || std::find(ticks.begin(), ticks.end(), true) != ticks.end();
    QVariantList values;
    for (bool tick : ticks) {
        values << tick;
    }
    values << answered << row.pageId << row.questionId;
    // Addressed by the record's own key: a window left open from an earlier attempt then
    // writes nothing into the rows of the attempt that refilled tmp since.
    m_db.exec(
        u"update tmp set d_p_a=?, d_p_b=?, d_p_c=?, d_p_d=?, d_p_e=?, d_p_f=?, p_do_yn=?"
        u" where page_id=? and c_p_id=?"_s,
        values);
    // The cached row has to follow the write, since refresh(), answeredCount() and gridRows() read
    // it and not tmp.
    row.ticks = ticks;
    row.answered = answered;
}

void QuestionSet::setMark(bool marked) {
    setFlag(u"d_p_mask"_s, &QuestionRow::marked, marked);
}

void QuestionSet::setEssence(bool marked) {
    setFlag(u"d_p_ok_mask"_s, &QuestionRow::essence, marked);
}

// `column` and `field` must name the same mark, or tmp and the cached row drift apart. The
// transaction joins the updates of tmp and of the answer record, so a mark is not stored in just
// one of them.
void QuestionSet::setFlag(const QString& column, bool QuestionRow::*field, bool value) {
    if (m_rows.isEmpty()) {
        return;
    }
    QuestionRow& row = m_rows[m_current];
    Transaction transaction(m_db);
    // `column` is one of the two mark columns named above, never outside text.
    m_db.exec(u"update tmp set "_s + column + u"=? where page_id=? and c_p_id=?"_s,
              {value, row.pageId, row.questionId});
    // Set before the copy, because copyMarksToRecord() takes both marks from the cached row and
    // would otherwise write the old value.
    row.*field = value;
    copyMarksToRecord(row);
    transaction.commit();
}

int QuestionSet::answeredCount() const {
    return int(std::count_if(m_rows.begin(), m_rows.end(),
                             [](const QuestionRow& row) { return row.answered; }));
}

QList<GridRow> QuestionSet::gridRows() const {
    QList<GridRow> lines;
    for (int i = 0; i < count(); ++i) {
        const QuestionRow& row = m_rows.at(i);
        // The serial is the 1-based position that moveTo() accepts.
        lines.append({QString::number(i + 1), typeNameForCode(row.type),
                      row.answered ? u"已做题"_s : u"未做题"_s, MarkDisplay::plainText(row.marked),
                      row.answered});
    }
    return lines;
}

PerType<QString> QuestionSet::typeCountTexts(Database& db, const QString& attemptKey) {
    PerType<QString> texts;
    for (QuestionType type : kQuestionTypes) {
        // Filtered by the attempt alone and not by a set's condition, so the counts cover the
        // whole attempt even when a window browses only part of it.
        const int count = db.scalar(u"select count(m_type) from tmp where p_type=? and page_id=?"_s,
                                    {typeCode(type), attemptKey})
                              .toInt();
        texts[type] = count == 0 ? u"没有该题型"_s : QString::number(count) + u" 题"_s;
    }
    return texts;
}

int QuestionSet::countOf(Database& db, const QuestionSetQuery& query) {
    return db.scalar(u"select count(*) from tmp"_s + where(query), query.params).toInt();
}

std::optional<int> QuestionSet::positionOf(Database& db, const QuestionSetQuery& query,
                                           const QString& questionId) {
    // The question may stand in tmp under several attempts; if the query admits more than one such
    // row, the one written first is taken. Its id is bound last because its placeholder follows
    // those of the query's condition.
    Statement kept = db.prepare(u"select p_type, rowid from tmp"_s + where(query) +
                                    u" and c_p_id=? order by rowid limit 1"_s,
                                query.params + QVariantList{questionId});
    if (!kept.next()) {
        return std::nullopt;
    }
    // The rows open() reads before it, in the same order.
    const QVariant type = kept.value(0);
    const qint64 rowid = kept.integer(1);
    // Counts the rows up to and including the found one, which makes the result 1-based. With
    // types B, A, B in rowids 1, 2, 3, the row with rowid 1 has position 2 when grouped by type
    // (the A row, then itself) and 1 otherwise. These tests have to change together with the
    // "order by" in open().
    const QString before =
        query.byType ? u" and (p_type<? or (p_type=? and rowid<=?))"_s : u" and rowid<=?"_s;
    const QVariantList bounds =
        query.byType ? QVariantList{type, type, rowid} : QVariantList{rowid};
    return db.scalar(u"select count(*) from tmp"_s + where(query) + before, query.params + bounds)
        .toInt();
}

}  // namespace zr
