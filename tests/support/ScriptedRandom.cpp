/*
 * Hands out queued numbers in order and notes the range of each draw, failed ones included.
 */
#include "ScriptedRandom.h"

#include <QTest>

namespace zr::test {

int ScriptedRandom::bounded(int n) {
    m_ranges.append(n);
    if (m_answers.isEmpty()) {
        QTest::qFail(
            qPrintable(QStringLiteral("unexpected draw from 0..%1: nothing queued").arg(n - 1)),
            __FILE__, __LINE__);
        return 0;
    }
    const int value = m_answers.takeFirst();
    // A range below 1 counts as 1, so 0 is the only number accepted for it.
    const int limit = n < 1 ? 1 : n;
    if (value < 0 || value >= limit) {
        QTest::qFail(
            qPrintable(
                QStringLiteral("queued %1 is outside the draw 0..%2").arg(value).arg(limit - 1)),
            __FILE__, __LINE__);
        return 0;
    }
    return value;
}

}  // namespace zr::test
