/*
 * Reads the texts of the home panel and their positions from the bank, and words the status line
 * that tells whether the program is online.
 */
#include "shell/HomeTexts.h"

#include "storage/Database.h"
#include "storage/Schema.h"

using namespace Qt::StringLiterals;

namespace zr {

QList<HomeText> loadHomeTexts(Database& db) {
    Statement rows = db.prepare(u"select name, s_left, s_top from soft_text"_s + kWrittenOrder);
    QList<HomeText> texts;
    while (rows.next()) {
        texts.append({rows.text(0), int(rows.integer(1)), int(rows.integer(2))});
    }
    return texts;
}

QString onlineStatusText(bool online) {
    return online ? u"已联网...."_s : u"未联网:在线功能暂不可用...."_s;
}

}  // namespace zr
