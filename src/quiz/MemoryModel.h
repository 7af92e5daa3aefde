#pragma once

#include <QDate>
#include <QList>

namespace zr {

/// One judged answer of a question: the day of its attempt and whether it was right.
struct DatedAnswer {
    QDate day;
    bool right = false;
};

/// What the memory model knows of a question after its answers: stability (days until the
/// chance of recalling it falls to 90%), difficulty (1 to 10), the day it was last answered
/// and the day it should come back.
struct MemoryState {
    double stability = 0;
    double difficulty = 0;
    QDate reviewed;
    QDate due;
    bool operator==(const MemoryState&) const = default;
};

/// The chance of recalling a question `elapsedDays` after its last answer, given its
/// stability.
double recallChance(double elapsedDays, double stability);

/// The state after a question's first answer.
MemoryState firstAnswer(const DatedAnswer& answer);

/// The state after one more answer. A right answer is graded "good", a wrong one "again";
/// the next day is the one on which the chance of recall falls to 90% (at least a day on),
/// and a wrong answer always comes back the next day.
MemoryState nextAnswer(const MemoryState& before, const DatedAnswer& answer);

/// The state after all of `answers`, taken in the order given; a default state when there is
/// none. The state is a pure function of the answers, so it can always be worked out again.
MemoryState scheduleAnswers(const QList<DatedAnswer>& answers);

}  // namespace zr
