#pragma once

#include <QList>
#include <QString>
#include <array>

#include "exam/ExamBuilder.h"
#include "quiz/OptionTicks.h"
#include "storage/Database.h"

namespace zr {

/// One answer record of an exam attempt with the question, paper and course it links to.
struct ExamRecord {
    QString questionId;  ///< p_id
    QString type;        ///< p_type of the question
    QString courseName;  ///< m_name
    QString paperName;   ///< c_name
    QString text;        ///< p_subject_name
    std::array<QString, kOptionCount> options;
    QString correctAnswer;  ///< p_anwser as stored
    QString explanation;    ///< p_anwser_memo
    OptionTicks ticks{};    ///< p_a … p_f of the record
    QString answer;         ///< p_answer
    bool answered = false;  ///< p_do_yn
    bool right = false;     ///< p_real_yn
    bool marked = false;    ///< p_mask
};

/// One line of the answer sheet.
struct SheetRow {
    QString serial;    ///< the 1-based position
    QString doneText;  ///< "已做题" or "未做题"
    QString markText;  ///< "已标记" or "未标记"
    bool answered = false;
};

/// The answer records of one attempt (or the part a review takes), in the order they were
/// appended, with a current one: what an exam window browses. Every write names the
/// attempt's key and the question.
class ExamRecordSet {
public:
    ExamRecordSet(Database& db, QString pageId, ExamRecordFilter filter = ExamRecordFilter::All)
        : m_db(db), m_pageId(std::move(pageId)), m_filter(filter) {}

    /// The condition on test_page (alias d) that picks the records of `filter`; empty for all.
    static QString condition(ExamRecordFilter filter);

    /// Reads the records and goes to the first.
    void open();

    const QString& pageId() const { return m_pageId; }
    int count() const { return int(m_rows.size()); }
    bool isEmpty() const { return m_rows.isEmpty(); }
    /// 1-based position of the current record; 0 when there is none.
    int position() const { return m_rows.isEmpty() ? 0 : m_current + 1; }
    /// The current record; only while the set is not empty.
    const ExamRecord& current() const { return m_rows.at(m_current); }

    /// Moves one record on or back; false at the last or the first, where it stays.
    bool next();
    bool previous();
    /// Makes the record at the 1-based `position` current (a row of the answer sheet).
    void moveTo(int position);

    /// The judge step for the current record: with any letters built, stores the ticks, the
    /// letters, answered and whether they equal p_anwser exactly. Returns the letters; with
    /// none the record keeps what it held. p_first_answer is left alone.
    QString judge(const OptionTicks& ticks);
    /// Marks the current record (there is no unmarking during an exam).
    void mark();

    /// How many records are answered.
    int answeredCount() const;

    /// The lines of the answer sheet.
    QList<SheetRow> sheetRows() const;

    /// The answer letters of `ticks` for a question of type `typeCode`: single choice the last
    /// ticked letter, multiple choice every ticked letter from A to F, true/false "A" or "B"
    /// (B when both); empty for any other type or no tick.
    static QString letters(const QString& typeCode, const OptionTicks& ticks);

private:
    Database& m_db;
    QString m_pageId;
    ExamRecordFilter m_filter;
    QList<ExamRecord> m_rows;
    int m_current = 0;
};

}  // namespace zr
