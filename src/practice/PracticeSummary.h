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

    /// Every label text of the result panel.
    static ResultTexts panelTexts(const AttemptFigures& figures, const PracticeWindowTexts& window);
};

}  // namespace zr
