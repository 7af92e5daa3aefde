#pragma once

#include <QString>
#include <optional>

#include "platform/Clock.h"
#include "platform/Message.h"
#include "platform/RandomSource.h"
#include "quiz/AttemptResume.h"
#include "quiz/QuestionType.h"
#include "storage/Database.h"

namespace zr {

/// The fields of the exam panel a fixed-paper start reads, as the user left them.
struct ExamSettings {
    QString paperId;
    QString attemptKind;  ///< "模拟考试"
    bool timed = true;    ///< CheckBox8
    QString minutesText;  ///< Edit11
    QString fontText;     ///< Edit10
};

/// Which answer records of the attempt a window browses.
enum class ExamRecordFilter {
    All,
    Wrong,       ///< p_real_yn false: answered wrongly or not answered
    Right,       ///< p_real_yn true
    Unanswered,  ///< p_do_yn false
};

/// What a random paper ("随机考试") reads: the course of the exam panel, the configured exam
/// minutes (the panel's minutes box is not read) and the font box.
struct RandomPaperSettings {
    QString courseId;
    QString minutesText;  ///< exam_minutes
    QString fontText;     ///< Edit10
};

/// The most questions of each type a random paper takes: 60 single choice, 40 multiple
/// choice, 60 true/false.
inline constexpr PerType<int> kRandomPaperCaps{{60, 40, 60}};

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
    ExamRecordFilter records = ExamRecordFilter::All;
    bool answerPanelShown = false;    ///< Panel5
    bool coverShown = true;           ///< Panel2 over the user's own answer
    bool answerChoiceEnabled = true;  ///< GroupBox1
    QString banner;                   ///< Image3: a program-folder picture, empty for none
    /// Set when the window takes up an unfinished attempt: the record it opens on, its clock
    /// and what was left of its countdown.
    std::optional<ResumePoint> resumeAt;
};

/// What a start came to: a refusal (nothing was written) with the field to focus, or the
/// window to open.
struct ExamBuildOutcome {
    std::optional<Message> refusal;
    QString focusField;
    ExamOpening opening;
};

/// The font sizes the exam panel's spinner offers.
inline constexpr int kExamMinFont = 10;
inline constexpr int kExamMaxFont = 16;

/// Reads the minutes and font texts every exam start reads: the minutes a whole number above
/// 0, the font a size the spinner offers. A refusal naming the field to focus when one is bad.
std::optional<ExamBuildOutcome> readMinutesAndFont(const QString& minutesText,
                                                   const QString& fontText, int& minutes,
                                                   int& font);

/// The opening every start shares: key, kind, start time, counts, the status line with the
/// sum as stored, the minutes and the font. Answer panel, cover and banner as in an exam.
ExamOpening examOpening(const QString& key, const QString& kind, const QDateTime& now,
                        int questionTotal, int shownCount, double shownSum,
                        const QString& minutesText, int minutes, int font);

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

    /// Builds a random paper of the course's mock-exam papers ("随机考试"): for each type in
    /// turn a uniformly drawn sample of up to its cap from all the type's questions, in drawn
    /// order, under a free key, in one transaction. Refuses, writing nothing, on bad minutes
    /// or font. The countdown is always on.
    ExamBuildOutcome buildRandom(const RandomPaperSettings& settings, RandomSource& random);

private:
    Database& m_db;
    const Clock& m_clock;
};

}  // namespace zr
