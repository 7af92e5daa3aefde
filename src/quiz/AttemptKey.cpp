#include "quiz/AttemptKey.h"

using namespace Qt::StringLiterals;

namespace zr {

QString freeAttemptKey(Database& db, QDateTime start) {
    const QString taken =
        u"select (select count(*) from test_page where page_id=?)"
        u" + (select count(*) from page_total where page_id=?)"_s;
    // Two builds in one second would share a key and so merge into one attempt; the next
    // free second keeps them apart and still sorts after every earlier attempt.
    for (;;) {
        const QString key = start.toString(u"yyyyMMddhhmmss"_s);
        if (db.scalar(taken, {key, key}).toInt() == 0) {
            return key;
        }
        start = start.addSecs(1);
    }
}

}  // namespace zr
