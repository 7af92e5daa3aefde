#pragma once

#include <QList>

#include "platform/Message.h"
#include "storage/Database.h"

namespace zr {

// The start of our own tables (zr_*), run once a bank is open and before anything reads
// them. Every table is either a cache of the bank's rows or the user's own state, and none
// of them may stop the program: a cache of another shape is worked out again, the user's
// state keeps what can be read.

/// Whether startOwnTables will work a cache out whole (a first start, a log found missing) or
/// take in a long log: seconds on a large bank, worth a wait box.
bool ownTablesNeedTime(Database& db);

/// Checks the shape of every table of ours and replaces what is not as this program makes
/// it; installs the change log when missing; brings every cache to the bank's rows (taking in
/// the changes other programs logged, or working the caches out whole) and repairs mistake
/// book rows the model cannot have written. Returns what the window should tell the user:
/// a table of the user's own state of which some rows or columns could not be read (the
/// table as it was is kept aside in the bank under the name the message gives).
QList<Message> startOwnTables(Database& db);

}  // namespace zr
