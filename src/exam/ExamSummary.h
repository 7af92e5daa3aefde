#pragma once

#include <QString>

#include "practice/PracticeSummary.h"
#include "storage/Database.h"

namespace zr {

/// How an exam ended; the result panel's texts differ in their sources and units.
enum class ExamEnd { HandIn, TimeOut };

/// What the exam window shows that the result panel repeats.
struct ExamWindowTexts {
    QString courseName;  ///< DBText8, or the exam panel's course list on a time-out
    QString paperName;   ///< DBText10, or the exam panel's Label106 on a time-out
    QString startTime;   ///< Label8
    QString elapsed;     ///< Label12
};

/// The texts of the exam result panel GroupBox23.
struct ExamResultTexts {
    QString course;      ///< Label123 "考试课程:"
    QString paper;       ///< Label125 "考试试卷:"
    QString startTime;   ///< Label141 "开始时间:"
    QString elapsed;     ///< Label133 "用时:"
    QString questions;   ///< Label132 "试卷题目数:"
    QString answered;    ///< Label134 "已做完题数:"
    QString unanswered;  ///< Label135 "未完成题数:"
    QString right;       ///< Label136 "正确题数:"
    QString wrong;       ///< Label137 "错误题数:"
    QString fullScore;   ///< Label84 "满分:"
    QString score;       ///< Label156 "您本次得分:"
    QString rate;        ///< Label158 "正确率:"
    /// The attempt the figures are of; the box's reviews act on it, whatever attempt
    /// another window has made current since.
    QString pageId;
    QString attemptKind;
    bool operator==(const ExamResultTexts&) const = default;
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
    static ExamResultTexts resultTexts(const AttemptFigures& figures, int questionTotal,
                                       const QString& attemptKind, const ExamWindowTexts& window,
                                       ExamEnd end);

    /// score ÷ total × 100 with one decimal and "%": "80.0%"; "0.0%" when the total is 0. An
    /// exact half of a tenth goes to the even tenth (6.25 shows 6.2%).
    static QString rateText(double score, double total);
};

}  // namespace zr
