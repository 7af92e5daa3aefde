#pragma once

#include <QString>

#include "practice/QuestionSet.h"
#include "quiz/OptionTicks.h"

namespace zr {

/// What recording the current question did.
struct Judgement {
    QString letters;        ///< answer_letters: the ticked options in letter order
    bool recorded = false;  ///< false when nothing was ticked and the record was left alone
    bool right = false;     ///< the letters equal the stored correct answer exactly
};

/// Records the current question of `set` with `ticks`: the working row always takes the
/// ticks; when any option is ticked, the answer record takes them with the letters, its
/// first answer while it was still unanswered, and whether they equal p_anwser byte for
/// byte. With no tick the answer record keeps what it held.
Judgement recordAnswer(QuestionSet& set, const OptionTicks& ticks);

}  // namespace zr
