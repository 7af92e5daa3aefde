#pragma once

#include <QString>

#include "quiz/OptionTicks.h"

namespace zr {

/// The rules of the options every question window shares: the letters of the ticks and what a
/// click on an option does to them.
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
};

}  // namespace zr
