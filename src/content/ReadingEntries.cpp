/*
 * Reads the two reading lists from the bank, lays out their buttons and decides what a click
 * shows. shapeOf holds what differs between the lists, so the queries and the layout share one
 * code path. A button keeps its ReadingEntry, which findEntry uses to read the row again before
 * entryPage picks a page. The page functions return either a page or a message, never both.
 */
#include "content/ReadingEntries.h"

#include "content/CellCaption.h"
#include "content/ContentAddress.h"
#include "storage/Schema.h"

using namespace Qt::StringLiterals;

namespace zr {

namespace {

constexpr int kButtonSpacing = 45;

struct ListShape {
    QString table;
    QString nameColumn;
    QString objectPrefix;
    QString picture;
    QRect firstButton;
};

ListShape shapeOf(ReadingList list) {
    if (list == ReadingList::Guide) {
        return {u"ks_dg"_s, u"ks_name"_s, u"ks_dg"_s, u"skin/001_60.bmp"_s, QRect(7, 35, 220, 35)};
    }
    return {u"ks_ad"_s, u"ks_way"_s, u"help"_s, u"skin/001_31.bmp"_s, QRect(32, 33, 145, 33)};
}

// Relies on the column order name, ks_url, ks_type, which both select statements in this file
// keep.
ReadingEntry entryFrom(const Statement& row) {
    return {row.text(0), row.text(1), row.flag(2)};
}

}  // namespace

QList<ReadingEntry> readingEntries(Database& db, ReadingList list) {
    const ListShape shape = shapeOf(list);
    // Names of tables and columns come from the fixed shapes above, never from outside.
    Statement rows = db.prepare(
        u"select %1, ks_url, ks_type from %2"_s.arg(shape.nameColumn, shape.table) + kWrittenOrder);
    QList<ReadingEntry> entries;
    while (rows.next()) {
        entries.append(entryFrom(rows));
    }
    return entries;
}

QList<EntryButton> entryButtons(const QList<ReadingEntry>& entries, ReadingList list) {
    const ListShape shape = shapeOf(list);
    QList<EntryButton> buttons;
    for (const ReadingEntry& entry : entries) {
        // Taken before the append, so numbering starts at 0. Guide entry 2 is named "ks_dg2" and
        // its top is 35 + 2 × 45 = 125.
        const int n = int(buttons.size());
        EntryButton button;
        button.entry = entry;
        button.objectName = shape.objectPrefix + QString::number(n);
        if (list == ReadingList::Guide) {
            button.caption = fitToCells(entry.name, kGuideCaptionCells);
            button.toolTip = entry.name.trimmed();
        } else {
            button.caption = u"   "_s + entry.name;
        }
        button.geometry = shape.firstButton.translated(0, n * kButtonSpacing);
        button.picture = shape.picture;
        buttons.append(button);
    }
    return buttons;
}

// For three help buttons the top is 3 × 45 + 78 = 213, while the last of them starts at 33 + 90 =
// 123 and is 33 high.
int updateButtonTop(int helpButtons) {
    return helpButtons * kButtonSpacing + 78;
}

// Only table and column names are put into the SQL text; the name and address are bound as values,
// so quotes in them do no harm. Rows with the same name and address resolve to the first one
// written.
std::optional<ReadingEntry> findEntry(Database& db, ReadingList list, const ReadingEntry& key) {
    const ListShape shape = shapeOf(list);
    Statement row = db.prepare(u"select %1, ks_url, ks_type from %2 where %1=? and ks_url=?"_s.arg(
                                   shape.nameColumn, shape.table) +
                                   kWrittenOrder + u" limit 1"_s,
                               {key.name, key.url});
    if (!row.next()) {
        return std::nullopt;
    }
    return entryFrom(row);
}

PageChoice entryPage(const ReadingEntry& entry, ReadingList list, const QString& programFolder,
                     bool online) {
    // Tested before the address is parsed, so an offline guide entry with an unusable web address
    // reports the missing connection. Entries under data/ skip this test because they need no
    // network.
    if (!entry.isFile && list == ReadingList::Guide && !online) {
        return {std::nullopt,
                Message{u"当前计算机尚未联网中,无法进行即时显示相关信息...."_s, u"信息提醒"_s}};
    }
    const std::optional<QUrl> page =
        entry.isFile ? dataPage(programFolder, entry.url) : webAddress(entry.url);
    if (!page) {
        return {std::nullopt, Message{u"无法打开这个页面地址: "_s + entry.url, u"信息提醒"_s}};
    }
    return {page, std::nullopt};
}

PageChoice answerBoardPage(const QString& address, bool online) {
    if (!online) {
        return {std::nullopt, Message{u"当前没有联网,无法进行互联网帮助....."_s, u"信息提醒"_s}};
    }
    const std::optional<QUrl> page = webAddress(address);
    if (!page) {
        // "no" has no scheme, so webAddress refuses it like any malformed address; only the
        // wording tells the two cases apart.
        const QString text =
            address == u"no"_s ? u"还没有设置答疑板的网址."_s : u"答疑板的网址无效: "_s + address;
        return {std::nullopt, Message{text, u"信息提醒"_s}};
    }
    return {page, std::nullopt};
}

}  // namespace zr
