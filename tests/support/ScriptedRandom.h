#pragma once

#include <QList>

#include "platform/RandomSource.h"

namespace zr::test {

/// A random source that gives the numbers a test queued, in order, so the test knows which
/// questions a draw picks. A draw with nothing queued, or a queued number outside the asked
/// range, fails the running test and gives 0.
class ScriptedRandom : public RandomSource {
public:
    ScriptedRandom() = default;
    explicit ScriptedRandom(QList<int> answers) : m_answers(std::move(answers)) {}

    int bounded(int n) override;

    /// Queues `value` as the answer to a later draw.
    void push(int value) { m_answers.append(value); }

    /// Numbers queued and not drawn yet.
    qsizetype remaining() const { return m_answers.size(); }

    /// The range of every draw so far, in order.
    QList<int> askedRanges() const { return m_ranges; }

private:
    QList<int> m_answers;
    QList<int> m_ranges;
};

}  // namespace zr::test
