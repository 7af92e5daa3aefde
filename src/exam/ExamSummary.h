#pragma once

#include <QString>

#include "quiz/AttemptSummary.h"
#include "quiz/ResultTexts.h"
#include "storage/Database.h"

namespace zr {

/// How an exam ended; the result panel's texts differ in their sources and units.
enum class ExamEnd { HandIn, TimeOut };

/// The used time (Label12) of an exam whose clock has not ticked yet.
inline const QString kExamClockZero = QStringLiteral("0秒");

/// What the exam window shows that the result panel repeats.
struct ExamWindowTexts {
    QString courseName;  ///< DBText8, or the exam panel's course list on a time-out
    QString paperName;   ///< DBText10, or the exam panel's Label106 on a time-out
    QString startTime;   ///< Label8
    QString elapsed;     ///< Label12
};

/// Handing in an exam: its figures, the two confirmations, the summary row and the result
/// panel's texts.
class ExamSummary {
public:
    /// Counts the answer records of `pageId`; unanswered is `questionTotal` less answered.
    static AttemptFigures figures(Database& db, const QString& pageId, int questionTotal);

    /// The first confirmation: "确定进行提交试卷吗?" with the unanswered count when there is one.
    static QString firstQuestion(int unanswered);
    /// The second confirmation.
    static QString secondQuestion();
    /// The message of the time-out.
    static QString timeOutMessage();

    /// Writes or rewrites the summary row of `pageId` with the exact score, in one
    /// transaction. An attempt without answer records has nothing to sum up and gets no row.
    static void write(Database& db, const QString& pageId, int recordCount,
                      const AttemptFigures& figures, const QString& elapsed,
                      const QString& attemptKind);

    /// The result panel's texts. A time-out shows the counts without " 题" and names the
    /// random course and paper "随机课程" and "随机考试" (a hand-in: "随机试卷").
    static ResultTexts resultTexts(const AttemptFigures& figures, int questionTotal,
                                   const QString& attemptKind, const ExamWindowTexts& window,
                                   ExamEnd end);

    /// score ÷ total × 100 with one decimal and "%": "80.0%"; "0.0%" when the total is 0. An
    /// exact half of a tenth goes to the even tenth (6.25 shows 6.2%).
    static QString rateText(double score, double total);
};

}  // namespace zr
