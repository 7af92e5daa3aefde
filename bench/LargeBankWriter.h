#pragma once

#include <QList>
#include <QString>
#include <optional>
#include <random>

#include "LargeBankParams.h"
#include "storage/Database.h"

namespace zr::bench {

/// Fills an empty bank with the content of a large bank: courses, chapters of uneven size,
/// mock-exam papers, questions of the three types, and finished attempts with their answer
/// records and summary rows, the last of them also in the working tables. Everything is drawn
/// from one seeded generator, so the same parameters always give the same rows.
class LargeBankWriter {
public:
    LargeBankWriter(Database& db, const LargeBankParams& params);

    /// Writes everything in one transaction.
    void write();

private:
    struct Question {
        QString id;
        int type = 1;
        QString answer;
        int options = 4;
        double score = 1;
    };
    struct Chapter {
        QString id;
        bool paper = false;
        QList<Question> questions;
    };
    struct Attempt {
        QString key;
        QString kind;
        const Chapter* chapter = nullptr;
        int size = 0;
    };

    int below(int n) { return int(m_random() % quint64(n)); }
    bool chance(int percent) { return below(100) < percent; }

    void writeCourses();
    void writeQuestions(Chapter& chapter, int count);
    QString questionText(int length);
    QList<Attempt> planAttempts();
    void writeAttempt(const Attempt& attempt);
    /// A set of ticks that differs from the answer, as a candidate might tick them.
    int wrongMask(const Question& question, int answerMask);
    static int answerMaskOf(const QString& answer);
    void fillWorkingTables(const Attempt& last);

    Database& m_db;
    const LargeBankParams& m_params;
    std::mt19937_64 m_random;
    QList<Chapter> m_chapters;
    std::optional<Statement> m_record;
    std::optional<Statement> m_summary;
};

}  // namespace zr::bench
