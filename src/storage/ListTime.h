#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

namespace zr {

/// Reads the time of an update list: the first line of up.txt on the server and the
/// update_before_time that main.ini keeps of the list accepted last. Both programs compare
/// the two, so they must read them with this one reader. It takes a date as "yyyy-mm-dd"
/// (or with "/" between the parts, month and day with one or two digits), optionally
/// followed by blanks and a time of day "h:mm" or "h:mm:ss"; blanks around the text are
/// ignored. nullopt for any other text.
std::optional<QDateTime> readListTime(const QString& text);

}  // namespace zr
