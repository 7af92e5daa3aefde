#pragma once

#include <QString>
#include <optional>

#include "Clock.h"
#include "Database.h"
#include "PracticeMessage.h"

namespace zr {

/// The fields of the exam panel a fixed-paper start reads, as the user left them.
struct ExamSettings {
    QString paperId;
    QString attemptKind;  ///< "模拟考试"
    bool timed = true;    ///< CheckBox8
    QString minutesText;  ///< Edit11
    QString fontText;     ///< Edit10
};

/// Everything a starter sets on a new exam window before showing it.
struct ExamOpening {
    QString pageId;  ///< the attempt key; the window keeps it for its whole life
    QString attemptKind;
    QString startTimeText;  ///< Label8: date and time of the start
    int questionTotal = 0;
    /// The sum of the records' points as stored, and taken to the nearest whole number with
    /// halves to even (attempt_total_score, which every later status line shows).
    double scoreSum = 0;
    int wholeScore = 0;
    QString statusLine;        ///< Label3 before the first move
    bool countdownOn = false;  ///< Timer1
    QString remainingText;     ///< Label9 until the first countdown tick
    int remainingMinutes = 0;
    int fontSize = 12;
};

/// What a start came to: a refusal (nothing was written) with the field to focus, or the
/// window to open.
struct ExamBuildOutcome {
    std::optional<PracticeMessage> refusal;
    QString focusField;
    ExamOpening opening;
};

/// The font sizes the exam panel's spinner offers.
inline constexpr int kExamMinFont = 10;
inline constexpr int kExamMaxFont = 16;

/// The status line of the exam window: "(本次共计N题,共计S分,当前第P题)".
QString examStatusLine(int questionCount, const QString& scoreText, int position);

/// Builds a fixed-paper exam attempt ("开始考试").
class ExamBuilder {
public:
    ExamBuilder(Database& db, const Clock& clock) : m_db(db), m_clock(clock) {}

    /// Refuses, writing nothing, when the minutes are no whole number above 0 or the font is
    /// no size the spinner offers. Otherwise appends one answer record per question of the
    /// paper, grouped by type and in written order within a type, under a free key, all in
    /// one transaction, and returns the window's opening settings.
    ExamBuildOutcome build(const ExamSettings& settings);

private:
    Database& m_db;
    const Clock& m_clock;
};

}  // namespace zr
