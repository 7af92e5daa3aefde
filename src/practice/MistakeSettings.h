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

/// Why the settings typed were not stored, and which of the two fields to correct.
struct MistakeSettingsRefusal {
    Message message;
    bool masteryField = false;  ///< the mastery count's field, else the cap's
};

/// Stores the mastery count (a whole number from 1 to 5) and the daily review's cap (1 to
/// 500) as typed, both or neither: a refusal of either stores nothing, so what the book
/// shows never mixes a new count with an old cap.
std::optional<MistakeSettingsRefusal> saveMistakeSettings(const QString& iniPath,
                                                          const QString& masteryText,
                                                          const QString& capText);

}  // namespace zr
