#include "quiz/MemoryModel.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace zr {

namespace {

// The published default weights of the model (see docs/memory-model.md for the formulas
// and their source). Index i is w_i there.
constexpr std::array<double, 17> w{0.4872, 1.4003, 3.7145, 13.8206, 5.1618, 1.2298,
                                   0.8975, 0.031,  1.6474, 0.1367,  1.0461, 2.1072,
                                   0.0793, 0.3246, 1.587,  0.2272,  2.8755};
constexpr double kDecay = -0.5;
constexpr double kFactor = 19.0 / 81.0;
constexpr double kTargetRetention = 0.9;
// Beyond a hundred years an interval means nothing; a date that far stays a valid date.
constexpr double kLongestInterval = 36500;

constexpr int kAgain = 1;
constexpr int kGood = 3;

int grade(bool right) {
    return right ? kGood : kAgain;
}

double clampDifficulty(double d) {
    return std::clamp(d, 1.0, 10.0);
}

double initialDifficulty(int g) {
    return clampDifficulty(w[4] - (g - kGood) * w[5]);
}

double nextDifficulty(double d, int g) {
    const double moved = d - w[6] * (g - kGood);
    // Mean reversion towards the difficulty of a first "good", so no question is stuck at
    // the top of the scale.
    return clampDifficulty(w[7] * initialDifficulty(kGood) + (1 - w[7]) * moved);
}

double stabilityAfterRecall(double d, double s, double r) {
    return s *
           (std::exp(w[8]) * (11 - d) * std::pow(s, -w[9]) * (std::exp(w[10] * (1 - r)) - 1) + 1);
}

double stabilityAfterLapse(double d, double s, double r) {
    return w[11] * std::pow(d, -w[12]) * (std::pow(s + 1, w[13]) - 1) * std::exp(w[14] * (1 - r));
}

int intervalDays(double stability) {
    const double days = stability / kFactor * (std::pow(kTargetRetention, 1 / kDecay) - 1);
    return int(std::clamp(std::round(days), 1.0, kLongestInterval));
}

QDate dueAfter(const QDate& day, bool right, double stability) {
    return day.addDays(right ? intervalDays(stability) : 1);
}

}  // namespace

double recallChance(double elapsedDays, double stability) {
    return std::pow(1 + kFactor * elapsedDays / stability, kDecay);
}

MemoryState firstAnswer(const DatedAnswer& answer) {
    const int g = grade(answer.right);
    MemoryState state;
    state.stability = std::max(w[g - 1], 0.1);
    state.difficulty = initialDifficulty(g);
    state.reviewed = answer.day;
    state.due = dueAfter(answer.day, answer.right, state.stability);
    return state;
}

MemoryState nextAnswer(const MemoryState& before, const DatedAnswer& answer) {
    // An answer dated before the last one (a clock set back) counts as given the same day.
    const double elapsed = std::max<qint64>(0, before.reviewed.daysTo(answer.day));
    const double r = recallChance(elapsed, before.stability);
    MemoryState state;
    state.stability = answer.right ? stabilityAfterRecall(before.difficulty, before.stability, r)
                                   : stabilityAfterLapse(before.difficulty, before.stability, r);
    state.difficulty = nextDifficulty(before.difficulty, grade(answer.right));
    state.reviewed = std::max(before.reviewed, answer.day);
    state.due = dueAfter(state.reviewed, answer.right, state.stability);
    return state;
}

MemoryState scheduleAnswers(const QList<DatedAnswer>& answers) {
    if (answers.isEmpty()) {
        return {};
    }
    MemoryState state = firstAnswer(answers.front());
    for (qsizetype i = 1; i < answers.size(); ++i) {
        state = nextAnswer(state, answers[i]);
    }
    return state;
}

}  // namespace zr
