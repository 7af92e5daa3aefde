#pragma once

#include <QList>
#include <QRect>
#include <QString>
#include <QUrl>
#include <optional>

#include "platform/Message.h"
#include "storage/Database.h"

namespace zr {

/// The two lists of reading material: the exam guide (table ks_dg) and the help centre
/// (table ks_ad).
enum class ReadingList { Guide, Help };

/// One row of ks_dg or ks_ad.
struct ReadingEntry {
    QString name;         ///< ks_name or ks_way, as stored
    QString url;          ///< ks_url
    bool isFile = false;  ///< ks_type: a page under data/ rather than a web address

    bool operator==(const ReadingEntry&) const = default;
};

/// Everything the panel needs to create one entry button. The button keeps `entry` as its
/// key: its caption may be cut, so the caption cannot find the row again.
struct EntryButton {
    ReadingEntry entry;
    QString objectName;  ///< "ks_dg" or "help" followed by the 0-based number
    QString caption;
    QString toolTip;  ///< the whole name, trimmed, for guide buttons; empty for help buttons
    QRect geometry;
    QString picture;  ///< relative to the program folder
};

/// What an entry's button shows: a page for the browser, or a message instead.
struct PageChoice {
    std::optional<QUrl> page;
    std::optional<Message> message;
};

/// Every row of the list's table in the order it was written.
QList<ReadingEntry> readingEntries(Database& db, ReadingList list);

/// One button per entry, top to bottom: guide buttons 220 × 35 at left 7 with the name
/// fitted to 25 cells, help buttons 145 × 33 at left 32 with three blanks before the name;
/// entry n at n × 45 plus the list's first top.
QList<EntryButton> entryButtons(const QList<ReadingEntry>& entries, ReadingList list);

/// The top of the help centre's manual-update button below `helpButtons` buttons.
int updateButtonTop(int helpButtons);

/// The row a button was made from, read again by its name and page (the updater may have
/// changed the table since the column was built); nullopt when it is gone.
std::optional<ReadingEntry> findEntry(Database& db, ReadingList list, const ReadingEntry& key);

/// What to show for `entry`: a page under data/ of the program folder, or the web address.
/// Offline, a guide entry with a web address shows the message "当前计算机尚未联网中,
/// 无法进行即时显示相关信息...." instead; a help entry's address goes to the browser anyway,
/// which says itself that it cannot reach it. An address the program will not open (a path
/// leading out of data/, a scheme other than http and https) gives a message naming it.
PageChoice entryPage(const ReadingEntry& entry, ReadingList list, const QString& programFolder,
                     bool online);

/// What the answer board shows: online, the decoded `anwser_url` of main.ini; offline the
/// message "当前没有联网,无法进行互联网帮助.....". An address that is "no" (none set) or no
/// web address gives a message saying so instead of a browser error page.
PageChoice answerBoardPage(const QString& address, bool online);

}  // namespace zr
