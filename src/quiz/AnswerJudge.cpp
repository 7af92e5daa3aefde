/*
 * Turns option ticks into answer letters and works out the ticks after a click, keeping no state:
 * both functions use just the values passed in.
 */
#include "quiz/AnswerJudge.h"

#include "quiz/QuestionType.h"

using namespace Qt::StringLiterals;

namespace zr {

namespace {

constexpr char16_t kFirstLetter = u'A';

}  // namespace

QString AnswerJudge::answerLetters(const OptionTicks& ticks) {
    QString letters;
    for (int i = 0; i < kOptionCount; ++i) {
        if (ticks[i]) {
            // Index 0 is A, so ticks at 0 and 2 give "AC".
            letters += QChar(char16_t(kFirstLetter + i));
        }
    }
    return letters;
}

OptionTicks AnswerJudge::afterClick(const QString& typeText, OptionTicks ticks, int option) {
    if (option < 0 || option >= kOptionCount) {
        return ticks;
    }
    ticks[option] = !ticks[option];
    // Unticking leaves the others alone, so a question can end with nothing ticked.
    if (!ticks[option]) {
        return ticks;
    }
    if (typeText == typeName(QuestionType::Single)) {
        for (int i = 0; i < kOptionCount; ++i) {
            ticks[i] = i == option;
        }
    } else if (typeText == typeName(QuestionType::Judge)) {
        if (option == 0) {
            ticks[1] = false;
        } else if (option == 1) {
            ticks[0] = false;
        }
    }
    return ticks;
}

}  // namespace zr
