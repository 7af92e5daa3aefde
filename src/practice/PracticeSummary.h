#pragma once

#include <QString>

#include "quiz/AttemptSummary.h"
#include "quiz/ResultTexts.h"
#include "storage/Database.h"

namespace zr {

/// What the practice window shows that the result panel repeats.
struct PracticeWindowTexts {
    QString courseName;         ///< DBText10
    QString chapterName;        ///< DBText11
    QString startTime;          ///< Label33
    QString elapsed;            ///< Label43
    QString questionCountText;  ///< Label27
};

/// Finishing a practice: its questions and the texts of the result panel; the figures and
/// the summary row are the kit's (countAttempt, writeSummary).
class PracticeSummary {
public:
    /// The question of the finishing button, asked after the figures are counted.
    static QString finishQuestion();
    /// The question of a close request while the attempt is not finished.
    static QString closeQuestion();

    /// Every label text of the result panel. A set of our own (the daily review, a drill)
    /// gives its `setName` in place of a chapter, and `window.courseName` should list its
    /// courses (courseNames): its questions may come from several, and the window shows only
    /// those of the question on screen.
    static ResultTexts panelTexts(const AttemptFigures& figures, const PracticeWindowTexts& window,
                                  const QString& setName = {});

    /// The names of the courses whose questions attempt `pageId` holds, in written order,
    /// joined by "、".
    static QString courseNames(Database& db, const QString& pageId);
};

}  // namespace zr
