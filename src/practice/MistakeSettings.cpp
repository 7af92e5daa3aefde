/*
 * Reads and stores two bounded whole numbers in one section of an ini file. Loading and saving put
 * each text through the same range check and differ in what a failure means. Loading falls back to
 * the default for that value alone, while saving returns an error message before the file is
 * opened.
 */
#include "practice/MistakeSettings.h"

#include "platform/WholeNumber.h"
#include "storage/IniFile.h"

using namespace Qt::StringLiterals;

namespace zr {

namespace {

const QString kSection = u"zarudava"_s;
const QString kMasteryKey = u"mistake_mastery"_s;
const QString kCapKey = u"review_cap"_s;

// Both ends belong to the range.
struct Range {
    int lowest;
    int highest;
};
constexpr Range kMasteryRange{1, 5};
constexpr Range kCapRange{1, 500};

// Text that does not parse and a number outside the range both give nothing: for 1 to 5, "5"
// passes and "6" does not.
std::optional<int> inRange(const QString& text, Range range) {
    const std::optional<int> n = parseWholeNumber(text);
    if (!n || *n < range.lowest || *n > range.highest) {
        return std::nullopt;
    }
    return n;
}

Message refusal(const QString& text, Range range, const QString& name) {
    // The typed text goes in last, because each arg call fills the lowest-numbered marker left: a
    // typed "%2" put in earlier would itself be filled.
    return {u"%1必须是%2到%3之间的整数,请重新设置....(%4)"_s.arg(name)
                .arg(range.lowest)
                .arg(range.highest)
                .arg(text),
            u"错误信息"_s, Severity::Error};
}

}  // namespace

MistakeSettings loadMistakeSettings(const QString& iniPath) {
    const IniFile ini(iniPath);
    MistakeSettings settings;
    // The fallback is the struct's initial value, not the nearest bound: a stored 6 gives 2.
    settings.masteryCount =
        inRange(ini.value(kSection, kMasteryKey), kMasteryRange).value_or(settings.masteryCount);
    settings.reviewCap =
        inRange(ini.value(kSection, kCapKey), kCapRange).value_or(settings.reviewCap);
    return settings;
}

std::optional<MistakeSettingsRefusal> saveMistakeSettings(const QString& iniPath,
                                                          const QString& masteryText,
                                                          const QString& capText) {
    // Checked first, so when both texts are bad the refusal names this one.
    const std::optional<int> mastery = inRange(masteryText, kMasteryRange);
    if (!mastery) {
        return MistakeSettingsRefusal{refusal(masteryText, kMasteryRange, u"掌握次数"_s), true};
    }
    const std::optional<int> cap = inRange(capText, kCapRange);
    if (!cap) {
        return MistakeSettingsRefusal{refusal(capText, kCapRange, u"每日复习题数上限"_s), false};
    }
    IniFile ini(iniPath);
    ini.setValue(kSection, kMasteryKey, QString::number(*mastery));
    ini.setValue(kSection, kCapKey, QString::number(*cap));
    ini.save();
    return std::nullopt;
}

}  // namespace zr
