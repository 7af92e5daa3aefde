#pragma once

#include <QString>

namespace zr {

/// The texts of a result box, the practice's and the exam's alike, and the attempt they are
/// of; the box's reviews act on that attempt, whatever attempt another window has made
/// current since.
struct ResultTexts {
    QString course;
    QString section;  ///< the chapter of a practice, the paper of an exam
    QString startTime;
    QString elapsed;
    QString questions;
    QString answered;
    QString unanswered;
    QString right;
    QString wrong;
    QString fullScore;
    QString score;
    QString rate;
    QString pageId;
    QString attemptKind;

    bool operator==(const ResultTexts&) const = default;
};

}  // namespace zr
