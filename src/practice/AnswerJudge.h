#pragma once

#include <QString>

#include "practice/OptionTicks.h"
#include "practice/QuestionSet.h"

namespace zr {

/// What recording the current question did.
struct Judgement {
    QString letters;        ///< answer_letters: the ticked options in letter order
    bool recorded = false;  ///< false when nothing was ticked and the record was left alone
    bool right = false;     ///< the letters equal the stored correct answer exactly
};

/// Records and judges answers (check_answerClick) and applies the tick rules of the options.
class AnswerJudge {
public:
    /// The letters of the ticked options A to F in letter order, without separators; empty
    /// when none is ticked.
    static QString answerLetters(const OptionTicks& ticks);

    /// The ticks after a click on option `option` (0 for A … 5 for F) of a question whose type
    /// text is `typeText`: the click flips the option; when it ticked it, a single-choice
    /// question unticks the other five and a true/false question unticks the other of A and
    /// B. Multiple choice, and any other text, leave the rest alone.
    static OptionTicks afterClick(const QString& typeText, OptionTicks ticks, int option);

    /// Records the current question of `set` with `ticks`: the working row always takes the
    /// ticks; when any option is ticked, the answer record takes them with the letters, its
    /// first answer while it was still unanswered, and whether they equal p_anwser byte for
    /// byte. With no tick the answer record keeps what it held.
    static Judgement record(QuestionSet& set, const OptionTicks& ticks);
};

}  // namespace zr
