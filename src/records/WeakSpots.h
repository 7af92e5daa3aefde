#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include "storage/Database.h"

namespace zr {

/// How well one chapter of a course went, counted in points as the result rates are: a right
/// 1-point answer and a wrong 0.5-point one make 67%.
struct ChapterAccuracy {
    QString chapterId;
    QString chapterName;
    int answered = 0;  ///< answered records over all time
    double answeredPoints = 0;
    double rightPoints = 0;
    int recentAnswered = 0;  ///< answered records of the last 30 days
    double recentAnsweredPoints = 0;
    double recentRightPoints = 0;

    bool practised() const { return answered > 0; }
    /// Right points over answered points; 0 for a chapter never practised.
    double rate() const { return answeredPoints > 0 ? rightPoints / answeredPoints : 0; }
    double recentRate() const {
        return recentAnsweredPoints > 0 ? recentRightPoints / recentAnsweredPoints : 0;
    }
    /// "67%", or "未练习" for a chapter never practised.
    QString rateText() const;
    /// The same over the last 30 days.
    QString recentRateText() const;
    /// The last 30 days against all time: "上升", "下降", "持平", or "近30天未练习".
    QString trendText() const;
};

/// Every chapter of `courseId` with its accuracy over all time and over the 30 days that end
/// on `today`, weakest first; chapters never practised come last, in written order.
QList<ChapterAccuracy> weakSpots(Database& db, const QString& courseId, const QDate& today);

/// The ids of the weakest practised chapters, at most `count`: those the drill proposes.
QStringList proposedChapters(const QList<ChapterAccuracy>& chapters, int count = 3);

}  // namespace zr
