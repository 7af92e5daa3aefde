#pragma once

#include <QByteArray>
#include <QString>

namespace zr::test {

/// A small bank of the same make as the benchmarks' large one, for every kill phase: finished
/// attempts of every kind, marks and unanswered records, and the working tables of the last
/// attempt.
void makeKillTestBank(const QString& path, const QByteArray& password);

/// Kills a driver working on one `room` ("practice" or "exam") attempt `kills` times at random
/// moments, each time after it took the attempt up again, and checks after each kill that the
/// attempt is offered with the answers, marks and position it had, the boxes of the question on
/// screen as they were (answered or not), and its clock and countdown within the one tick that
/// may have been in flight.
void killAndResume(const QString& room, const QByteArray& password, int kills);

}  // namespace zr::test
