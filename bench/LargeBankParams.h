#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>

namespace zr::bench {

/// What a generated large bank holds. The same parameters give the same file content, so a
/// bank built once is reused by every benchmark until one of them changes.
struct LargeBankParams {
    quint64 seed = 20261215;
    int courses = 2;
    int chaptersPerCourse = 48;
    int papersPerCourse = 10;
    int questionsPerPaper = 100;
    int questions = 200000;  ///< chapters and papers together
    int attempts = 20000;    ///< finished ones, each with its summary row
    qint64 answerRecords = 2000000;
    int days = 180;  ///< attempts are spread over the days that end on lastDay
    /// A fixed day rather than today, so a rebuild tomorrow gives the same bank.
    QDate lastDay{2026, 12, 1};
    QByteArray password;

    /// One line naming every parameter and the generator's version; stored beside the bank
    /// and compared before reuse.
    QString stamp() const;
};

}  // namespace zr::bench
