#pragma once

#include <QString>
#include <optional>

#include "platform/Message.h"

namespace zr {

/// The settings of the mistake book and the daily review, kept in the [zarudava] section of
/// main.ini.
struct MistakeSettings {
    /// Right answers in a row after which a question counts as mastered (1 to 5).
    int masteryCount = 2;
    /// The most questions one daily review holds (1 to 500).
    int reviewCap = 50;
};

/// Reads the settings of `iniPath`; a stored value that is no number in its range gives the
/// default, so a hand-edited file never stops the book.
MistakeSettings loadMistakeSettings(const QString& iniPath);

/// Stores the mastery count typed as `text`, or refuses a text that is no whole number from 1
/// to 5 with a message, storing nothing.
std::optional<Message> saveMasteryCount(const QString& iniPath, const QString& text);

/// Stores the daily review's cap typed as `text`, or refuses a text that is no whole number
/// from 1 to 500 with a message, storing nothing.
std::optional<Message> saveReviewCap(const QString& iniPath, const QString& text);

}  // namespace zr
