#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantList>

#include "quiz/QuestionType.h"
#include "storage/Database.h"

namespace zr {

/// The practice sets drawn from the user's own history of answer records in one course.
enum class SpecialKind {
    Essence,  ///< "精华题目": questions the user marked as essence
    Wrong,    ///< "错题复习": questions answered wrongly in a period
    Search,   ///< "搜索练习": answered questions whose text contains a search text
};

/// The periods of the wrong-question set, as its radio buttons offer them.
enum class Period { Today, LastWeek, LastMonth, All };

/// What a selection looks for.
struct SpecialCriteria {
    SpecialKind kind = SpecialKind::Essence;
    QString courseId;
    Period period = Period::All;  ///< wrong questions only
    QDate today;                  ///< wrong questions only: the local date the period ends on
    QString searchText;           ///< search only, as typed (not trimmed)
};

/// One question of a selection, represented by its latest qualifying answer record.
struct SelectedQuestion {
    QString questionId;  ///< p_id
    QString pageId;      ///< page_id of the answer record
    QString typeCode;    ///< p_type of the question
};

/// The questions a selection found, in the course's order, and how many of each type.
struct SpecialSelection {
    QList<SelectedQuestion> rows;  ///< empty when the selection was only counted
    PerType<int> counts{};
    int total = 0;  ///< how many questions it found
};

/// A statement and its bound values.
struct BoundQuery {
    QString sql;
    QVariantList params;
};

/// The selection statement: for every question of the course, its id (p_id), its type
/// (p_type) and the page_id of its latest answer record that qualifies (p, null when none
/// does), chapter by chapter in the order of the engine's indexes. With `textIndex` a search
/// first narrows to the questions the question-text index names (the bank must hold it).
BoundQuery specialSetQuery(const SpecialCriteria& criteria, bool textIndex = false);
/// The statement as the bank lets a search run best: narrowed by the bank's index, when it
/// holds one, to the questions of the text's rarest pair.
BoundQuery specialSetQuery(Database& db, const SpecialCriteria& criteria);

/// Runs the selection once and keeps its rows.
SpecialSelection selectSpecialSet(Database& db, const SpecialCriteria& criteria);
/// Runs the selection once and counts its questions, keeping none: what the panel shows.
SpecialSelection countSpecialSet(Database& db, const SpecialCriteria& criteria);
/// Runs any statement shaped as specialSetQuery's (p_id, p_type, p) and keeps its rows: the
/// sets other parts of the program draw from the history in their own way.
SpecialSelection selectQuestions(Database& db, const BoundQuery& query);
/// Counts the questions of any statement shaped as specialSetQuery's, keeping none.
SpecialSelection countQuestions(Database& db, const BoundQuery& query);

/// The text for a LIKE ... ESCAPE '\' match that finds `text` literally anywhere.
QString containsPattern(const QString& text);

/// The first day of a period as "yyyyMMdd" (today for Today, empty for All).
QString periodStartDate(Period period, const QDate& today);

}  // namespace zr
