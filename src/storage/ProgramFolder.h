#pragma once

#include <QString>

namespace zr {

/// The user's own program folder: zarudava under the XDG data home ($XDG_DATA_HOME, by
/// default ~/.local/share).
QString perUserProgramFolder();

/// The folder the program and its updater keep settings, bank, pages and pictures in. That is
/// `installed`, the folder the executables run from, whenever the user may write there (a
/// copy unpacked into the user's own folders, or the build's program folder). A packaged
/// copy's folder belongs to the system; the user's data then lives in `perUser`, topped up
/// from `installed` by seedProgramFolder() first. Throws FileError when that fails.
QString chooseProgramFolder(const QString& installed,
                            const QString& perUser = perUserProgramFolder());

/// Copies into `target` each file of the program folder's data in `installed` (main.ini,
/// mafy.a, skin/, data/) that `target` lacks, makes update/, and links zarudava-update there
/// to the installed updater, which the program starts from its folder. Files already in
/// `target` (the user's settings, the bank with records, pages the updater brought) are kept,
/// so this runs at every start and a newer package only adds what is new. Every copy is
/// written beside and renamed into place: an interrupted copy is redone on the next start.
/// Throws FileError when a file cannot be copied.
void seedProgramFolder(const QString& installed, const QString& target);

}  // namespace zr
