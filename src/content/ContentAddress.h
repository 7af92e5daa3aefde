#pragma once

#include <QString>
#include <QUrl>
#include <optional>

namespace zr {

/// The file that `relative` names inside `folder`, as a file: URL. Paths come from the bank,
/// which the updater fills from a download, with "\" or "/" between their parts; nullopt for
/// an empty or absolute path and for one that leads out of `folder`, so no bank row can point
/// the program at a file elsewhere on the machine.
std::optional<QUrl> fileInFolder(const QString& folder, const QString& relative);

/// A page under the program's data folder ("data/" + `relative`), as fileInFolder.
std::optional<QUrl> dataPage(const QString& programFolder, const QString& relative);

/// `text` as a web address when it is an http or https address with a host; nullopt for
/// anything else, so no other scheme from the bank reaches the browser, the player or the
/// system's "open" action.
std::optional<QUrl> webAddress(const QString& text);

/// A lesson's or demo's medium: a web address as webAddress, any other text a path taken
/// relative to the program folder (fileInFolder).
std::optional<QUrl> mediumAddress(const QString& programFolder, const QString& text);

}  // namespace zr
