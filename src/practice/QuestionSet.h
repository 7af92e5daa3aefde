#pragma once

#include <QList>
#include <QString>
#include <array>
#include <optional>

#include "platform/Message.h"
#include "practice/PracticeOpening.h"
#include "quiz/MarkDisplay.h"
#include "quiz/OptionTicks.h"
#include "quiz/QuestionType.h"
#include "storage/Database.h"

namespace zr {

/// One row of tmp as the practice window uses it.
struct QuestionRow {
    QString pageId;      ///< with questionId, the key every write goes back through
    QString questionId;  ///< c_p_id
    QString type;        ///< p_type code
    QString courseName;
    QString chapterName;
    QString text;
    std::array<QString, kOptionCount> options;
    QString correctAnswer;  ///< p_anwser as stored
    QString explanation;
    OptionTicks ticks{};  ///< d_p_a … d_p_f
    bool answered = false;
    bool marked = false;   ///< d_p_mask
    bool essence = false;  ///< d_p_ok_mask
};

/// What the window shows for the current question after every change of row or field.
struct QuestionView {
    QString courseName;    ///< DBText10, DBText12
    QString chapterName;   ///< DBText11, DBText13
    QString positionText;  ///< Label39: "第" + position + "题"
    QString typeText;      ///< DBText8; empty for an unknown type
    /// Label41 and Label28; nullopt for an unknown type, whose labels keep their text.
    std::optional<QString> typeLabelText;
    std::optional<QString> typeNumberText;
    QString questionText;
    std::array<QString, kOptionCount> optionTexts;
    /// A and B always show; C to F hide, check box and label, when their text is "-". A hidden
    /// label still takes its height in the layout.
    std::array<bool, kOptionCount> optionVisible{};
    OptionTicks ticks{};
    QString correctAnswerText;  ///< "对"/"错" for true/false, the letters otherwise
    QString explanation;
    QString yourAnswer;   ///< p_answer of the answer record, as stored
    QString firstAnswer;  ///< p_first_answer of the answer record, as stored
    MarkView mark;
    MarkView essence;
};

/// One line of the choose-question grid.
struct GridRow {
    QString serial;    ///< "序号"
    QString typeText;  ///< "题型"
    QString doneText;  ///< "做题状态": "已做题" or "未做题"
    QString markText;  ///< "标记状态"
    bool answered = false;
};

/// Result of a move by next or previous: whether the row changed, or the message shown.
struct MoveOutcome {
    bool moved = false;
    std::optional<Message> message;
};

/// The rows of tmp that one practice window browses, with a current row. Writes to the
/// working rows and the copies of the marks into the answer records go through here.
class QuestionSet {
public:
    QuestionSet(Database& db, QuestionSetQuery query) : m_db(db), m_query(std::move(query)) {}

    /// Reads the rows of the set and goes to the first.
    void open();

    int count() const { return int(m_rows.size()); }
    bool isEmpty() const { return m_rows.isEmpty(); }
    /// 1-based position of the current row; 0 for an empty set.
    int position() const { return m_rows.isEmpty() ? 0 : m_current + 1; }
    bool isLast() const { return m_current + 1 >= count(); }
    /// The current row; only while the set is not empty.
    const QuestionRow& current() const { return m_rows.at(m_current); }
    /// The attempt of the current row, or the one the set was opened for when it is empty.
    QString attemptKey() const;
    Database& database() { return m_db; }

    /// Moves to the next row, or returns "当前练习题是最后一题了...." on the last.
    MoveOutcome next();
    /// Moves to the previous row, or returns "当前练习题是第一题了...." on the first.
    MoveOutcome previous();
    /// Makes the row at the 1-based `position` current (a pick in the grid).
    void moveTo(int position);

    /// The refresh run on every change of the current row or of its fields: copies the marks
    /// of the working row into its answer record and returns what to show; nullopt when the
    /// set is empty.
    std::optional<QuestionView> refresh();

    /// Stores the ticks into the working row; a row with any tick becomes answered.
    void storeTicks(const OptionTicks& ticks);
    /// Sets the plain mark of the current row and copies it to the answer record.
    void setMark(bool marked);
    /// Sets the essence mark of the current row and copies it to the answer record.
    void setEssence(bool marked);

    /// How many rows of the set are answered.
    int answeredCount() const;

    /// The lines of the choose-question grid, in the set's order.
    QList<GridRow> gridRows() const;

    /// The per-type counts of the attempt `attemptKey` in the working table (Label56, Label57,
    /// Label58): the count and " 题", or "没有该题型" for a type the attempt does not hold.
    /// Rows of other attempts that a review or a resume left beside it do not count.
    static PerType<QString> typeCountTexts(Database& db, const QString& attemptKey);

    /// How many rows `query` picks.
    static int countOf(Database& db, const QuestionSetQuery& query);
    /// The 1-based position the row of `questionId` has among the rows `query` picks, in the
    /// order open() reads them; nullopt when they do not hold it. A resumed window finds its
    /// question by this, whatever an update removed before it.
    static std::optional<int> positionOf(Database& db, const QuestionSetQuery& query,
                                         const QString& questionId);

private:
    int typeNumber() const;
    void copyMarksToRecord(const QuestionRow& row);
    /// Sets one mark column of the current row and copies the marks to its answer record.
    void setFlag(const QString& column, bool QuestionRow::*field, bool value);

    Database& m_db;
    QuestionSetQuery m_query;
    QList<QuestionRow> m_rows;
    int m_current = 0;
};

}  // namespace zr
