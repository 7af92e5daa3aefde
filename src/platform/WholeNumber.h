#pragma once

#include <QString>
#include <optional>

namespace zr {

/// Reads a field that must hold a whole number: decimal digits with an optional sign and
/// surrounding blanks, within the range of int. nullopt for anything else, so a caller can
/// refuse the text with its own message instead of failing half-way through its work.
std::optional<int> parseWholeNumber(const QString& text);

/// How many a count field asks for, at most `most`: 0 for a text that is no whole number or
/// below 0 (the work it is for refuses such a text before it writes anything).
int boundedCount(const QString& text, int most);

}  // namespace zr
