#pragma once

#include <QString>

#include "storage/Database.h"

namespace zr {

/// The six figures of an attempt, counted over all its answer records.
struct AttemptFigures {
    int answered = 0;
    int unanswered = 0;
    int right = 0;
    double rightScore = 0;
    double totalScore = 0;
    int wrong = 0;  ///< every record not judged right, unanswered ones included
};

/// What the practice window shows that the result panel repeats.
struct PracticeWindowTexts {
    QString courseName;         ///< DBText10
    QString chapterName;        ///< DBText11
    QString startTime;          ///< Label33
    QString elapsed;            ///< Label43
    QString questionCountText;  ///< Label27
};

/// The texts of the practice result panel GroupBox3 of the main window.
struct ResultPanelTexts {
    QString course;      ///< Label25 "练习课程:"
    QString chapter;     ///< Label27 "练习章节:"
    QString startTime;   ///< Label43 "开始时间:"
    QString elapsed;     ///< Label35 "用时:"
    QString questions;   ///< Label34 "本次练习题量共:"
    QString answered;    ///< Label36 "已练习题数:"
    QString unanswered;  ///< Label37 "未完成题数:"
    QString right;       ///< Label38 "正确题数:"
    QString wrong;       ///< Label39 "错误题数:"
    QString fullScore;   ///< Label144 "满分:"
    QString score;       ///< Label151 "您本次得分:"
    QString rate;        ///< Label154 "正确率为:"
    /// The attempt the figures are of; the panel's reviews act on it, whatever attempt
    /// another window has made current since.
    QString pageId;
    QString attemptKind;
};

/// Finishing a practice: the attempt's figures, its summary row in page_total and the texts
/// of the result panel.
class PracticeSummary {
public:
    /// The question of the finishing button, asked after the figures are counted.
    static QString finishQuestion();
    /// The question of a close request while the attempt is not finished.
    static QString closeQuestion();

    /// Counts the answer records of `pageId`.
    static AttemptFigures figures(Database& db, const QString& pageId);

    /// Writes the summary row of `pageId`, appending it the first time and rewriting it on
    /// every later finishing, in one transaction so a failure leaves the row as it was.
    static void write(Database& db, const QString& pageId, const AttemptFigures& figures,
                      const QString& elapsed, const QString& attemptKind);

    /// Every label text of the result panel.
    static ResultPanelTexts panelTexts(const AttemptFigures& figures,
                                       const PracticeWindowTexts& window);
};

}  // namespace zr
