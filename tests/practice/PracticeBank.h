#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>

#include "practice/PracticeSettings.h"
#include "quiz/OptionTicks.h"
#include "quiz/QuestionType.h"
#include "storage/Database.h"

namespace zr::test {

/// Chapter-practice settings for chapter C1 of the standard bank: these counts of single,
/// multiple and true/false questions, written order, a ticked 30-second pace and font 12.
PracticeSettings chapterSettings(const QString& single, const QString& multiple,
                                 const QString& judge);

/// The ticks of `letters`: "AC" ticks options A and C.
OptionTicks ticksOf(const QString& letters);

/// A wrong one-letter answer to a question whose right answer is `right`.
QString wrongAnswer(const QString& right);

/// Fills a bank with the courses, chapters and questions a practice test needs.
class PracticeBank {
public:
    explicit PracticeBank(Database& db) : m_db(db) {}

    void addCourse(const QString& id, const QString& name);
    void addChapter(const QString& id, const QString& name, const QString& course,
                    const QString& kind = QStringLiteral("1"));
    /// A question with options A to D (E and F absent) unless `options` gives all six.
    void addQuestion(const QString& chapter, const QString& id, QuestionType type,
                     const QString& answer, double score = 0.5, const QStringList& options = {});

    /// Course M1 "计算机基础" with chapter C1 (10 single, 5 multiple and 6 true/false
    /// questions), chapter C2 and paper P1 with a few questions of their own. Questions are
    /// written with the types interleaved and with ids that count down, so neither the id nor
    /// the type gives the written order.
    void fillStandard();
    /// Ids of one type of chapter C1 in written order.
    static QStringList standardIds(QuestionType type);
    /// The correct answer fillStandard gives question `id` of C1.
    static QString standardAnswer(const QString& id);

    qint64 rowCount(const QString& table);
    /// The first column of every row of `sql`, as text.
    QStringList texts(const QString& sql, const QVariantList& params = {});

private:
    Database& m_db;
};

}  // namespace zr::test
